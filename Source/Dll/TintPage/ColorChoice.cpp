/*
 * Supplies the colours that are offered at once and two modal ways to pick another, each of which
 * returns nothing when the user cancels, so that the caller can keep its colour.
 */
#include "Dll/TintPage/ColorChoice.h"

#include "Dll/TintPage/DlgMoreColor.h"
#include "PlavEx/catalogue/Panel.h"

#include <QColorDialog>

std::vector<ColorRef> StandardColors(const CPanel& panel)
{
    std::vector<ColorRef> colors{0x000000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x0000FF, 0x000080, 0x00FF00, 0x008000,
                                 0xFF0000, 0x800000, 0x00FFFF, 0x008080, 0xFF00FF, 0x800080, 0xFFFF00, 0x808000};
    for (ColorRef& color : colors)
        color = panel.ConvertColorRef(color);
    return colors;
}

std::optional<ColorRef> ChoosePaletteColor(const std::vector<ColorRef>& palette, ColorRef current, QWidget* parent)
{
    // The dialog starts at index 16, so a palette of 16 colours or fewer has nothing for it to
    // show.
    if (palette.size() <= kSwatchCount)
        return std::nullopt;
    CDlgMoreColor dialog(palette, current, parent);
    return dialog.DoModal() ? std::optional(palette[dialog.GetCurIndex()]) : std::nullopt;
}

std::optional<ColorRef> ChooseFreeColor(const CPanel& panel, ColorRef current, QWidget* parent)
{
    constexpr int kHighColorBits = 16;
    const QColor chosen = QColorDialog::getColor(ToQColor(current), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return panel.GetColorBits() == kHighColorBits ? panel.ConvertColorRef(FromQColor(chosen)) : FromQColor(chosen);
}

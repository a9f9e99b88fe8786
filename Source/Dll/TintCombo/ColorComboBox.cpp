/*
 * Binds a colour value to a drop-down list of swatches. The list shows the start of the palette
 * or, without one, of the standard colours, and "More..." opens a dialog for the rest. Choose
 * writes the value, and Load goes the other way and selects the entry that fits it.
 */
#include "Dll/TintCombo/ColorComboBox.h"

#include "Dll/TintPage/ColorChoice.h"
#include "Forms/controls/SwatchCombo.h"
#include "PlavEx/catalogue/Panel.h"

#include <QPainter>

namespace {

constexpr int kColorItemHeight = 20;
constexpr int kMoreEntry = kSwatchCount;

} // namespace

CColorComboBox::CColorComboBox(BoundInt color, const CPanel& panel)
    : CField(new CSwatchCombo(kColorItemHeight, std::bind_front(&CColorComboBox::PaintEntry, this)), Extent::Short),
      m_color(std::move(color)), m_panel(panel), m_standard(StandardColors(panel))
{
    Combo().setMaxVisibleItems(kMoreEntry + 1);
    // A panel without a usable palette leaves m_source empty, and the list is then filled from the
    // standard colours.
    if (!SetColorSource(panel.GetColorSource()))
        FillList();
    On(&Combo(), &QComboBox::activated, [this](int index) { Choose(index); });
}

bool CColorComboBox::SetColorSource(const std::vector<ColorRef>& colors)
{
    constexpr size_t kLargestTable = 256;
    if (colors.empty() || colors.size() > kLargestTable)
        return false;
    m_source = colors;
    FillList();
    return true;
}

void CColorComboBox::Load(bool)
{
    const auto found = std::ranges::find(Listed(), CurColor());
    // Colours beyond the swatches fall to "More...": with 16 swatches, index 3 stays 3 and index
    // 20 becomes 16. A colour that a palette lacks selects no entry.
    int entry = std::min(static_cast<int>(found - Listed().begin()), kMoreEntry);
    if (found == Listed().end() && !m_source.empty())
        entry = -1;
    if (entry == kMoreEntry)
        m_custom = CurColor();
    Combo().setCurrentIndex(entry);
    Combo().update();
}

QComboBox& CColorComboBox::Combo() const
{
    return static_cast<QComboBox&>(Widget());
}

void CColorComboBox::FillList()
{
    // The texts aren't painted: they name the entries for screen readers.
    Combo().clear();
    for (int index = 0; index < std::min<int>(kSwatchCount, Listed().size()); ++index)
        Combo().addItem(ToQColor(Listed()[index]).name());
    // A palette that fits into the swatches needs no "More..." entry.
    if (m_source.empty() || m_source.size() > kSwatchCount)
        Combo().addItem(tr("More..."));
}

void CColorComboBox::PaintEntry(QPainter& painter, const QRect& rect, int index, bool inList) const
{
    constexpr int kMiddleGray = 128;
    // The closed box ignores the index and paints the bound value, so it shows a colour even when
    // no entry is selected.
    const ColorRef color = !inList ? CurColor() : index == kMoreEntry ? m_custom : Listed()[index];
    painter.fillRect(rect, ToQColor(color));
    if (inList && index == kMoreEntry) {
        painter.setPen(qGray(ToQRgb(color)) < kMiddleGray ? Qt::white : Qt::black);
        painter.drawText(rect, Qt::AlignCenter, Combo().itemText(index));
    }
}

void CColorComboBox::Choose(int index)
{
    std::optional<ColorRef> chosen;
    if (index != kMoreEntry)
        chosen = Listed()[index];
    else if (m_source.empty())
        chosen = ChooseFreeColor(m_panel, CurColor(), &Widget());
    else
        chosen = ChoosePaletteColor(m_source, CurColor(), &Widget());

    // The combo box has already moved to "More..." when the dialog is cancelled; loading puts it
    // back to the entry of the unchanged colour.
    if (!chosen)
        return Load(true);
    m_color.Set(*chosen);
    Edited();
}

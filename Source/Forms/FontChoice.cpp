#include "Forms/FontChoice.h"

#include <QFontDialog>

std::optional<FontRecord> AskForFont(const FontRecord& present, QWidget* parent)
{
    // The dialog counts in points, and a panel's font in pixels, at 96 to the inch.
    QFont start = present.ToQFont();
    start.setPointSize(std::max(1, qRound(start.pixelSize() * 72 / 96.0)));

    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, start, parent);
    return chosen ? std::optional(FontRecord::FromQFont(font)) : std::nullopt;
}

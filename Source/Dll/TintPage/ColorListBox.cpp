/*
 * Draws a colour square beside each name of a list, asking the colour function again on every load
 * so that the squares follow changed colours.
 */
#include "Dll/TintPage/ColorListBox.h"

#include <QListWidget>
#include <QPainter>

CColorListBox::CColorListBox(BoundInt selected, const CChoices& entries, std::function<ColorRef(int)> colorOf)
    : CListField(std::move(selected), entries), m_entries(entries), m_colorOf(std::move(colorOf))
{}

void CColorListBox::Load(bool always)
{
    constexpr int kSquare = 16;
    // The base class loads first, since an icon can be set only on a row that exists.
    CListField::Load(always);
    auto& list = static_cast<QListWidget&>(Widget());
    int row = 0;
    for (const Choice& entry : m_entries.Get()) {
        QPixmap square(kSquare, kSquare);
        square.fill(Qt::darkGray);
        // One pixel of the dark grey stays uncovered on each side as a frame.
        QPainter(&square).fillRect(1, 1, kSquare - 2, kSquare - 2, ToQColor(m_colorOf(static_cast<int>(entry.value))));
        // Without a picture of its own for that state, a selected entry's colour would be tinted.
        QIcon icon(square);
        icon.addPixmap(square, QIcon::Selected);
        list.item(row++)->setIcon(icon);
    }
    list.setMinimumWidth(list.sizeHintForColumn(0) + 2 * list.frameWidth() + kSquare);
}

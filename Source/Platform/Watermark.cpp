/*
 * Tiles a short word across a rectangle and leaves the painter's own clip, font and pen as they
 * were.
 */
#include "Platform/Watermark.h"

#include <QPainter>

void DrawWatermark(QPainter& painter, const QRect& area)
{
    constexpr QSize kCell(40, 25);
    constexpr int kShiftPerRow = 15;
    constexpr int kNinePoints = 12;

    QFont font("Liberation Sans");
    font.setPixelSize(kNinePoints);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(QColor(96, 96, 96, 128));
    for (int row = 0; row * kCell.height() < area.height(); ++row) {
        // Starts left of the area, so the shift leaves no gap: row 3 begins at 45 % 40 - 40 = -35.
        for (int x = row * kShiftPerRow % kCell.width() - kCell.width(); x < area.width(); x += kCell.width())
            painter.drawText(QRect(area.topLeft() + QPoint(x, row * kCell.height()), kCell), 0, "HMI");
    }
    painter.restore();
}

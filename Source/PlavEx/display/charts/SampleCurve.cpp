/*
 * Scales percent pairs to pixels inside a rectangle and paints a small square at each point; the
 * vertical axis is flipped, so 0 percent lies on the bottom edge.
 */
#include "PlavEx/display/charts/SampleCurve.h"

#include "Platform/Figures.h"
#include "Platform/Numeric.h"

QPolygon CSamplePairs::PlacedIn(const Rect& area) const
{
    QPolygon points;
    for (size_t i = 0; i < m_x.size(); ++i) {
        // In an area 200 wide and 100 high, the pair (50, 25) lands 100 right of the left edge and
        // 25 above the bottom.
        points << QPoint(SaturatingCast(area.left + double(area.Width()) * m_x[i] / 100),
                         SaturatingCast(area.bottom - double(area.Height()) * m_y[i] / 100));
    }
    return points;
}

Rect MarkAround(QPoint point, int reach)
{
    return Rect::FromPoints(point, point).Inflated(reach, reach);
}

void DrawSquareMarks(QPainter& painter, const QPolygon& points, ColorRef color, int reach)
{
    for (const QPoint point : points)
        FillRect(painter, MarkAround(point, reach), color);
}

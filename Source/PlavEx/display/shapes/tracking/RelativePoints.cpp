/*
 * Converts vertices between pixels and millionths of a rectangle, each axis on its own.
 * ToRelativePoints leans on ToMillionths to undo the rounding of ToAbsolutePoints, so a change to
 * the rounding in one direction needs the same care in the other.
 */
#include "PlavEx/display/shapes/tracking/RelativePoints.h"

#include "Platform/Numeric.h"

namespace {

// With an extent of 3, offset 1 gives 333333, which would come back as pixel 0; 333334 comes back
// as 1.
int ToMillionths(int offset, int extent)
{
    // The way back rounds down, so without the extra millionth every edit would cost most vertices a pixel.
    const int millionths = Scaled(offset, kWholeExtent, extent);
    return extent > 0 && Scaled(extent, millionths, kWholeExtent) < offset ? Rect::Sum(millionths, 1) : millionths;
}

} // namespace

QPolygon ToAbsolutePoints(const QPolygon& relative, const Rect& bounds)
{
    QPolygon absolute;
    for (const QPoint point : relative) {
        absolute << QPoint(Rect::Sum(bounds.left, Scaled(bounds.Width(), point.x(), kWholeExtent)),
                           Rect::Sum(bounds.top, Scaled(bounds.Height(), point.y(), kWholeExtent)));
    }
    return absolute;
}

QPolygon ToRelativePoints(const QPolygon& absolute, const Rect& bounds)
{
    QPolygon relative;
    for (const QPoint point : absolute) {
        relative << QPoint(ToMillionths(Rect::Difference(point.x(), bounds.left), bounds.Width()),
                           ToMillionths(Rect::Difference(point.y(), bounds.top), bounds.Height()));
    }
    return relative;
}

Rect BoundsOfPoints(const QPolygon& points)
{
    const QRect box = points.boundingRect();
    // An empty QRect has its bottom right corner at (-1, -1), so a polygon without points needs
    // its own answer.
    return points.isEmpty() ? Rect{} : Rect::FromPoints(box.topLeft(), box.bottomRight());
}

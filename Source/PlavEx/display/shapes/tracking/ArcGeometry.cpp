/*
 * Works out the bounds, angles and projected points of an arc from its ellipse and two ends, with
 * y growing downwards. The bounds come from a clockwise walk over the quadrants, so the order of
 * Quadrant and the axis rule in QuadrantOf must agree with that walk.
 */
#include "PlavEx/display/shapes/tracking/ArcGeometry.h"

#include "Platform/Numeric.h"

#include <numbers>

namespace {

constexpr int kFullCircle = 360;

/// In the order in which an arc passes them.
enum Quadrant { kUpperRight, kLowerRight, kLowerLeft, kUpperLeft, kQuadrantCount };

// A point on an axis belongs to the quadrant that a clockwise arc is leaving there: twelve o'clock
// is kUpperLeft, three o'clock kUpperRight. The centre itself gives kLowerRight.
int QuadrantOf(QPoint point, QPoint centre)
{
    if (point.x() > centre.x() && point.y() <= centre.y())
        return kUpperRight;
    if (point.x() <= centre.x() && point.y() < centre.y())
        return kUpperLeft;
    if (point.x() < centre.x() && point.y() >= centre.y())
        return kLowerLeft;
    return kLowerRight;
}

} // namespace

Rect ArcGeometry::GetArcBoundRect() const
{
    const QPoint centre = ellipse.Center();
    const int first = QuadrantOf(start, centre);
    const int last = QuadrantOf(end, centre);
    const bool upperHalf = first == kUpperLeft || first == kUpperRight;
    // Clockwise, x grows in the upper half and shrinks in the lower, so an end that isn't ahead of
    // the start has gone all the way round.
    if (first == last && (upperHalf ? end.x() <= start.x() : end.x() >= start.x()))
        return ellipse;

    Rect bounds = Rect::FromPoints(start, end).Normalized();
    // Each quadrant left behind adds the extreme point at its end. From (50, 0) to (50, 100) in a
    // circle from 0 to 100, the arc leaves kUpperLeft and kUpperRight, so top becomes 0 and right
    // 100.
    for (int left = first; left != last; left = (left + 1) % kQuadrantCount) {
        switch (left) {
        case kUpperRight: bounds.right = ellipse.right; break;
        case kLowerRight: bounds.bottom = ellipse.bottom; break;
        case kLowerLeft: bounds.left = ellipse.left; break;
        case kUpperLeft: bounds.top = ellipse.top; break;
        }
    }
    if (!pie)
        return bounds;
    return {std::min(bounds.left, centre.x()), std::min(bounds.top, centre.y()), std::max(bounds.right, centre.x()),
            std::max(bounds.bottom, centre.y())};
}

int ArcGeometry::AngleOf(QPoint point) const
{
    const QPointF offset = QPointF(point) - ellipse.Center();
    if (offset.isNull())
        return 0;
    if (offset.x() == 0)
        return offset.y() < 0 ? 90 : 270;
    // The arctangent only spans -90 to 90, so the left half adds 180: an offset of (-10, -10)
    // gives -45, then 135.
    const int fromAxis = static_cast<int>(std::atan(-offset.y() / offset.x()) * 180 / std::numbers::pi);
    return (fromAxis + (offset.x() > 0 ? kFullCircle : kFullCircle / 2)) % kFullCircle;
}

QPoint ArcGeometry::Projected(QPoint point) const
{
    constexpr double kNoDistance = 0.00001;
    const QPoint centre = ellipse.Center();
    const QPointF offset = QPointF(point) - centre;
    const double a = ellipse.Width() / 2;
    const double b = ellipse.Height() / 2;
    const double distance = std::hypot(b * offset.x(), a * offset.y());
    // Without a direction there is no ray, and the division below would be by zero.
    if (distance <= kNoDistance)
        return centre;
    return {SaturatingCast(centre.x() + offset.x() * a * b / distance),
            SaturatingCast(centre.y() + offset.y() * a * b / distance)};
}

/*
 * Keeps an arc in step with the mouse while it is drawn, moved, resized or dragged by an end.
 * Begin takes a snapshot, MoveBy changes m_arc according to the handle, and OnLButtonUp puts the
 * ends back on the ellipse. Resizing goes through m_bounds, the rectangle of the visible arc, and
 * the ellipse is scaled along with it.
 */
#include "PlavEx/display/shapes/tracking/TrackerArc.h"

#include "Platform/Figures.h"
#include "Platform/Numeric.h"

#include <QPainterPath>

namespace {

// Keeps the value's relative distance from the origin; the 0.5 rounds to the nearest pixel. With
// origin 10 and size 100 becoming 20 and 200, 60 turns into 120. A flat axis has no ratio, so
// everything on it lands on the new origin.
int ScaleArcCoordinate(int oldOrigin, int value, int oldSize, int newOrigin, int newSize)
{
    if (oldSize == 0)
        return newOrigin;
    return Rect::Sum(newOrigin, SaturatingCast(newSize * (static_cast<double>(value) - oldOrigin) / oldSize + 0.5));
}

} // namespace

void CTrackerArc::StartAt(QPoint point)
{
    m_arc = {Rect::FromPoints(point, point), point, point, m_arc.pie};
}

void CTrackerArc::Begin()
{
    m_original = m_arc;
    // MoveBy adds up offsets in m_bounds, so it has to match the arc before the first one arrives.
    m_bounds = GetRect();
}

void CTrackerArc::MoveBy(QPoint offset)
{
    switch (GetHandle()) {
    case HandleType::None:
        m_arc.end += offset;
        FitEllipseToEnds();
        break;
    case HandleType::Body:
        m_bounds = m_bounds.Translated(offset);
        // The correction from KeepInside goes into the same offset, so ellipse and ends move
        // together.
        m_arc = m_arc.Translated(offset + KeepInside(m_bounds));
        break;
    // A dragged end may leave the ellipse until the button is released.
    case HandleType::FirstPoint: m_arc.start += offset; break;
    case HandleType::SecondPoint: m_arc.end += offset; break;
    default:
        if (ResizeByHandle(offset, m_bounds))
            ScaleToBounds();
    }
}

void CTrackerArc::FitEllipseToEnds()
{
    const QPoint start = m_arc.start;
    const QPoint end = m_arc.end;
    // Both ends lie on an axis: the start on the horizontal one when the mouse went left and down, else on the other.
    const bool startIsRightmost = end.x() < start.x() && end.y() >= start.y();
    // From (0, 0) to (10, 20) the centre is (0, 20), and the arc runs from twelve to three
    // o'clock. To (-10, 20) it is (-10, 0), and the arc runs from three to six.
    const QPoint centre = startIsRightmost ? QPoint(end.x(), start.y()) : QPoint(start.x(), end.y());
    m_arc.ellipse =
        Rect::FromPoints(centre, centre).Inflated(std::abs(end.x() - start.x()), std::abs(end.y() - start.y()));
}

void CTrackerArc::ScaleToBounds()
{
    const Rect from = m_original.GetArcBoundRect();
    // The two opposite origins let an arc that was flat on an axis open up again: its start goes
    // to one side of the new bounds and its end to the other.
    const auto scale = [&](QPoint point, QPoint oldOrigin, QPoint newOrigin) {
        return QPoint(ScaleArcCoordinate(oldOrigin.x(), point.x(), from.Width(), newOrigin.x(), m_bounds.Width()),
                      ScaleArcCoordinate(oldOrigin.y(), point.y(), from.Height(), newOrigin.y(), m_bounds.Height()));
    };
    const auto fromTopLeft = [&](QPoint point) { return scale(point, from.TopLeft(), m_bounds.TopLeft()); };
    const auto fromBottomRight = [&](QPoint point) { return scale(point, from.BottomRight(), m_bounds.BottomRight()); };

    m_arc.ellipse =
        Rect::FromPoints(fromTopLeft(m_original.ellipse.TopLeft()), fromBottomRight(m_original.ellipse.BottomRight()))
            .Normalized();
    m_arc.start = fromTopLeft(m_original.start);
    m_arc.end = fromBottomRight(m_original.end);
}

QPainterPath CTrackerArc::GetOutline() const
{
    return ArcPath(m_arc.ellipse, m_arc.start, m_arc.end, m_arc.pie);
}

bool CTrackerArc::OnLButtonUp(QPoint)
{
    // Projecting rounds down, so the ends would creep along the ellipse a little with every move.
    if (GetHandle() == HandleType::Body)
        return true;
    // Projected multiplies by both half axes, so a negative width or height would throw the ends
    // to the opposite side of the centre.
    m_arc.ellipse = m_arc.ellipse.Normalized();
    m_arc.start = m_arc.Projected(m_arc.start);
    m_arc.end = m_arc.Projected(m_arc.end);
    return true;
}

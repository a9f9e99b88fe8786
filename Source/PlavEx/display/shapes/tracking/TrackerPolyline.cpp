/*
 * Holds a figure twice: m_relativePoints is what is kept, m_points the pixels being worked on.
 * Begin derives the pixels from the kept points, MoveBy changes them, and Finish converts them
 * back only if the figure was drawn or a vertex was dragged. While drawing, presses add vertices
 * and m_current is the loose end.
 */
#include "PlavEx/display/shapes/tracking/TrackerPolyline.h"

#include "PlavEx/display/shapes/tracking/RelativePoints.h"

#include <QPainterPath>

namespace {

bool IsSameVertex(QPoint a, QPoint b)
{
    constexpr int kTolerance = 4;
    return std::abs(a.x() - b.x()) <= kTolerance && std::abs(a.y() - b.y()) <= kTolerance;
}

} // namespace

void CTrackerPolyline::StartAt(QPoint point)
{
    m_points.clear();
    m_drawing = IsActive();
    if (m_drawing) {
        // The first vertex goes in at once, so first() and last() always have a point to return
        // while m_drawing is set.
        m_points << point;
        m_current = point;
    }
}

void CTrackerPolyline::Begin()
{
    if (GetHandle() != HandleType::None)
        m_points = ToAbsolutePoints(m_relativePoints, m_bounds);
}

void CTrackerPolyline::MoveBy(QPoint offset)
{
    if (m_drawing) {
        m_current += offset;
    } else if (IsWholeShape()) {
        // Each step starts from the untouched relative points, so rounding doesn't build up and a
        // figure squeezed flat can be widened again.
        if (ResizeByHandle(offset, m_bounds))
            m_points = ToAbsolutePoints(m_relativePoints, m_bounds);
    } else if (const int index = GetPointIndex(); index >= 0 && index < m_points.size()) {
        m_points[index] += offset;
    }
}

void CTrackerPolyline::Finish()
{
    if (m_points.isEmpty())
        return;
    m_bounds = BoundsOfPoints(m_points);
    // A move or resize leaves the relative points as they were; only the rectangle is new.
    if (IsWholeShape())
        return;

    // A figure that was squeezed flat keeps its shape on that axis.
    const QPolygon computed = ToRelativePoints(m_points, m_bounds);
    // Resizing the list keeps the old values for a flat axis to fall back on; added vertices start
    // at (0, 0).
    m_relativePoints.resize(computed.size());
    for (qsizetype i = 0; i < computed.size(); ++i) {
        if (m_bounds.Width() > 0)
            m_relativePoints[i].setX(computed[i].x());
        if (m_bounds.Height() > 0)
            m_relativePoints[i].setY(computed[i].y());
    }
}

QPainterPath CTrackerPolyline::GetOutline() const
{
    QPolygon shown = m_points;
    if (m_drawing)
        shown << m_current;
    QPainterPath outline;
    outline.addPolygon(shown);
    if (m_closed)
        outline.closeSubpath();
    return outline;
}

// While drawing, a press adds a vertex instead of starting a drag. One within 4 pixels of the last
// vertex adds nothing, so the second press of a double click leaves no duplicate.
bool CTrackerPolyline::OnLButtonDown(QPoint point)
{
    if (!m_drawing)
        return CTrackerBase::OnLButtonDown(point);
    // The vertex goes where the outline shows it, which is on the grid when the first one is.
    if (!IsSameVertex(m_current, m_points.last()))
        m_points << m_current;
    return false;
}

bool CTrackerPolyline::OnLButtonDblClk(QPoint)
{
    if (m_drawing && m_points.size() >= 2 && IsSameVertex(m_current, m_points.first())) {
        m_closed = true;
        // The closing edge is drawn by closeSubpath, so a last vertex next to the first is
        // superfluous: (10, 10), (50, 10), (50, 40), (12, 11) keeps three.
        if (IsSameVertex(m_points.last(), m_points.first()))
            m_points.removeLast();
    }
    return true;
}

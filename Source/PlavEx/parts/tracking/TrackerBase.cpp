/*
 * Turns mouse input into stepwise changes of a shape. TrackFrom or Track starts a gesture, Feed
 * receives the moves and button events, and a subclass applies the resulting offsets in MoveBy.
 * While the gesture is active, m_tracked is the point up to which the shape has been moved, not
 * the mouse position. A gesture ends when a button handler returns true or on Cancel, and
 * m_changed then tells whether it has a result.
 */
#include "PlavEx/parts/tracking/TrackerBase.h"

#include "PlavEx/parts/tracking/FocusBase.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kDefaultDragStep = 5;
constexpr int kMinDragStep = 2;
constexpr int kMaxDragStep = 50;

// Shared by all trackers, so a change also reaches a gesture under way, at its next event.
int dragStep = kDefaultDragStep;

/// The shift that brings low..high into min..max; when it can't fit, the low end wins.
int ShiftIntoRange(int low, int high, int min, int max)
{
    if (low < min)
        return min - low;
    return high > max ? max - high : 0;
}

} // namespace

void SetTrackerHandleSize(int step)
{
    dragStep = step >= kMinDragStep && step <= kMaxDragStep ? step : kDefaultDragStep;
}

int SnapStep(int coordinate, int delta)
{
    // Small movements have no effect: at a step of 5, a mouse 2 away leaves the coordinate where
    // it is.
    if (2 * std::abs(delta) <= dragStep)
        return coordinate;
    return coordinate + (delta + (delta > 0 ? dragStep : -dragStep)) / dragStep * dragStep;
}

void CTrackerBase::TrackFrom(QPoint point, bool active)
{
    m_active = active;
    // StartAt may activate the gesture itself, as the rectangle tracker does in move mode. That is
    // why m_active is passed on below and not the parameter.
    StartAt(point);
    Track(point, nullptr, m_active);
}

bool CTrackerBase::Track(QPoint point, const CFocusBase* focus, bool active)
{
    m_active = active;
    m_tracking = !focus || !focus->IsLocked();
    // A carried rectangle counts as changed from the start, so its outline shows at once and
    // placing it without a further move is still a result.
    m_changed = m_tracking && m_moveMode && active;
    if (!m_tracking)
        return false;

    m_handle = focus ? focus->GetType() : HandleType::None;
    m_pointIndex = focus ? focus->GetPointIndex() : -1;
    m_tracked = point;
    Begin();
    return true;
}

void CTrackerBase::Feed(QPoint point, ButtonHandler handler)
{
    if (!m_tracking)
        return;

    point = Confined(point);
    if (m_active) {
        const QPoint away = point - m_tracked;
        const QPoint offset(SnapStep(0, away.x()), SnapStep(0, away.y()));
        if (!offset.isNull()) {
            MoveBy(offset);
            // Advances by the offset applied and not to the mouse, so small moves add up. At a
            // step of 5, a move of 2 does nothing, and 2 more make 4, which moves the shape by 5.
            m_tracked += offset;
            m_changed = true;
        }
    } else {
        // Until the button is pressed there is no shape to move, so the point just follows the
        // mouse.
        m_tracked = point;
    }

    // The handler runs before m_active is tested because it may activate the gesture. A release
    // while the tracker still waits for its first press therefore ends nothing.
    if (handler && (this->*handler)(m_tracked) && m_active) {
        Finish();
        m_tracking = false;
    }
}

void CTrackerBase::Cancel()
{
    // A gesture that has already finished keeps its result.
    if (m_tracking)
        m_tracking = m_changed = false;
}

Qt::CursorShape CTrackerBase::GetCursor() const
{
    if (m_handle != HandleType::None)
        return CursorOf(m_handle);
    return m_moveMode ? CursorOf(HandleType::Body) : Qt::CrossCursor;
}

void CTrackerBase::DrawFeedback(QPainter& painter) const
{
    if (!m_tracking || !m_active || !m_changed)
        return;

    // Black dots on a white line show on any background. Width 0 keeps them one pixel wide at every zoom.
    const QPainterPath outline = GetOutline();
    painter.strokePath(outline, QPen(Qt::white, 0));
    painter.strokePath(outline, QPen(Qt::black, 0, Qt::DotLine));
}

bool CTrackerBase::OnLButtonDown(QPoint point)
{
    // A press during an active gesture ends it, while the first press of a waiting one only fixes
    // where the shape starts.
    if (m_active)
        return true;
    m_active = true;
    StartAt(SnapPointToGrid(point));
    return false;
}

bool CTrackerBase::ResizeByHandle(QPoint offset, Rect& rect) const
{
    using enum HandleType;
    // A new shape is empty at its first point and is drawn out by its bottom right corner.
    const HandleType handle = m_handle == None ? BottomRight : m_handle;
    const Rect before = rect;

    if (handle == TopLeft || handle == Left || handle == BottomLeft)
        rect.left += offset.x();
    if (handle == TopRight || handle == Right || handle == BottomRight)
        rect.right += offset.x();
    if (handle == TopLeft || handle == Top || handle == TopRight)
        rect.top += offset.y();
    if (handle == BottomLeft || handle == Bottom || handle == BottomRight)
        rect.bottom += offset.y();
    if (handle == Body) {
        rect = rect.Translated(offset);
        KeepInside(rect);
    }
    // A body move that the limits take back entirely counts as no change.
    return rect != before;
}

QPoint CTrackerBase::KeepInside(Rect& rect) const
{
    if (m_limits.IsEmpty())
        return {};
    const QPoint shift(ShiftIntoRange(rect.left, rect.right, m_limits.left, m_limits.right),
                       ShiftIntoRange(rect.top, rect.bottom, m_limits.top, m_limits.bottom));
    rect = rect.Translated(shift);
    return shift;
}

QPoint CTrackerBase::Confined(QPoint point) const
{
    // A handle may stick out of the limits; a click on it must not count as a move.
    if (m_limits.IsEmpty() || point == m_tracked)
        return point;
    // The right and bottom limits lie just outside: with limits from 0 to 800 the last position is
    // 799.
    return {std::clamp(point.x(), m_limits.left, m_limits.right - 1),
            std::clamp(point.y(), m_limits.top, m_limits.bottom - 1)};
}

QPoint CTrackerBase::SnapPointToGrid(QPoint point) const
{
    if (m_grid <= 0)
        return point;
    const auto snap = [this](int value, int limit) {
        // Division truncates towards zero, so half a grid step is added away from zero first. At a
        // spacing of 10, 14 gives 10, 15 gives 20 and -15 gives -20.
        const int nearest = (value + (value > 0 ? m_grid / 2 : -m_grid / 2)) / m_grid * m_grid;
        return m_limits.IsEmpty() ? nearest : std::clamp(nearest, 0, limit);
    };
    return {snap(point.x(), m_limits.Width()), snap(point.y(), m_limits.Height())};
}

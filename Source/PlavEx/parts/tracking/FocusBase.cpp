/*
 * Holds the handles of a selected part and decides what a point or a rectangle hits. A body such
 * as CFocusRect fills the handle list through the Add methods while it is constructed. Hit testing
 * then walks the list forwards and drawing walks it backwards, so the order of adding decides
 * both. The body itself is tried only after its handles.
 */
#include "PlavEx/parts/tracking/FocusBase.h"

#include "PlavEx/parts/tracking/FocusStrectchRect.h"

#include <cmath>

namespace {

Rect HandleSquareAt(QPoint point)
{
    constexpr int kReach = 2;
    return Rect::FromPoints(point, point).Inflated(kReach, kReach);
}

bool HasBothCornersOf(const Rect& outer, const Rect& inner)
{
    return outer.Contains(inner.TopLeft()) && outer.Contains(inner.BottomRight());
}

} // namespace

void CFocusBase::Draw(QPainter& painter) const
{
    // Backwards, so that of two handles on one spot the one that a click would get is seen.
    for (auto handle = m_handles.rbegin(); handle != m_handles.rend(); ++handle)
        (*handle)->Draw(painter);
}

const CFocusBase* CFocusBase::HitTest(QPoint point) const
{
    for (const auto& handle : m_handles) {
        if (const CFocusBase* hit = handle->HitTest(point))
            return hit;
    }
    return IsOnBody(point) ? this : nullptr;
}

const CFocusBase* CFocusBase::HitTestRect(const Rect& rect) const
{
    for (const auto& handle : m_handles) {
        if (const CFocusBase* hit = handle->HitTestRect(rect))
            return hit;
    }
    // This goes by the area alone: a subclass that overrides IsOnBody changes what a point hits,
    // not what a rectangle hits. A rectangle that merely overlaps the edge of the area misses the
    // body.
    return HasBothCornersOf(m_area, rect) || HasBothCornersOf(rect, m_area) ? this : nullptr;
}

void CFocusBase::AddPointHandle(QPoint point, HandleType type, int index, ColorRef color)
{
    // The lock is read when the handle is added, and a locked handle still keeps its index.
    auto handle =
        std::make_unique<CFocusPtStrectchRect>(HandleSquareAt(point), IsLocked() ? HandleType::Locked : type, index);
    handle->SetColor(color);
    m_handles.push_back(std::move(handle));
}

void CFocusBase::AddRectHandles(const Rect& rect)
{
    const QPoint centre = rect.Center();
    // Clockwise from the top left. On a rectangle so small that the handles overlap, the earlier
    // ones win.
    const std::pair<QPoint, HandleType> handles[] = {
        {rect.TopLeft(), HandleType::TopLeft},
        {{centre.x(), rect.top}, HandleType::Top},
        {{rect.right, rect.top}, HandleType::TopRight},
        {{rect.right, centre.y()}, HandleType::Right},
        {rect.BottomRight(), HandleType::BottomRight},
        {{centre.x(), rect.bottom}, HandleType::Bottom},
        {{rect.left, rect.bottom}, HandleType::BottomLeft},
        {{rect.left, centre.y()}, HandleType::Left},
    };
    for (const auto& [point, type] : handles) {
        m_handles.push_back(
            std::make_unique<CFocusStrectchRect>(HandleSquareAt(point), IsLocked() ? HandleType::Locked : type));
    }
}

void CFocusBase::AddEndHandles(QPoint start, QPoint end)
{
    AddPointHandle(start, HandleType::FirstPoint, 0, Rgb(255, 0, 0));
    AddPointHandle(end, HandleType::SecondPoint, 1, Rgb(0, 255, 0));
}

bool PtNearSegment(QPoint a, QPoint b, QPoint point)
{
    constexpr int kBoxMargin = 2;
    constexpr double kTolerance = 5;

    // The box stops the tolerance below from reaching past the ends of the line.
    const Rect box = Rect::FromPoints(a, b).Normalized().Inflated(kBoxMargin, kBoxMargin);
    if (point.x() < box.left || point.x() > box.right || point.y() < box.top || point.y() > box.bottom)
        return false;
    // The box is already a narrow strip here, and the slope would be zero or a division by zero.
    if (a.x() == b.x() || a.y() == b.y())
        return true;

    const QPointF along = QPointF(b) - a;
    const QPointF offset = QPointF(point) - a;
    const double slope = along.y() / along.x();
    // One near axis is enough, as a steep line is far off vertically even when it is close. From
    // (0,0) to (10,100) the point (3,20) is 10 off in y, but only 1 off in x, so it hits.
    return std::abs(offset.y() - std::trunc(offset.x() * slope)) <= kTolerance
           || std::abs(offset.x() - std::trunc(offset.y() / slope)) <= kTolerance;
}

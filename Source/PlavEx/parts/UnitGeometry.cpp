// Where a part stands, and how it is moved, scaled and hit.

#include "Platform/Numeric.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitBounds.h"
#include "PlavEx/parts/tracking/FocusRect.h"
#include "PlavEx/parts/tracking/TrackerRect.h"

namespace {

int ToPixel(double value)
{
    return SaturatingCast(value + 0.5);
}

double ExtentOrOne(int extent)
{
    return extent != 0 ? extent : 1;
}

/// Where a part of the extent starts when it is brought between `low` and `high`. One larger than the room that
/// covers all of it keeps to the far edge, so that clamping it again doesn't move it to its other end.
int ClampedStart(int start, int extent, int low, int high)
{
    const int end = Rect::Sum(start, extent);
    if (start <= low && end >= high)
        return Rect::Difference(high, extent);
    if (end < low)
        return Rect::Difference(low, extent);
    if (end > high)
        return Rect::Difference(high, extent);
    return start < low ? low : std::min(start, high - 1);
}

} // namespace

Rect CUnit::GetRect() const
{
    // Far outside any panel. Beyond it lies only damage, with which drawing would overflow or never end. Both ends
    // of a part are brought within it, so that a grid that reaches past it keeps in its place what lies on the page.
    static constexpr int64_t kFarthest = 1 << 17;
    const auto bounded = [](int64_t coordinate) { return int(std::clamp(coordinate, -kFarthest, kFarthest)); };
    const int left = bounded(x.Get());
    const int top = bounded(y.Get());
    return {left, top, bounded(int64_t(x.Get()) + width.Get()), bounded(int64_t(y.Get()) + height.Get())};
}

Rect CUnit::GetStoredRect() const
{
    return Rect::FromSize(x.value, y.value, width.value, height.value).Normalized();
}

void CUnit::SetStoredRect(const Rect& rect)
{
    x.value = rect.left;
    y.value = rect.top;
    width.value = rect.Width();
    height.value = rect.Height();
}

void CUnit::SetLocked(bool lock, bool recursive)
{
    locked = lock;
    if (recursive)
        ForChildrenThenContained(*this, [&](CUnit& unit) { unit.SetLocked(lock, true); });
}

bool CUnit::MoveBy(int dx, int dy, bool force)
{
    if ((dx == 0 && dy == 0) || (locked && !force))
        return false;
    x.value = Rect::Sum(x.value, dx);
    y.value = Rect::Sum(y.value, dy);
    ForContainedThenChildren(*this, [&](CUnit& unit) { unit.MoveBy(dx, dy, force); });
    PushPositionToContained();
    return true;
}

bool CUnit::MoveByOffset(QPoint offset, bool force)
{
    if (locked && !force)
        return false;
    MoveBy(offset.x(), offset.y(), force);
    return true;
}

bool CUnit::MoveTo(QPoint position, bool force)
{
    return MoveByOffset({Rect::Difference(position.x(), x.value), Rect::Difference(position.y(), y.value)}, force);
}

void CUnit::PushPositionToContained()
{
    PushPosition({x.value, y.value});
}

void CUnit::PushPosition(QPoint position)
{
    if (HasFlag(UnitFlag::PushesX))
        SetOperationConstant(x.link.GetContainUnit(), position.x());
    if (HasFlag(UnitFlag::PushesY))
        SetOperationConstant(y.link.GetContainUnit(), position.y());
}

bool CUnit::SetRect(const Rect& rect)
{
    if (locked)
        return false;
    EnsureMinimumSize();
    const bool moved = MoveBy(Rect::Difference(rect.left, x.value), Rect::Difference(rect.top, y.value));
    if (rect.Size() == QSize(width.value, height.value))
        return moved;

    const double growX = (double(rect.Width()) - width.value) / ExtentOrOne(width.value);
    const double growY = (double(rect.Height()) - height.value) / ExtentOrOne(height.value);
    const bool scaled = Scale(rect.TopLeft(), rect, growX, growY, true);
    // Scale rounds toward zero, which would shift a corner that lies left of the screen or above it.
    SetStoredRect(rect);
    return scaled;
}

bool CUnit::Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free)
{
    if (locked)
        return false;
    EnsureMinimumSize();
    if (freeScaling || free) {
        x.value = ToPixel((double(x.value) - origin.x()) * growX + x.value);
        y.value = ToPixel((double(y.value) - origin.y()) * growY + y.value);
        width.value = ToPixel(width.value + growX * width.value);
        height.value = ToPixel(height.value + growY * height.value);
    } else {
        x.value = ToPixel(reference.Width() * m_relative.left + reference.left);
        y.value = ToPixel(reference.Height() * m_relative.top + reference.top);
        width.value = ToPixel(reference.Width() * m_relative.width);
        height.value = ToPixel(reference.Height() * m_relative.height);
    }

    const Rect inner = free ? GetRect().Normalized() : reference;
    ForChildrenThenContained(
        *this, [&](CUnit& unit) { unit.Scale(origin, inner, growX, growY, freeScaling && !unit.freeScaling); });
    return true;
}

bool CUnit::ScaleBy(double factorX, double factorY, double factorWidth, double factorHeight)
{
    return SetRect(Rect::FromSize(ToPixel(x.value * factorX), ToPixel(y.value * factorY),
                                  ToPixel(width.value * factorWidth), ToPixel(height.value * factorHeight)));
}

void CUnit::BeginScale(std::optional<Rect> reference)
{
    const Rect frame = reference ? *reference : GetRect();
    m_relative = {0.0, 0.0, 1.0, 1.0};
    if (!freeScaling) {
        const double frameWidth = ExtentOrOne(frame.Width());
        const double frameHeight = ExtentOrOne(frame.Height());
        m_relative = {(double(x.value) - frame.left) / frameWidth, (double(y.value) - frame.top) / frameHeight,
                      width.value / frameWidth, height.value / frameHeight};
    }
    ForChildrenThenContained(*this, [&](CUnit& unit) { unit.BeginScale(frame); });
}

void CUnit::BeginScaleMode(bool free, std::optional<Rect> reference)
{
    ForWholeTree(*this, [&](CUnit& unit) { unit.freeScaling = free; });
    BeginScale(reference);
}

void CUnit::EnsureMinimumSize()
{
    if (width.value == 0)
        width.value = 1;
    if (height.value == 0)
        height.value = 1;
}

void CUnit::ClampInto(const Rect& bounds)
{
    MoveTo({ClampedStart(x.value, width.value, bounds.left, bounds.right),
            ClampedStart(y.value, height.value, bounds.top, bounds.bottom)});
}

void CUnit::FitToChildren()
{
    if (!children.empty())
        SetStoredRect(GetUnitListBounds(children));
}

bool CUnit::IsInside(const Rect& rect) const
{
    const Rect own = GetStoredRect();
    return IsEditable() && rect.Contains(own.TopLeft()) && rect.Contains(own.BottomRight());
}

bool CUnit::HitTest(QPoint point, bool force) const
{
    if (!(force || marked) || !IsEditable())
        return false;
    const Rect rect = GetRect().Normalized();
    return rect.IsEmpty() ? PtNearSegment(rect.TopLeft(), rect.BottomRight(), point) : rect.Contains(point);
}

CUnit* CUnit::FindUnitAt(QPoint point, bool deep)
{
    if (!deep)
        return HitTest(point, true) ? this : nullptr;
    return FirstAnswerOfSubUnits(
        *this, [&](CUnit& unit) { return unit.HitTest(point, false) ? &unit : unit.FindUnitAt(point, true); });
}

std::unique_ptr<CTrackerBase> CUnit::CreateTracker() const
{
    return std::make_unique<CTrackerRect>(GetRect());
}

std::unique_ptr<CTrackerBase> CUnit::CreateMoveTracker() const
{
    const Rect rect = GetRect().Normalized();
    return std::make_unique<CTrackerRect>(rect.IsEmpty() ? Rect::FromSize(rect.TopLeft(), MeasureKindName()) : rect,
                                          true);
}

std::unique_ptr<CFocusBase> CUnit::CreateFocusRect() const
{
    return std::make_unique<CFocusRect>(GetRect(), locked);
}

bool CUnit::SetRectFromTracker(const CTrackerBase& tracker)
{
    return SetRect(tracker.GetRect().Normalized());
}

bool CUnit::PlaceAtTracker(const CTrackerBase& tracker)
{
    if (locked)
        return false;
    SetStoredRect(Rect::FromSize(tracker.GetRect().Normalized().TopLeft(), MeasureKindName()));
    return true;
}

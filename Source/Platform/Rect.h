#pragma once

#include <QRect>

#include <algorithm>
#include <cstdint>

/// A rectangle as the files hold it. Unlike QRect, right and bottom lie just outside it, and width and height may be
/// negative: a line keeps its direction that way.
struct Rect
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    // Coordinates come from files, so sums wrap rather than overflow.
    static constexpr int Sum(int a, int b) { return static_cast<int>(std::int64_t{a} + b); }
    static constexpr int Difference(int a, int b) { return static_cast<int>(std::int64_t{a} - b); }

    static constexpr Rect FromSize(int x, int y, int width, int height)
    {
        return {x, y, Sum(x, width), Sum(y, height)};
    }
    static constexpr Rect FromSize(QPoint at, QSize size)
    {
        return FromSize(at.x(), at.y(), size.width(), size.height());
    }
    static constexpr Rect FromPoints(QPoint from, QPoint to) { return {from.x(), from.y(), to.x(), to.y()}; }
    static constexpr Rect FromQRect(const QRect& rect) { return FromSize(rect.topLeft(), rect.size()); }

    constexpr int Width() const { return Difference(right, left); }
    constexpr int Height() const { return Difference(bottom, top); }
    constexpr QSize Size() const { return {Width(), Height()}; }
    constexpr QPoint TopLeft() const { return {left, top}; }
    constexpr QPoint BottomRight() const { return {right, bottom}; }
    constexpr QPoint Center() const { return {Sum(left, right) / 2, Sum(top, bottom) / 2}; }

    /// True for negative extents too.
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(QPoint p) const { return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom; }
    constexpr bool Contains(const Rect& other) const
    {
        return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
    }
    constexpr bool Intersects(const Rect& other) const { return !Intersected(other).IsEmpty(); }

    [[nodiscard]] constexpr Rect Normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    [[nodiscard]] constexpr Rect Translated(int dx, int dy) const
    {
        return {Sum(left, dx), Sum(top, dy), Sum(right, dx), Sum(bottom, dy)};
    }
    [[nodiscard]] constexpr Rect Translated(QPoint by) const { return Translated(by.x(), by.y()); }
    [[nodiscard]] constexpr Rect Inflated(int dx, int dy) const
    {
        return {Difference(left, dx), Difference(top, dy), Sum(right, dx), Sum(bottom, dy)};
    }

    /// All zero when the two have no pixel in common.
    [[nodiscard]] constexpr Rect Intersected(const Rect& other) const
    {
        const Rect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                          std::min(bottom, other.bottom)};
        return common.IsEmpty() ? Rect{} : common;
    }

    /// An empty rectangle adds nothing.
    [[nodiscard]] constexpr Rect United(const Rect& other) const
    {
        if (IsEmpty())
            return other.IsEmpty() ? Rect{} : other;
        if (other.IsEmpty())
            return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    /// The same pixels, as Qt counts them.
    constexpr QRect ToQRect() const
    {
        const Rect r = Normalized();
        return {QPoint(r.left, r.top), QPoint(Difference(r.right, 1), Difference(r.bottom, 1))};
    }

    bool operator==(const Rect&) const = default;
};

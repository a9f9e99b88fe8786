#include "PlavEx/parts/UnitBounds.h"

Rect UnionRects(const Rect& a, const Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Rect GetUnitListBounds(const UnitList& parts)
{
    std::optional<Rect> bounds;
    for (const UnitPtr& part : parts) {
        const Rect rect = part->GetRect().Normalized();
        bounds = UnionRects(bounds.value_or(rect), rect);
    }
    return bounds.value_or(Rect{});
}

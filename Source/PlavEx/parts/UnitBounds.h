#pragma once

#include "PlavEx/parts/Unit.h"

/// The smallest rectangle around both. Unlike Rect::United, one without extent counts, such as that of a level line.
Rect UnionRects(const Rect& a, const Rect& b);
/// Around the normalised rectangles of all the parts; empty without any.
Rect GetUnitListBounds(const UnitList& parts);

#pragma once

#include "PlavEx/parts/Unit.h"

class CUnitAlter;
class CUnitText;

// The figure of a key's or a lamp's state is a group. Its last child is a condition that shows the state's text, its
// own first child, as branch 0 and hides it as branch 1.

/// Null if the figure has no such condition, or no such text.
CUnitAlter* GetTextCondition(const CUnit* figure);
CUnitText* GetStateText(const CUnit* figure);

/// Moves and scales a part onto a rectangle, even a locked one. One without an extent just takes the rectangle.
void SetUnitRegion(CUnit& part, const Rect& rect);

/// A figure of a copy of `picture` alone, stretched over `rect`.
UnitPtr MakePictureFigure(const CUnit& picture, const Rect& rect);
/// The same with a black, transparent text over it, whose colour is published as `textColorName`.
UnitPtr MakePictureFigure(const CUnit& picture, const Rect& rect, const QString& textColorName);

#pragma once

#include "PlavEx/parts/tracking/FocusBase.h"

/// The body and the eight handles of an ordinary part.
class CFocusRect : public CFocusBase
{
public:
    CFocusRect(const Rect& rect, bool locked) : CFocusBase(rect, BodyType(locked)) { AddRectHandles(rect); }
};

#pragma once

#include "HmiExecute/core/VisualUnit.h"

namespace kestrum {

/// The place inside a touch part that was hit.
struct TouchCell
{
    int column = 0;
    int row = 0;

    bool operator==(const TouchCell&) const = default;
};

/// The base of the parts that can be touched. Each makes itself touchable, pass by pass, with
/// CRunContext::AddTouchable.
class CHmiTouch : public CVisualUnit
{
public:
    /// `point` is in the page's coordinates.
    virtual std::optional<TouchCell> HitTest(CRunContext& run, QPoint point) = 0;

    virtual void OnTouchDown(CRunContext& run, TouchCell cell) = 0;

    /// These two reach only the part that has captured the touch.
    virtual void OnTouchUp(CRunContext& /*run*/) {}
    virtual void OnTouchCancel(CRunContext& /*run*/) {}

    /// Asked by the worker before it runs the press list; false drops the press and its release.
    virtual bool WaitHoldTime(CRunContext& /*run*/) { return true; }
};

} // namespace kestrum

#pragma once

#include "HmiExecute/core/HmiUnit.h"

namespace kestrum {

/// A part that only gives a value to the links that ask for it, and does nothing in an action list.
class CValueUnit : public CHmiUnit
{
public:
    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) final { return !result || Compute(run, *result); }

protected:
    /// False, with the result left alone, when there is no value.
    virtual bool Compute(CRunContext& run, CHmiDigital& result) = 0;
};

} // namespace kestrum

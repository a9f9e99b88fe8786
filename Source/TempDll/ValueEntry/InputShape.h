#pragma once

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "TempDll/Kit/Keyboards.h"
#include "TempDll/ValueEntry/ValueEntrySheet.h"

namespace valueentry {

enum class LimitSide { Upper, Lower };

/// The sub-parts of a number input.
struct InputShape
{
    /// Throws CShapeError.
    InputShape(CUnit& inputPart, Variant inputVariant);

    /// Writes the text of a limit for the keypad. A part of the first generation may have no writers yet.
    CUnitActVarWrite* FindLimitWriter(LimitSide side) const;
    /// Gives the part its writers if it has none.
    CUnitActVarWrite& GetLimitWriter(LimitSide side) const;

    Variant variant;
    CUnit& part;
    CUnit& content;
    CUnitKey& key;
    int32_t& passwordLevel;
    /// Stores the value when its input was confirmed.
    CUnit& confirmation;
    CUnitActInputdata& input;
    CUnitActRange& range;
    CUnitActVar& operated;
    CUnitAlter& notice;
    /// Shows what is being typed.
    CUnitText& typed;
    CUnitText& shown;
    CUnitActVar& monitored;
    CUnitAlter& popUp;
    CKeyboardCall keypad;
    /// Keeps the keypad from echoing while its first branch is chosen. Older parts have none.
    CUnitAlter* secrecy;
};

} // namespace valueentry

#pragma once

#include "PlavEx/parts/Unit.h"

class CObjItem;
class CObjPageCommon;
class CUnitActVarWrite;

enum class BitMode : int32_t { SetOn, SetOff, Reverse, Instant };

/// What a key does to a bit. On release it may clear the bit; on a press it writes a constant or the bit's inverse.
class CBitOperation
{
public:
    /// Throws CShapeError if the key lacks these actions.
    explicit CBitOperation(CUnit& key);
    /// The same for the conditions that the key runs on release and on a press.
    CBitOperation(CUnit& onRelease, CUnit& onPress);

    /// An item for the bit, which all the actions share.
    CObjItem& AddItemTo(CObjPageCommon& page) const;

    BitMode GetMode() const { return BitMode(m_mode); }
    void SetMode(BitMode mode) const;

private:
    CUnitActVar& m_clear;
    CUnitActVarWrite& m_constant;
    CUnitActVar& m_inverse;
    CUnitActVar& m_present;
    int32_t& m_mode;
    int32_t& m_releaseBranch;
    int32_t& m_pressBranch;
};

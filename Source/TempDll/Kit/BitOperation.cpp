/*
 * Switches a key between actions that it already contains. The members refer into the key, so
 * SetMode takes effect there at once, and copies of the object work on the same key.
 */
#include "TempDll/Kit/BitOperation.h"

#include "Dll/ObjPage/ObjPageCommon.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/SubPart.h"

CBitOperation::CBitOperation(CUnit& key) : CBitOperation(SubPart(key, {3, 1}), SubPart(key, {4, 1})) {}

CBitOperation::CBitOperation(CUnit& onRelease, CUnit& onPress)
    : m_clear(SubPart<CUnitActVar>(onRelease, {1})), m_constant(SubPart<CUnitActVarWrite>(onPress, {1})),
      m_inverse(SubPart<CUnitActVar>(onPress, {2})), m_present(SubPart<CUnitActVar>(onPress, {2, -1, -1})),
      m_mode(ParameterWord(onPress, {1, -1})), m_releaseBranch(ParameterWord(onRelease, {})),
      m_pressBranch(ParameterWord(onPress, {}))
{}

CObjItem& CBitOperation::AddItemTo(CObjPageCommon& page) const
{
    return page.AddItem(m_clear).SetVar(m_constant).SetVar(m_inverse).SetVar(m_present).AddStation();
}

void CBitOperation::SetMode(BitMode mode) const
{
    // A mode outside the four leaves the key untouched.
    if (mode < BitMode::SetOn || mode > BitMode::Instant)
        return;
    m_mode = int32_t(mode);
    // On release, branch 0 clears the bit, and only Instant selects it. On a press, branch 0
    // writes the constant and branch 1 the inverse, so Reverse needs no constant and leaves the
    // old one in place.
    m_releaseBranch = mode == BitMode::Instant ? 0 : 1;
    m_pressBranch = mode == BitMode::Reverse ? 1 : 0;
    if (mode != BitMode::Reverse)
        m_constant.data.value = mode == BitMode::SetOff ? "0" : "1";
}

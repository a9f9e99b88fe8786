/*
 * Finds the number a nested part is set by: the branch container is tried first, then an action's
 * operand.
 */
#include "TempDll/Kit/SubPart.h"

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/UnitAct.h"

const char* CShapeError::what() const noexcept
{
    return "A sub-part is missing";
}

int32_t& ParameterWord(CUnit& root, std::initializer_list<int> steps)
{
    if (auto* alter = FindUnit<CUnitAlter>(&root, steps))
        return alter->current.value;
    return SubPart<CUnitAct>(root, steps).operand.value;
}

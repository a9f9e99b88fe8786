/*
 * Copies a register in two steps: one of its own class is made, then filled.
 */
#include "TempDll/Kit/VariableCopy.h"

#include "PlavEx/parts/UnitActVar.h"

std::unique_ptr<CUnitActVar> CopyOf(const CUnitActVar& variable)
{
    std::unique_ptr<CUnitActVar> copy = variable.CreateLike();
    copy->CopyFrom(variable);
    return copy;
}

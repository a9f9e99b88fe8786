#include "PlavEx/parts/PartFamilies.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/UnitFactory.h"

void AddVariableParts(CUnitFactory& factory)
{
    factory.Add<CUnitActVarRead>(TypeId::ActVarRead);
    factory.Add<CUnitActVarWrite>(TypeId::ActVarWrite);
}

/*
 * Registers the picture part with the factory under its type id.
 */
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/parts/PartFamilies.h"
#include "PlavEx/parts/UnitFactory.h"

void AddPictureParts(CUnitFactory& factory)
{
    factory.Add<CUnitMap>(TypeId::Map);
}

/*
 * Registers both text part classes with the factory under their type ids.
 */
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PartFamilies.h"
#include "PlavEx/parts/UnitFactory.h"

void AddTextParts(CUnitFactory& factory)
{
    factory.Add<CUnitText>(TypeId::Text);
    factory.Add<CUnitTextDDW>(TypeId::TextDDW);
}

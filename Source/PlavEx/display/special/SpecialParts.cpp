/*
 * Ties the part classes of this folder to their type ids in the factory that the caller passes in.
 * A further class needs its header and its own Add line with a TypeId that no other class uses.
 */
#include "PlavEx/display/special/UnitCameraPic.h"
#include "PlavEx/display/special/UnitExplorer.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/display/special/UnitMarcoDCMap.h"
#include "PlavEx/display/special/UnitPrint.h"
#include "PlavEx/display/special/UnitWindow.h"
#include "PlavEx/parts/PartFamilies.h"
#include "PlavEx/parts/UnitFactory.h"

void AddSpecialParts(CUnitFactory& factory)
{
    factory.Add<CUnitCameraPic>(TypeId::CameraPic);
    factory.Add<CUnitExplorer>(TypeId::Explorer);
    factory.Add<CUnitHstyEventDump>(TypeId::HstyEventDump);
    factory.Add<CUnitMarcoDCMap>(TypeId::MarcoDCMap);
    factory.Add<CUnitPrint>(TypeId::Print);
    factory.Add<CUnitWindow>(TypeId::Window);
}

/*
 * Registers the block, frame, table and QR code classes with the part factory, one type id for
 * each.
 */
#include "PlavEx/parts/PartFamilies.h"

#include "PlavEx/display/boxes/UnitBlock.h"
#include "PlavEx/display/boxes/UnitFrame.h"
#include "PlavEx/display/boxes/UnitQRCode.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/parts/UnitFactory.h"

void AddBoxParts(CUnitFactory& factory)
{
    factory.Add<CUnitBlock>(TypeId::Block);
    factory.Add<CUnitFrame>(TypeId::Frame);
    factory.Add<CUnitTable>(TypeId::Table);
    factory.Add<CUnitQRCode>(TypeId::QRCode);
}

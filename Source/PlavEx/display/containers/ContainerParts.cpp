/*
 * Registers the container parts with the part factory, pairing each class with the type id it is
 * known by there. CUnitAlter has no entry of its own because it is abstract; its If and switch
 * forms are registered instead.
 */
#include "PlavEx/display/containers/UnitAlarm.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitHorselamp.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/parts/PartFamilies.h"
#include "PlavEx/parts/UnitFactory.h"

void AddContainerParts(CUnitFactory& factory)
{
    factory.Add<CUnitAlterIf>(TypeId::AlterIf);
    factory.Add<CUnitAlterSwitch>(TypeId::AlterSwitch);
    factory.Add<CUnitGroup>(TypeId::Group);
    factory.Add<CUnitAlarm>(TypeId::Alarm);
    factory.Add<CUnitHorselamp>(TypeId::Horselamp);
    factory.Add<CUnitKey>(TypeId::Key);
    factory.Add<CUnitMoveAnimal>(TypeId::MoveAnimal);
    factory.Add<CUnitNop>(TypeId::Nop);
}

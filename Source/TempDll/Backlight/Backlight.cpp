#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageAct/PlacePageActCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActLcd.h"
#include "TempDll/Kit/Plugin.h"

namespace backlight {

/// The light's mode is the register that its operand reads.
CUnitActVar& ModeOf(CUnit& part)
{
    return Expect<CUnitActVar>(Expect<CUnitActLcd>(&part).operand.link.GetContainUnit());
}

void Show(CUnit& part, QWidget* view)
{
    CUnitActVar& mode = ModeOf(part);
    CProperty sheet(CUnitActLcd::tr("Background light"), part, view);
    sheet.Add<CObjPageCommon>().AddItem(mode).AddStation();
    sheet.Add<CPlacePageActCommon>(part);
    sheet.DoModal();
}

} // namespace backlight

EXPORT_PROPERTY_SHEET(backlight::Show)

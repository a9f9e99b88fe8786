/*
 * Builds and runs the one property sheet that serves the three variants of the number input. The
 * part is first taken apart into an InputShape, which the pages then share. The display page comes
 * before the conversion and limits pages, because they are constructed with its number format.
 */
#include "TempDll/ValueEntry/ValueEntrySheet.h"

#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "TempDll/ValueEntry/PageConvert.h"
#include "TempDll/ValueEntry/PageDisplay.h"
#include "TempDll/ValueEntry/PageLimit.h"

namespace valueentry {

void ShowValueEntrySheet(CUnit& part, QWidget* view, Variant variant)
{
    // Declared before the sheet and so destroyed after it, as the pages keep references to it.
    const InputShape shape(part, variant);

    CProperty sheet(variant == Variant::DoubleWord ? CPageDisplay::tr("Double-word Input")
                                                   : CPageDisplay::tr("Data Input"),
                    part, view);
    auto& objects = sheet.Add<CObjPageCommon>();
    const CObjItem& operated = objects.AddItem(shape.operated)
                                   .AddStation()
                                   .AddDataType()
                                   .AddRegNumber()
                                   .AddStaticFrame(CPageDisplay::tr("Operate Object"));
    objects.AddItem(shape.monitored)
        .AddStation()
        .AddCheckFrame(CPageDisplay::tr("Monitoring object"))
        .SetOwner(operated);

    auto& display = sheet.Add<CPageDisplay>(shape);
    // Only the second variant has a conversion page.
    if (variant == Variant::Second)
        sheet.Add<CPageConvert>(shape, display.GetNumberFormat());
    sheet.Add<CPageLimit>(shape, display.GetNumberFormat());
    display.AddFontPage(sheet);
    display.AddColorAndPositionPages(sheet);
    sheet.DoModal();
}

} // namespace valueentry

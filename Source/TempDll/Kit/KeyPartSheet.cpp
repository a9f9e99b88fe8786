/*
 * Checks that both looks of the key hold a text before the first closing page is added, so a
 * misshapen key throws early. The position page goes last and edits EditedUnit, not the key.
 */
#include "TempDll/Kit/KeyPartSheet.h"

#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/StateGallery/StateFigure.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/text/UnitText.h"
#include "TempDll/Kit/SubPart.h"

CPageKeyCommon2& CKeyPartSheet::AddKeyPages(CUnitKey& key, const KeyPageOptions& options)
{
    for (const int look : {1, 2}) {
        auto& shown = options.nestedLooks ? SubPart<CUnitAlter>(key, {look, 1}) : SubPart<CUnitAlter>(key, {look});
        Expect<CUnitText>(GetStateText(shown.GetChild(0)));
    }

    auto& page = Add<CPageKeyCommon2>(key, options);
    page.AddColorPage();
    Add<CPlacePageStdCommon>(*EditedUnit);
    return page;
}

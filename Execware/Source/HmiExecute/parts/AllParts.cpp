#include "HmiExecute/parts/AllParts.h"

#include "HmiExecute/core/UnitFactory.h"

namespace kestrum {

const CUnitFactory& AllParts()
{
    static const CUnitFactory factory = [] {
        CUnitFactory all;
        AddContainerParts(all);
        AddMessageParts(all);
        AddPictureParts(all);
        AddShapeParts(all);
        AddTextParts(all);

        AddInputParts(all);
        AddTouchParts(all);

        AddArithmeticParts(all);
        AddPanelOnlyParts(all);
        AddPanelParts(all);
        AddPulseParts(all);
        AddRegisterParts(all);
        AddScreenParts(all);
        AddValueParts(all);

        AddArrayParts(all);
        AddCsvParts(all);
        AddEventExportParts(all);
        AddDataBaseParts(all);
        AddQueueParts(all);

        AddAnimationParts(all);
        AddBlockParts(all);
        AddChartParts(all);
        AddMediaParts(all);
        return all;
    }();
    return factory;
}

} // namespace kestrum

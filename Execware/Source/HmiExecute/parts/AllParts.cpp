#include "HmiExecute/parts/AllParts.h"

#include "HmiExecute/core/UnitFactory.h"

namespace kestrum {

const CUnitFactory& AllParts()
{
    static const CUnitFactory factory = [] {
        CUnitFactory all;
        AddContainerParts(all);
        AddPictureParts(all);
        AddShapeParts(all);
        AddTextParts(all);

        AddInputParts(all);
        AddTouchParts(all);

        AddArithmeticParts(all);
        AddPanelParts(all);
        AddRegisterParts(all);
        AddScreenParts(all);
        AddValueParts(all);
        return all;
    }();
    return factory;
}

} // namespace kestrum

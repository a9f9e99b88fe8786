// The parts that open alarm windows and print windows. They run on the common screen, and a window gives its own
// number to the action in its copy.

#include "Content/kit/Kit.h"
#include "Content/templates/Templates.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "PlavEx/project/PageNumbers.h"

namespace content {

Part AlarmTriggerTemplate()
{
    // The window lies in the middle of the smallest display.
    constexpr QPoint kPosition(80, 56);

    Part pulse = Make<CUnitActPulse>();
    pulse.Compute(pulse.As<CUnitActPulse>().permit.link, Read(Psb()));
    pulse.Compute(pulse.As<CUnitActPulse>().source.link, Read(Psb(psb::kEverySecond)));
    return If(std::move(pulse), OpenWindow(kAlarmWindowNumbers.first, kPosition));
}

Part PrintTriggerTemplate()
{
    Part open = OpenWindow(kPrintWindowNumbers.first, {0, 0});
    open.As<CUnitActWindow>().mode.value = WindowOpenMode::Independent;
    return If(Rising(Read(Psb())), std::move(open));
}

} // namespace content

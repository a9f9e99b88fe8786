// The templates of the parts that work the panel itself: its buzzer, its back light and its windows.

#include "Content/templates/Templates.h"
#include "PlavEx/parts/actions/UnitActLcd.h"
#include "PlavEx/parts/actions/panel/UnitActBeep.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"

namespace content {

// Beeps once when its bit comes on.
Part BuzzerTemplate()
{
    return Act<CUnitActBeep>(Rising(Read(Psb())));
}

// The bit is the mode of the back light: off wakes it, on leaves it as it is.
Part BacklightTemplate()
{
    Part light = Make<CUnitActLcd>();
    light.Compute(light.As<CUnitActLcd>().operand.link, Read(Psb()));
    return light;
}

// Shows window 1 where it stands while its bit is on.
Part CallWindowTemplate()
{
    Part call = Act<CUnitActCall>(1);
    call.Compute(call.As<CUnitActCall>().popUp.link, Read(Psb()));
    return call;
}

} // namespace content

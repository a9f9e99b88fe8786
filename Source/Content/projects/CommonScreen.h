#pragma once

#include "Content/kit/Part.h"

namespace content {

/// The parts through which a PLC changes the screen, and is told the screen and the time. All three are off until the
/// project's settings switch them on; CHstyScreen::FillObjectPages knows them by their shapes.
Parts CommonScreenParts();

} // namespace content

#pragma once

#include "Content/kit/Part.h"

namespace content {

/// The parts through which a PLC changes the screen, and is told the screen and the time. All three are off until the
/// project's settings switch them on; CHstyScreen::FillObjectPages knows them by their shapes.
Parts CommonScreenParts();

/// A red banner that says so while the panel's devices don't answer.
Part PlcNotice(const Rect& rect);

/// The common screen of a new project: its controls, and the banner at the top of a screen of that size.
Parts NewCommonScreen(QSize screen);

} // namespace content

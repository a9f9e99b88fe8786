#pragma once

#include "Content/figures/KeyFigures.h"

namespace content {

enum class LampState { On, Off };
enum class LampStyle { Round, Ring, Rounded, Square, Pill };
enum class LampKeyStyle { Strip, Dot, Lit, Round, Toggle };

/// The optional picture and then the optional caption. It publishes "LampColor", "GroundColor", and the colours of
/// its state: "OnTextColor" and "OnStatusColor", or "OffTextColor" and "OffStatusColor".
Part LampFigure(LampStyle style, LampState state);

/// Likewise, but the picture is always shown, and "KeyColor" takes the place of "LampColor".
Part LampKeyFigure(LampKeyStyle style, LampState lamp, KeyState key);

} // namespace content

#pragma once

#include "Content/kit/Kit.h"

namespace content {

enum class ValveStyle { Gate, Ball, Butterfly, Slide };
enum class PipeStyle { Horizontal, Vertical, Narrow, Wide };
enum class PumpStyle { Centrifugal, Inline, Round, Square };
enum class FanStyle { Ring, Square, Slim, Bold };
enum class RetortStyle { Round, Square, Cone, Tall };
enum class InstrumentStyle { Classic, Wide, Half, Dark };

/// The three frames of a flow, and the closed valve before them.
constexpr int kFlowFrames = 3;
constexpr int kClosed = -1;

/// A valve, closed or in a frame of its flow. It publishes "AspectColor", "GroundColor", "ValveColor" and
/// "LiquidColor".
Part ValveFigure(ValveStyle style, int frame);
/// A frame of the flow in a pipe. It publishes "AspectColor", "GroundColor" and "LiquidColor".
Part PipeFigure(PipeStyle style, int frame);
/// A frame of a turning pump. It publishes "AspectColor", "GroundColor", "PumpColor" and "LiquidColor".
Part PumpFigure(PumpStyle style, int frame);
/// A frame of a turning fan. It publishes "AspectColor", "GroundColor" and "PumpColor".
Part FanFigure(FanStyle style, int frame);

/// Three blades and a hub in a square of that side, turned on by `degrees`.
Part Rotor(int side, double degrees, const Ink& blades, const Ink& hub, int bladeWidth = 0);

} // namespace content

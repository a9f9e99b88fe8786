#pragma once

#include "Platform/Color.h"

class CUnit;
class CUnitActConvert;

/// An XY trend is a group whose members follow its axes while the panel runs:
///
///   (1)          the benchmark: format, limits and segments of both axes, which location commands shift and zoom
///   (2)          the frame; (2, 1) shows the plotting area (2, 1, 1) or nothing, and publishes its fill colour (0)
///   (3, e)       the ticks of axis e, 1 for X and 2 for Y; the group publishes their colour (0)
///   (4, e, 1)    the labels of axis e, from the maximum down to the minimum; the group publishes their colour (0),
///                and the lower (1) and the upper limit (2) of every label but the first
///   (6), (7)     the fixed and the picked curves
///
/// A label computes its value with a conversion (-1), which maps its division number d, held by the variable
/// (-1, -1), from 0 to the axis's segments onto the axis's limits; the label publishes them as its properties 0 and 1.
/// The first label, d = segments, shows the maximum and follows the trend's limits itself. A curve's conversions map a
/// point's X and Y from the axis's limits onto pixels. The limits come from the trend's published properties, which
/// follow the benchmark, so that a command that moves the axes moves the labels and the curves with them.
namespace xytrend {

/// The trend's published properties. Those of the labels' limits follow the axes' limits.
enum Published : int {
    kHorStep,
    kHorMinimum,
    kHorMaximum,
    kVerStep,
    kVerMinimum,
    kVerMaximum,
    kCommand,
    kZoomValue,
    kZoomPercent,
    kHorTickColor,
    kVerTickColor,
    kHorValueColor,
    kVerValueColor,
    kBackColor,
    kHorLabelMinimum,
    kHorLabelMaximum,
    kVerLabelMinimum,
    kVerLabelMaximum,
    kPublishedCount,
};

/// Whether the trend publishes what its members follow.
bool IsWired(const CUnit& trend);
/// Publishes the trend's properties anew, through the groups between it and the members; false if a member is missing.
bool Wire(CUnit& trend);

/// The group's published property 0 takes the colour of every tick, and sets it.
void PublishTicks(CUnit& ticks, ColorRef color);
/// The background's holder publishes the fill colour of the plotting area, while it is filled.
void PublishBackground(CUnit& holder, bool filled);

/// Gives every label of the axis the axis's format and digits and the colour, and its value: its division of the
/// axis's segments between the limits. Labels that lack the units which compute their value get them. False if the
/// trend lacks the labels or the benchmark, or isn't wired.
bool WireLabels(CUnit& trend, int axis, int total, int decimals, ColorRef color);
/// Makes the labels' limits follow the axes' limits.
void LinkLabelLimits(CUnit& trend);

/// Makes a curve's conversion map from the axis's limits, as they are now and as they follow the benchmark.
void FollowAxis(CUnitActConvert& distance, CUnit& trend, int axis);

} // namespace xytrend

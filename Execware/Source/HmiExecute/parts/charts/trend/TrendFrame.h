#pragma once

#include "HmiExecute/core/Canvas.h"

namespace kestrum {

class CRecordReader;

/// What lies around and behind the curves of a time trend: a grid or two axes, and the ticks.
struct TrendFrame
{
    bool hasGrid = false;
    int timeDivisions = 0; ///< Between two marks.
    int valueDivisions = 0;
    ColorRef gridColor = kBlack;
    ColorRef backColor = kWhite;
    ColorRef axisColor = kBlack;
    int timeMarks = 0;
    int valueMarks = 0;

    /// All but the numbers of marks.
    void Load(CRecordReader& in);

    /// The part of the box that is left for the curves.
    Rect Plot(const Rect& box) const;

    /// Where Draw may set pixels: a tick on the right edge or the bottom lies just outside the box, and the arrows'
    /// barbs reach beyond it.
    Rect Reach(const Rect& box) const;

    /// Draws all of it, or, with a grid, what lies outside the plot; gives the plot.
    Rect Draw(CCanvas& canvas, const Rect& box, bool withPlot = true) const;
};

} // namespace kestrum

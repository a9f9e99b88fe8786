#pragma once

#include "PlavEx/parts/Unit.h"

/// The divisions of a scale beside a vessel, as lines in `area`: an axis along one side, a long tick at each of
/// `divisions` + 1 places from the top to the bottom, and `subdivisions` - 1 short ones between two long ones. Counts
/// below 1 count as 1.
struct ScaleTicks
{
    Rect area;
    int divisions = 1;
    int subdivisions = 1;
    bool onRight = false;
    ColorRef color = kBlack;

    /// Appends the lines to `group`.
    void AddTo(CUnit& group) const;
    /// The settings that lines made by AddTo stand for; the divisions are those of the longest lines. Nothing if there
    /// are fewer than two of those.
    static std::optional<ScaleTicks> Read(const std::vector<const CUnit*>& lines, const Rect& area);
};

#pragma once

#include "PlavEx/display/shapes/UnitPaint.h"

#include <optional>

/// What the fill page holds: the chosen kind of fill, and the settings of every kind.
struct FillChoice
{
    /// The shape's own fill, switched on or not; the page's defaults for the other kinds.
    explicit FillChoice(const CUnitPaint& shape);

    void WriteTo(CUnitPaint& shape) const;

    /// Nothing for a shape that isn't filled.
    std::optional<FillKind> kind;
    ColorRef solid;
    int density;
    MeekFill meek;
    HatchFill hatch;
    LinearFill linear;
    CentreFill centre;

    bool operator==(const FillChoice&) const = default;
};

#pragma once

#include "Platform/Color.h"

#include <QPoint>

#include <array>

// What the user chooses for each kind of fill.

enum class FillKind : uint8_t { Solid, Dot, Meek, Hatch, Linear, Centre };

/// A colour that is lightened (up to 100, white) or darkened (down to -100, black).
struct MeekFill
{
    ColorRef color = kWhite;
    int32_t percent = 0;

    bool operator==(const MeekFill&) const = default;
};

struct HatchFill
{
    ColorRef fore = kBlack;
    ColorRef back = kWhite;
    int32_t style = 0;
    /// Where the pattern starts, from the shape's top left corner.
    QPoint origin;

    bool operator==(const HatchFill&) const = default;
};

enum class LinearMode : uint8_t { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Angle };

struct LinearFill
{
    static constexpr int kMinColors = 2;
    static constexpr int kMaxColors = 5;

    /// The fill page's own two choices, from which it made the colours. Drawing doesn't use them.
    int32_t preset = 0;
    ColorRef presetColor = kBlack;
    std::array<ColorRef, kMaxColors> colors{};
    /// Where the colours between the first and the last lie, from 0 to 1.
    std::array<float, kMaxColors - kMinColors> positions{};
    /// The colours in use.
    uint8_t count = 0;
    LinearMode mode = LinearMode::Horizontal;
    uint16_t angle = 0;

    bool operator==(const LinearFill&) const = default;
};

/// The four numbers are fractions of the shape's width and height.
struct CentreFill
{
    ColorRef centre = kBlack;
    ColorRef surround = kWhite;
    float centreX = 0;
    float centreY = 0;
    float focusX = 0;
    float focusY = 0;

    bool operator==(const CentreFill&) const = default;
};

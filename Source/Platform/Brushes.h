#pragma once

#include "Platform/Color.h"

#include <QBrush>

constexpr int kHatchStyleCount = 53;

/// An 8 x 8 pattern, which starts at the painter's brush origin. An unknown style is plain `back`.
QBrush HatchBrush(int style, ColorRef fore, ColorRef back);

/// The stored directions of a linear gradient.
enum class GradientMode { Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal };

/// A gradient that just spans `area`. The diagonal ones run from the top left or the top right to the opposite corner,
/// with the middle colour through the other two corners.
QBrush LinearGradientBrush(const QRectF& area, GradientMode mode, const QGradientStops& stops);

/// The same at an angle, in degrees clockwise from left-to-right.
QBrush LinearGradientBrush(const QRectF& area, double degrees, const QGradientStops& stops);

/// Blends from `centreColor` at `centre` to `surround` at the border of `area`. With focus scales (0 to 1) the centre
/// colour fills a copy of the area that is scaled by them around the centre.
QBrush PathGradientBrush(const QRect& area, QPointF centre, QSizeF focus, ColorRef centreColor, ColorRef surround);

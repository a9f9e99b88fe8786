#pragma once

#include "Platform/Rect.h"

#include <QPolygon>

/// The vertices of a figure are kept in millionths of the width and height of its rectangle, so that they follow it.
constexpr int kWholeExtent = 1'000'000;

QPolygon ToAbsolutePoints(const QPolygon& relative, const Rect& bounds);

/// Gives points that ToAbsolutePoints puts back on the very same pixels. An axis without extent gives 0.
QPolygon ToRelativePoints(const QPolygon& absolute, const Rect& bounds);

/// From the least x and y to the greatest.
Rect BoundsOfPoints(const QPolygon& points);

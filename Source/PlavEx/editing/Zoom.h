/*
 * Defines the zoom percentages as an ascending list that includes natural size.
 */
#pragma once

#include <array>

/// In percent.
inline constexpr int kNaturalZoom = 100;
inline constexpr std::array kZoomSteps{25, 50, 75, kNaturalZoom, 125, 150, 200, 300, 500};

#pragma once

#include "Platform/Color.h"

#include <optional>
#include <vector>

class CPanel;
class QWidget;

/// How many colours are offered at once; the rest lie behind "More...".
inline constexpr int kSwatchCount = 16;

/// The 16 standard colours, as the panel can show them.
std::vector<ColorRef> StandardColors(const CPanel& panel);

/// Lets the user pick from a palette of more than 16 colours.
std::optional<ColorRef> ChoosePaletteColor(const std::vector<ColorRef>& palette, ColorRef current, QWidget* parent);

/// Lets the user pick any colour; on a 16-bit panel it becomes the nearest that the panel can show.
std::optional<ColorRef> ChooseFreeColor(const CPanel& panel, ColorRef current, QWidget* parent);

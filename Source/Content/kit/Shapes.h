#pragma once

#include "Content/kit/Part.h"
#include "Content/kit/Style.h"
#include "PlavEx/display/text/UnitText.h"

#include <QPolygon>

namespace content {

// Filled shapes. An edge is one pixel wide and takes the shade of the fill; without one it has the fill's colour.

Part Box(const Rect& rect, const Ink& fill, const std::optional<Ink>& edge = {});
/// A corner of 0 makes a plain box.
Part RoundBox(const Rect& rect, int corner, const Ink& fill, const std::optional<Ink>& edge = {});
Part Disc(const Rect& rect, const Ink& fill, const std::optional<Ink>& edge = {});
Part Polygon(const QPolygon& vertices, const Ink& fill, const std::optional<Ink>& edge = {});

/// Draws nothing, and doesn't reach the panel; it gives a group its extent.
Part Area(const Rect& rect);

struct TextLook
{
    Ink ink = palette::kText;
    FontRecord font = Font();
    HorAlign align = HorAlign::Center;
};

// Texts on a transparent ground, in the vertical middle of their rectangle.

Part Label(const Rect& rect, const QString& text, const TextLook& look = {});
/// A decimal number. Its text link is left to the caller.
Part Digits(const Rect& rect, int digits, const TextLook& look = {});
Part Number(const Rect& rect, Part value, int digits, const TextLook& look = {});
/// The characters that `source` delivers.
Part Characters(const Rect& rect, Part source, int count, const TextLook& look = {});

} // namespace content

#pragma once

#include "Content/kit/Kit.h"

namespace content {

enum class AspectStyle { Rounded, Square, Underlined, Marked, Pill };

struct AspectLook
{
    Rect rect{0, 0, 120, 40};
    AspectStyle style = AspectStyle::Rounded;
    ColorRef color = palette::kBorder;
    ColorRef ground = palette::kPaper;

    /// Where the text goes.
    Rect TextRect() const;
};

/// The figure behind a text. It publishes "AspectColor", "GroundColor", and the text's rectangle as "TextXPos",
/// "TextYPos", "TextWidth" and "TextHeight".
Part AspectFigure(const AspectLook& look);

/// The shape that the text pages expect: the optional figure, then the content.
Part OnAspect(const AspectLook& look, Part content, bool shown = true);

/// A text that is edited like one from the toolbar.
Part EditableText(const Rect& rect, const QString& text, const TextLook& look);

} // namespace content

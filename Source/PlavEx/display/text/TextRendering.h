#pragma once

#include "Platform/FontRecord.h"
#include "Platform/Rect.h"
#include "PlavEx/display/text/ArtStyle.h"

#include <QImage>

#include <optional>

// How texts are measured and drawn. The editor's preview and the pictures for the panel both come from here, so the
// two agree pixel for pixel. Lines end at "\r\n" or "\n" and are never wrapped.

enum class HorAlign : uint8_t { Left = 0, Center = 1, Right = 2 };
enum class VerAlign : uint8_t { Top = 0, Middle = 1, Bottom = 2 };

/// The room that a text takes with its effects.
struct TextExtent
{
    QSize size{0, 0};
    QPoint origin; ///< where in that room the first line starts
};

TextExtent MeasureText(const QString& text, const FontRecord& font, const ArtStyle& style = {});

/// Where something of `size` stands in `area`. It may stick out.
Rect AlignRect(QSize size, const Rect& area, HorAlign horizontal, VerAlign vertical);

/// Draws the lines from the top of `box` downwards, each aligned in its width and, if `back` is given, on that colour.
void DrawTextLines(QPainter& painter, const Rect& box, const QString& text, const FontRecord& font, HorAlign align,
                   ColorRef fore, std::optional<ColorRef> back);

/// A one-bit picture of the measured size, in which the glyphs are white (set); null if that size is empty.
QImage RenderTextBits(const QString& text, const FontRecord& font, HorAlign align);

/// The text with its effects on `back`. An empty text gives a single pixel.
QImage RenderText(const QString& text, const FontRecord& font, const ArtStyle& style, ColorRef fore, ColorRef back);

/// A one-bit picture as large as RenderText's, white (set) where that shows its background.
QImage RenderTextMask(const QString& text, const FontRecord& font, const ArtStyle& style);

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

/// The piece of a text of `size`, aligned in `area`, that is rendered, counted from the text's top left corner: what
/// lies within `area`, and no larger than what of `area` lies within `screen`; aligned in `area`, it stands where it
/// stood in the whole text. Sizes from files may be out of all proportion to a panel.
Rect ShownPiece(QSize size, const Rect& area, HorAlign horizontal, VerAlign vertical, const Rect& screen);

/// Draws the lines from the top of `box` downwards, each aligned in its width and, if `back` is given, on that colour.
void DrawTextLines(QPainter& painter, const Rect& box, const QString& text, const FontRecord& font, HorAlign align,
                   ColorRef fore, std::optional<ColorRef> back);

/// A one-bit picture of the measured size, or of `piece` of it, in which the glyphs are white (set); null if the text's
/// size is empty. An empty piece gives a single pixel.
QImage RenderTextBits(const QString& text, const FontRecord& font, HorAlign align,
                      const std::optional<Rect>& piece = std::nullopt);

/// The text with its effects on `back`, or `piece` of that. An empty text or piece gives a single pixel.
QImage RenderText(const QString& text, const FontRecord& font, const ArtStyle& style, ColorRef fore, ColorRef back,
                  const std::optional<Rect>& piece = std::nullopt);

/// A one-bit picture as large as RenderText's, white (set) where that shows its background.
QImage RenderTextMask(const QString& text, const FontRecord& font, const ArtStyle& style,
                      const std::optional<Rect>& piece = std::nullopt);

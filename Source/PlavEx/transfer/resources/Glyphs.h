#pragma once

#include "PlavEx/transfer/resources/FontKind.h"

#include <QFontMetrics>
#include <QImage>
#include <QStringList>

#include <memory>

struct FontRecord;
class QPainter;

/// The characters of a download font, in the order of its glyphs; none for an unknown kind. NUL is an empty text.
QStringList GetCharacters(FontKind kind);

/// Measures and draws single characters as the panel shows them.
class CGlyphRenderer
{
public:
    explicit CGlyphRenderer(const FontRecord& font);
    ~CGlyphRenderer();
    Q_DISABLE_COPY_MOVE(CGlyphRenderer)

    int GetHeight() const { return m_metrics.height(); }
    int GetWidth(const QString& character) const;
    /// White on black, as wide as the character's width; a null image for a character without width. The picture
    /// is the renderer's own canvas, and holds the next glyph once that is drawn.
    QImage RenderGlyph(const QString& character, int width);

private:
    QFont m_font;
    QFontMetrics m_metrics;
    /// Every glyph is drawn at the left of one canvas, as wide as the widest so far, by one painter: a font of
    /// thousands of glyphs would otherwise spend most of its time making surfaces and painters and finding the font
    /// for each.
    QImage m_canvas;
    std::unique_ptr<QPainter> m_painter;
};

#pragma once

#include "PlavEx/transfer/resources/FontKind.h"

#include <QFontMetrics>
#include <QImage>
#include <QRawFont>
#include <QStringList>

#include <memory>
#include <vector>

struct FontRecord;
class QPainter;

/// The characters of a download font, in the order of its glyphs; none for an unknown kind. NUL is an empty text.
QStringList GetCharacters(FontKind kind);

/// Keeps every installed font family open while it lives, in the size and style of a font. For a script that a text
/// needs and none of the fonts at hand shapes, Qt asks every family in that size and style, opening its file and
/// closing it again after unless it is open already, once for each such script: the characters of all scripts meet a
/// dozen of them.
class COpenFontFamilies
{
public:
    explicit COpenFontFamilies(const QFont& like);

private:
    std::vector<QRawFont> m_fonts;
};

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

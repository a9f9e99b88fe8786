#pragma once

#include "PlavEx/transfer/resources/FontKind.h"

#include <QFontMetrics>
#include <QStringList>

struct FontRecord;
class QImage;

/// The characters of a download font, in the order of its glyphs; none for an unknown kind. NUL is an empty text.
QStringList GetCharacters(FontKind kind);

/// Measures and draws single characters as the panel shows them.
class CGlyphRenderer
{
public:
    explicit CGlyphRenderer(const FontRecord& font);

    int GetHeight() const { return m_metrics.height(); }
    int GetWidth(const QString& character) const;
    /// White on black; a null image for a character without width.
    QImage RenderGlyph(const QString& character) const;

private:
    QFont m_font;
    QFontMetrics m_metrics;
};

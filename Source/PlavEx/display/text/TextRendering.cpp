/*
 * Measures text and renders it as pictures, either plain or with shadow, outline and fill.
 * MeasureText gives the size of the whole picture, ShownPiece picks the part of it that is
 * visible, and the render functions paint just that piece by shifting the whole picture on a
 * smaller canvas. Plain text goes through DrawTextLines, art text through CArtGlyphs, which uses
 * coordinates of its own that may be negative; the origin in TextExtent moves them onto the
 * picture.
 */
#include "PlavEx/display/text/TextRendering.h"

#include "Platform/Brushes.h"
#include "Platform/Raster.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

/// Styles come from files; beyond this an effect would only cost time and memory.
constexpr int kLargestArtEffect = 512;

QStringList TextLinesOf(QString text)
{
    // An empty text still gives one empty line, so the list has a last element.
    return text.replace(u"\r\n"_qs, u"\n"_qs).split(u'\n');
}

/// A canvas for `piece` of a picture of `size`, or for all of it; null if that is too large for a picture.
QImage CanvasFor(QSize size, const std::optional<Rect>& piece, ColorRef color)
{
    return FilledImage(piece ? piece->Size() : size, color);
}

/// Where the whole picture starts on the canvas of CanvasFor.
QPoint CanvasOrigin(const std::optional<Rect>& piece)
{
    // A piece that starts at (30, 10) gives (-30, -10), which puts its first pixel at the canvas
    // corner.
    return piece ? -piece->TopLeft() : QPoint();
}

QImage BlackAndWhiteBits(const QImage& picture)
{
    // The order of the colour table fixes the bits: 0 is black and 1 is white.
    return picture.convertToFormat(QImage::Format_Mono, {ToQRgb(kBlack), ToQRgb(kWhite)});
}

QSize PlainTextSize(const QString& text, const QFont& font)
{
    QStringList lines = TextLinesOf(text);
    // A line break at the very end adds no height, but empty lines before it do, and each of them
    // counts as wide as an "A".
    if (lines.last().isEmpty())
        lines.removeLast();
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line.isEmpty() ? u"A"_qs : line));
    return {width, int(lines.size()) * metrics.height()};
}

/// Where the copies that make up the shadow lie, the farthest first.
std::vector<QPoint> ShadowCopies(const ArtStyle& style)
{
    if (!style.shadow)
        return {};
    const int distance = std::clamp(style.shadowDistance, -kLargestArtEffect, kLargestArtEffect);
    std::vector<QPoint> copies;
    switch (style.shadowKind) {
    case ArtShadow::Offset: copies.push_back(ShadowOffset(style.shadowAngle, distance)); break;
    case ArtShadow::Extruded:
        // Distance 3 gives copies at 3, 2 and 1; zero or a negative distance gives none.
        for (int step = distance; step > 0; --step)
            copies.push_back(ShadowOffset(style.shadowAngle, step));
        break;
    // These two kinds are a fixed one-pixel shift and ignore angle and distance.
    case ArtShadow::Embossed: copies.emplace_back(1, 1); break;
    case ArtShadow::Engraved: copies.emplace_back(-1, -1); break;
    case ArtShadow::None: break;
    }
    return copies;
}

/// The glyphs of an art text, with the first line's cell starting at (0, 0).
class CArtGlyphs
{
public:
    CArtGlyphs(const QString& text, const FontRecord& font, const ArtStyle& style)
        : m_text(text), m_font(font.ToQFont()), m_style(style)
    {
        ForEachLine([this](QPoint baseline, const QString& line) { m_path.addText(baseline, m_font, line); });
        // With the default odd-even rule, places where glyphs overlap would become holes.
        m_path.setFillRule(Qt::WindingFill);
    }

    QRect Bounds() const
    {
        const QRect ink = m_path.boundingRect().toAlignedRect();
        // Glyphs can reach beyond their cells, as slanted ones do, so the union of cells and ink
        // is taken.
        const QRect plain = QRect(QPoint(), PlainTextSize(m_text, m_font)) | ink;
        QRect bounds = plain;
        for (const QPoint offset : ShadowCopies(m_style))
            bounds |= plain.translated(offset);
        if (m_style.outline) {
            // The pen is centred on the contour, so half its width lies outside, rounded up: width
            // 3 reaches 2 pixels.
            const int reach = (OutlineWidth() + 1) / 2;
            bounds |= ink.adjusted(-reach, -reach, reach, reach);
        }
        return bounds;
    }

    void Fill(QPainter& painter, const QBrush& brush, QPoint offset = {}) const
    {
        // The outline is stroked along the path, so the filling has to use the same path to meet
        // it exactly.
        if (m_style.outline) {
            painter.fillPath(m_path.translated(offset), brush);
            return;
        }
        // Without an outline to match, the font's hinted glyphs are much cleaner than its filled paths. The layer
        // covers only what lands on the canvas.
        const QRect canvas(QPoint(), QSize(painter.device()->width(), painter.device()->height()));
        // The canvas is mapped back into glyph coordinates, because the painter is already shifted
        // by the origin and the piece. Bounds includes the shadow copies, so it holds for any of
        // their offsets.
        const QRect bounds = Bounds() & painter.worldTransform().inverted().mapRect(canvas);
        if (bounds.isEmpty())
            return;
        QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter stencil(&layer);
        // The layer keeps glyph coordinates, so a gradient or hatch lies the same way as it would
        // on the painter.
        stencil.translate(-bounds.topLeft());
        stencil.setFont(m_font);
        ForEachLine([&](QPoint baseline, const QString& line) { stencil.drawText(baseline + offset, line); });
        // From here on, painting replaces colour but keeps the glyphs' alpha, so the brush shows
        // only where there is text.
        stencil.setCompositionMode(QPainter::CompositionMode_SourceIn);
        stencil.fillRect(bounds, brush);
        stencil.end();
        painter.drawImage(bounds.topLeft(), layer);
    }

    void Outline(QPainter& painter) const
    {
        painter.strokePath(
            m_path, QPen(ToQColor(m_style.outlineColor), OutlineWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }

private:
    // At least 1, since Qt takes a pen of width 0 as a hairline that doesn't scale.
    int OutlineWidth() const { return std::clamp(m_style.outlineWidth, 1, kLargestArtEffect); }

    template <class Visit>
    void ForEachLine(Visit visit) const
    {
        const QFontMetrics metrics(m_font);
        // The baseline lies one ascent below the cell's top, and the step of one line height
        // matches PlainTextSize.
        QPoint baseline(0, metrics.ascent());
        for (const QString& line : TextLinesOf(m_text)) {
            visit(baseline, line);
            baseline.ry() += metrics.height();
        }
    }

    QString m_text;
    QFont m_font;
    ArtStyle m_style;
    QPainterPath m_path;
};

QBrush ArtFillBrush(const ArtStyle& style, ColorRef fore, QSize size)
{
    switch (style.fillType) {
    case ArtFill::Solid: return ToQColor(fore);
    case ArtFill::Hatch: return HatchBrush(style.hatchStyle, style.hatchForeColor, style.hatchBackColor);
    case ArtFill::Gradient: {
        // A stop on top of another one would replace it.
        constexpr float kMargin = 0.001F;
        QLinearGradient gradient(0, 0, size.width(), size.height());
        gradient.setColorAt(0, ToQColor(style.gradientColors[0]));
        // A middle of 0 becomes 0.001 and one of 1 becomes 0.999, so all three colours stay in the
        // gradient.
        gradient.setColorAt(qBound(kMargin, style.gradientMiddle, 1 - kMargin), ToQColor(style.gradientColors[1]));
        gradient.setColorAt(1, ToQColor(style.gradientColors[2]));
        return gradient;
    }
    case ArtFill::None: break;
    }
    return Qt::NoBrush;
}

} // namespace

TextExtent MeasureText(const QString& text, const FontRecord& font, const ArtStyle& style)
{
    TextExtent extent;
    if (text.isEmpty())
        return extent;
    if (style.HasEffect()) {
        const QRect bounds = CArtGlyphs(text, font, style).Bounds();
        // Bounds that start at (-3, -2) give the origin (3, 2), the shift that brings everything
        // into the picture.
        extent = {bounds.size(), -bounds.topLeft()};
    } else {
        extent.size = PlainTextSize(text, font.ToQFont());
    }
    // Slanted letters lean out of their advance width, so a fifth is added: 100 becomes 120.
    if (font.italic)
        extent.size.rwidth() += extent.size.width() / 5;
    return extent;
}

Rect AlignRect(QSize size, const Rect& area, HorAlign horizontal, VerAlign vertical)
{
    QPoint at = area.TopLeft();
    if (horizontal == HorAlign::Center)
        at.setX(Rect::Sum(area.left, Rect::Difference(area.Width(), size.width() - 1) / 2));
    else if (horizontal == HorAlign::Right)
        at.setX(Rect::Difference(area.right, size.width()));
    if (vertical == VerAlign::Middle)
        at.setY(Rect::Sum(area.top, Rect::Difference(area.Height(), size.height() - 1) / 2));
    else if (vertical == VerAlign::Bottom)
        at.setY(Rect::Difference(area.bottom, size.height()));
    return Rect::FromSize(at, size);
}

Rect ShownPiece(QSize size, const Rect& area, HorAlign horizontal, VerAlign vertical, const Rect& screen)
{
    // The picture is aligned in the part as the whole text would be, so the piece is taken from where it lands.
    const Rect box = area.Normalized();
    const Rect placed = AlignRect(size, box, horizontal, vertical);
    // The piece is no larger than the picture's overlap with the part, nor than the part's overlap
    // with the screen.
    const QSize kept = placed.Intersected(box).Size().boundedTo(box.Intersected(screen).Size());
    if (kept.isEmpty())
        return {};
    // For a picture 200 wide, right-aligned in a part from 0 to 100 on a screen 80 wide, `placed`
    // runs from -100 to 100 and `shown` from 20 to 100, so the piece is 120 to 200 of the picture.
    const Rect shown = AlignRect(kept, box, horizontal, vertical).Intersected(placed);
    return shown.Translated(Rect::Difference(0, placed.left), Rect::Difference(0, placed.top));
}

void DrawTextLines(QPainter& painter, const Rect& box, const QString& text, const FontRecord& font, HorAlign align,
                   ColorRef fore, std::optional<ColorRef> back)
{
    const QFont face = font.ToQFont();
    const QFontMetrics metrics(face);
    painter.save();
    painter.setFont(face);
    painter.setPen(ToQColor(fore));
    painter.setBackgroundMode(Qt::TransparentMode);
    // Intersecting keeps a clip that the caller has already set; restore() brings it back.
    painter.setClipRect(box.ToQRect(), Qt::IntersectClip);
    // The panel paints the whole of a text's picture, not just the cells of its lines.
    if (back)
        painter.fillRect(box.ToQRect(), ToQColor(*back));
    Rect rest = box;
    for (const QString& line : TextLinesOf(text)) {
        const Rect cell = AlignRect({metrics.horizontalAdvance(line), metrics.height()}, rest, align, VerAlign::Top);
        painter.drawText(cell.left, Rect::Sum(cell.top, metrics.ascent()), line);
        // The next line is aligned in what is left below this one.
        rest.top = cell.bottom;
    }
    painter.restore();
}

QImage RenderTextBits(const QString& text, const FontRecord& font, HorAlign align, const std::optional<Rect>& piece)
{
    const QSize size = MeasureText(text, font).size;
    // A text without size gives a null picture, as does a canvas that can't be made, whereas an
    // empty piece gives a single black pixel.
    if (size.isEmpty())
        return {};
    if (piece && piece->IsEmpty())
        return BlackAndWhiteBits(FilledImage({1, 1}, kBlack));
    QImage canvas = CanvasFor(size, piece, kBlack);
    if (canvas.isNull())
        return {};
    QPainter painter(&canvas);
    const Rect whole = Rect::FromSize(CanvasOrigin(piece), size);
    // White on black makes the set bits the text.
    DrawTextLines(painter, whole, text, font, align, kWhite, std::nullopt);
    painter.end();
    return BlackAndWhiteBits(canvas);
}

QImage RenderText(const QString& text, const FontRecord& font, const ArtStyle& style, ColorRef fore, ColorRef back,
                  const std::optional<Rect>& piece)
{
    const TextExtent extent = MeasureText(text, font, style);
    QImage canvas =
        extent.size.isEmpty() || (piece && piece->IsEmpty()) ? QImage() : CanvasFor(extent.size, piece, back);
    // Callers get one pixel of background where there is nothing to show or the canvas can't be
    // made.
    if (canvas.isNull())
        return FilledImage({1, 1}, back);

    QPainter painter(&canvas);
    const QPoint origin = CanvasOrigin(piece);
    if (style.HasEffect()) {
        const CArtGlyphs glyphs(text, font, style);
        painter.translate(origin + extent.origin);
        // The order is shadow, outline, fill: the fill covers the inner half of the outline's
        // stroke, and both cover the shadow.
        for (const QPoint offset : ShadowCopies(style))
            glyphs.Fill(painter, ToQColor(style.shadowColor), offset);
        if (style.outline)
            glyphs.Outline(painter);
        // A fill type of None gives no brush, so nothing is painted even with the fill switched
        // on.
        if (const QBrush brush = ArtFillBrush(style, fore, extent.size); style.fillOn && brush != Qt::NoBrush)
            glyphs.Fill(painter, brush);
    } else {
        DrawTextLines(painter, Rect::FromSize(origin, extent.size), text, font, HorAlign::Center, fore, std::nullopt);
    }
    painter.end();
    return canvas;
}

QImage RenderTextMask(const QString& text, const FontRecord& font, const ArtStyle& style,
                      const std::optional<Rect>& piece)
{
    ArtStyle black = style;
    // With each effect in black on white, hatches and gradients become solid shapes. The text ends
    // up as cleared bits, the reverse of RenderTextBits.
    for (ColorRef* color : black.Colors())
        *color = kBlack;
    return BlackAndWhiteBits(RenderText(text, font, black, kBlack, kWhite, piece));
}

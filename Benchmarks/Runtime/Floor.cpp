/*
 * Draws a screen's pixels with plain painter calls, as the yardstick for a timed pass, and checks
 * that both pictures agree. Fill and Text draw on a canvas and pass their area to Note, which
 * keeps, for each band of rows, the span of columns touched. Publish copies just those spans to
 * the shown picture, so whatever is drawn without a Note stays out of it.
 */
#include "Floor.h"

#include "HmiExecute/core/HmiFont.h"

#include <cstring>

namespace kestrum {

CFloorGlyphs::CFloorGlyphs(const CHmiFont& font, ColorRef ink, ColorRef paper) : m_height(font.Height())
{
    for (int character = 0; character < 256; ++character) {
        const MonoBits bits = font.GetCharBitmap(static_cast<uint8_t>(character));
        // A character without a bitmap keeps its null image, whose width is 0, so Width and Text
        // pass over it.
        if (bits.width <= 0 || bits.height <= 0)
            continue;
        CCanvas glyph({bits.width, bits.height});
        glyph.DrawMono({}, bits, ink, paper);
        m_glyphs[character] = glyph.Image().copy();
    }
}

int CFloorGlyphs::Width(std::string_view text) const
{
    int width = 0;
    for (const char character : text)
        width += (*this)[character].width();
    return width;
}

// The rows per band are rounded up so that every row falls within the 64 bits of m_bands: 600 rows
// give bands of 10 and 60 bands, where 9 would need 67.
CFloor::CFloor(QSize size, ColorRef background)
    : m_canvas(PageAlignedImage(size)), m_shown(PageAlignedImage(size)),
      m_bandRows((size.height() + kBands - 1) / kBands)
{
    m_canvas.fill(ToQRgb(background));
    m_shown.fill(ToQRgb(background));
    m_painter.begin(&m_canvas);
}

void CFloor::Note(const Rect& area)
{
    const Rect drawn = area.Intersected(Rect::FromQRect(m_canvas.rect()));
    if (drawn.IsEmpty())
        return;
    // The bottom is exclusive: with 8 rows to a band, rows 10 to 20 mark bands 1 and 2.
    for (int band = drawn.top / m_bandRows; band <= (drawn.bottom - 1) / m_bandRows; ++band) {
        auto& [left, right] = m_columns[band];
        // Publish clears the bits but not the columns, so a span counts only while its bit is set.
        const bool wasDrawn = m_bands >> band & 1;
        left = wasDrawn ? std::min(left, drawn.left) : drawn.left;
        right = wasDrawn ? std::max(right, drawn.right) : drawn.right;
        m_bands |= uint64_t{1} << band;
    }
}

void CFloor::Fill(const Rect& box, ColorRef color)
{
    m_painter.fillRect(box.ToQRect(), ToQColor(color));
    Note(box);
}

void CFloor::Text(QPoint at, std::string_view text, const CFloorGlyphs& glyphs)
{
    const int left = at.x();
    for (const char character : text) {
        const QImage& glyph = glyphs[character];
        m_painter.drawImage(at, glyph);
        at.rx() += glyph.width();
    }
    Note({left, at.y(), at.x(), at.y() + glyphs.Height()});
}

void CFloor::Publish()
{
    const int width = m_canvas.width();
    // Shifting the bits out ends the loop after the last marked band and leaves m_bands at 0 for
    // the next round.
    for (int band = 0; m_bands; ++band, m_bands >>= 1) {
        if (!(m_bands & 1))
            continue;
        const auto [left, right] = m_columns[band];
        for (int row = band * m_bandRows; row < std::min((band + 1) * m_bandRows, m_canvas.height()); ++row) {
            std::memcpy(reinterpret_cast<QRgb*>(m_shown.scanLine(row)) + left,
                        reinterpret_cast<const QRgb*>(m_canvas.constScanLine(row)) + left,
                        size_t(std::min(right, width) - left) * sizeof(QRgb));
        }
    }
}

QPoint AlignedIn(const Rect& box, QSize text, int horizontal, int vertical)
{
    const auto start = [](int alignment, int from, int to, int length) {
        // The shift rounds down even when the text is wider than its box: 13 pixels in 0 to 10
        // start at -2, where a division would give -1.
        return alignment == 1 ? (from + to - length) >> 1 : alignment == 2 ? to - length : from;
    };
    return {start(horizontal, box.left, box.right, text.width()), start(vertical, box.top, box.bottom, text.height())};
}

std::optional<std::string> PictureDifference(const QImage& pass, const QImage& floor)
{
    if (pass.size() != floor.size())
        return "the floor's picture isn't the size of the pass's";
    int count = 0;
    QPoint first;
    for (int y = 0; y < pass.height(); ++y) {
        const auto* passRow = reinterpret_cast<const QRgb*>(pass.constScanLine(y));
        const auto* floorRow = reinterpret_cast<const QRgb*>(floor.constScanLine(y));
        if (std::memcmp(passRow, floorRow, size_t(pass.width()) * sizeof(QRgb)) == 0)
            continue;
        for (int x = 0; x < pass.width(); ++x) {
            // The mask leaves out the top byte, so rows that differ only in alpha count no pixels.
            if ((passRow[x] ^ floorRow[x]) & 0xFFFFFF && count++ == 0)
                first = {x, y};
        }
    }
    if (count == 0)
        return std::nullopt;
    return QString("the floor's picture differs from the pass's in %1 pixels, the first at (%2, %3): #%4 in the "
                   "pass's, #%5 in the floor's")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(pass.pixel(first) & 0xFFFFFF, 6, 16, QChar('0'))
        .arg(floor.pixel(first) & 0xFFFFFF, 6, 16, QChar('0'))
        .toStdString();
}

void CheckPixels(figures::CPairs& pairs, const CRig& rig, const QImage& floor)
{
    if (std::optional<std::string> difference = PictureDifference(rig.Picture(), floor))
        pairs.Fail(*difference);
}

} // namespace kestrum

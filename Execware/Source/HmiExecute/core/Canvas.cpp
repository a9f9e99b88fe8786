#include "HmiExecute/core/Canvas.h"

#include <array>
#include <cstring>

namespace kestrum {

namespace {

/// For each value of a byte, the eight pixels with all bits set where the bit is.
using Quad = uint32_t __attribute__((vector_size(16)));
constexpr auto kByteMasks = [] {
    std::array<std::array<uint32_t, 8>, 256> masks{};
    for (int bits = 0; bits < 256; ++bits) {
        for (int pixel = 0; pixel < 8; ++pixel)
            masks[bits][pixel] = bits & 0x80 >> pixel ? ~0U : 0U;
    }
    return masks;
}();

inline bool BitAt(const uint8_t* row, int x)
{
    return row[x >> 3] & 0x80 >> (x & 7);
}

/// Glyphs are most of a pass, so the eight pixels of a byte are set at a time, without a branch.
template <bool kOpaque>
inline void BlitMonoRow(QRgb* out, const uint8_t* row, int from, int to, QRgb ink, QRgb paper)
{
    const auto single = [&](int x) { out[x - from] = BitAt(row, x) ? ink : kOpaque ? paper : out[x - from]; };
    int x = from;
    for (; x < to && x % 8 != 0; ++x)
        single(x);
    for (; x + 8 <= to; x += 8) {
        const uint32_t* masks = kByteMasks[row[x >> 3]].data();
        for (int half = 0; half < 8; half += 4) {
            Quad mask;
            Quad pixels = Quad{} + paper;
            std::memcpy(&mask, masks + half, sizeof mask);
            if constexpr (!kOpaque)
                std::memcpy(&pixels, out + (x - from + half), sizeof pixels);
            pixels ^= (pixels ^ ink) & mask;
            std::memcpy(out + (x - from + half), &pixels, sizeof pixels);
        }
    }
    for (; x < to; ++x)
        single(x);
}

} // namespace

CCanvas::CCanvas() : CCanvas(QSize(1, 1))
{
    m_isNull = true;
    m_clip = {};
}

CCanvas::CCanvas(QSize size) : m_image(size.expandedTo({1, 1}), QImage::Format_RGB32)
{
    if (m_image.isNull())
        throw std::bad_alloc();
    m_image.fill(Qt::black);
    m_pixels = reinterpret_cast<QRgb*>(m_image.bits());
    m_width = m_image.width();
    SetPage(Rect::FromSize({}, size));
}

void CCanvas::SetPage(const Rect& area)
{
    m_origin = area.TopLeft();
    m_clip = m_isNull ? Rect{} : area.Intersected(Rect::FromQRect(m_image.rect()));
}

void CCanvas::TrackChanges(const void* base)
{
    m_changes = {base, (m_image.height() + Changes::kBands - 1) / Changes::kBands, 0, {}, m_clip};
}

Rect CCanvas::Changes::Drawn(int band) const
{
    if (!(bands >> band & 1))
        return {};
    return {columns[band].first, band * bandRows, columns[band].second, (band + 1) * bandRows};
}

void CCanvas::Fill(const Rect& rect, ColorRef color)
{
    const Rect area = Visible(rect);
    if (area.IsEmpty())
        return;
    Touch(area);
    QRgb* first = Row(area.top) + area.left;
    std::fill_n(first, area.Width(), ToQRgb(color));
    for (int y = area.top + 1; y < area.bottom; ++y)
        std::memcpy(Row(y) + area.left, first, area.Width() * sizeof(QRgb));
}

void CCanvas::DrawMono(QPoint at, const MonoBits& bits, ColorRef ink, std::optional<ColorRef> paper)
{
    if (bits.width <= 0 || bits.height <= 0)
        return;
    const size_t stride = (static_cast<size_t>(bits.width) + 7) / 8;
    const int rows = stride * bits.height <= bits.bytes.size() ? bits.height : int(bits.bytes.size() / stride);
    const Rect area = Visible(Rect::FromSize(at, {bits.width, rows}));
    if (area.IsEmpty())
        return;
    Touch(area);

    const int from = area.left - Rect::Sum(at.x(), m_origin.x());
    const int to = from + area.Width();
    const uint8_t* row = bits.bytes.data() + (area.top - Rect::Sum(at.y(), m_origin.y())) * stride;
    const QRgb set = ToQRgb(ink);
    const QRgb clear = ToQRgb(paper.value_or(kBlack));
    const ptrdiff_t step = m_width;
    QRgb* out = Row(area.top) + area.left;
    for (int y = area.top; y < area.bottom; ++y, row += stride, out += step) {
        if (paper)
            BlitMonoRow<true>(out, row, from, to, set, clear);
        else
            BlitMonoRow<false>(out, row, from, to, set, clear);
    }
}

void CCanvas::DrawImage(QPoint at, const QImage& image, std::span<const uint8_t> mask)
{
    const Rect area = Visible(Rect::FromSize(at, image.size()));
    if (area.IsEmpty())
        return;
    Touch(area);
    const int left = area.left - Rect::Sum(at.x(), m_origin.x());
    const int top = area.top - Rect::Sum(at.y(), m_origin.y());
    const size_t stride = (image.width() + 7) / 8;
    for (int y = 0; y < area.Height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(top + y)) + left;
        QRgb* out = Row(area.top + y) + area.left;
        const size_t maskRow = (top + y) * stride;
        if (maskRow + stride > mask.size()) {
            std::memcpy(out, in, area.Width() * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < area.Width(); ++x) {
            if (!BitAt(mask.data() + maskRow, left + x))
                out[x] = in[x];
        }
    }
}

QPainter& CCanvas::Painter()
{
    // What the painter draws isn't known, but it is clipped to the page.
    return Painter(m_clip.Translated(-m_origin));
}

QPainter& CCanvas::Painter(const Rect& reach)
{
    if (const Rect area = Visible(reach); !area.IsEmpty())
        Touch(area);
    if (!m_painter.isActive())
        m_painter.begin(&m_image);
    if (m_painterPage != std::pair(m_origin, m_clip)) {
        m_painterPage = {m_origin, m_clip};
        m_painter.resetTransform();
        m_painter.setClipRect(m_clip.ToQRect());
        m_painter.translate(m_origin);
    }
    return m_painter;
}

} // namespace kestrum

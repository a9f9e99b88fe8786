/*
 * Draws fills, one-bit glyphs, pictures and QPainter output into one pixel buffer and tracks what
 * each pass changes. A drawing call moves its rectangle from page to image coordinates, clips it,
 * and calls Touch before a pixel is set; Touch drops the kept areas below it and notes the bands
 * and columns. From those notes StartPass puts the background back just where the last pass drew.
 * Within a pass a part asks StillShows, draws if the answer is no, then calls Keep;
 * FinishBackground ends that phase.
 */
#include "HmiExecute/core/Canvas.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kestrum {

namespace {

/// For each value of a byte, the eight pixels with all bits set where the bit is.
using Quad = uint32_t __attribute__((vector_size(16)));
// Bit 0x80 is the leftmost pixel: for 0xA0, pixels 0 and 2 are all ones and the other six zero.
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

/// Up to eight pixels from the masks of their byte on: ink where the mask is set, paper (or what lies under it)
/// elsewhere, four at a time where there are four.
template <bool kOpaque>
inline void BlitMasked(QRgb* out, const uint32_t* masks, int count, QRgb ink, QRgb paper)
{
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        Quad mask;
        Quad pixels = Quad{} + paper;
        // Copied with memcpy, since masks entered at a skipped bit need not lie on the 16-byte
        // boundary that Quad demands.
        std::memcpy(&mask, masks + x, sizeof mask);
        if constexpr (!kOpaque)
            std::memcpy(&pixels, out + x, sizeof pixels);
        // Chooses without a branch: a mask of all ones gives ink, a zero mask gives back the pixel
        // as it was.
        pixels ^= (pixels ^ ink) & mask;
        std::memcpy(out + x, &pixels, sizeof pixels);
    }
    for (; x < count; ++x) {
        const QRgb under = kOpaque ? paper : out[x];
        out[x] = under ^ ((under ^ ink) & masks[x]);
    }
}

/// Glyphs are most of a pass, so the pixels of a byte are set at a time, without a branch. `out` is where the
/// pixel of bit `from` goes.
template <bool kOpaque>
inline void BlitMonoRow(QRgb* out, const uint8_t* row, int from, int to, QRgb ink, QRgb paper)
{
    // Bits 3 to 21, for instance, go as 5 pixels of the first byte, 8 of the second and 5 of the
    // third.
    const uint8_t* byte = row + (from >> 3);
    int left = to - from;
    if (const int skipped = from & 7) {
        const int count = std::min(8 - skipped, left);
        BlitMasked<kOpaque>(out, kByteMasks[*byte++].data() + skipped, count, ink, paper);
        out += count;
        left -= count;
    }
    for (; left >= 8; left -= 8, out += 8)
        BlitMasked<kOpaque>(out, kByteMasks[*byte++].data(), 8, ink, paper);
    // After a run that ends on a byte's edge, `byte` points behind the row and mustn't be read.
    if (left > 0)
        BlitMasked<kOpaque>(out, kByteMasks[*byte].data(), left, ink, paper);
}

template <bool kOpaque>
void BlitMonoRows(QRgb* out, ptrdiff_t step, const uint8_t* row, size_t stride, int rows, int from, int to, QRgb ink,
                  QRgb paper)
{
    for (; rows > 0; --rows, row += stride, out += step)
        BlitMonoRow<kOpaque>(out, row, from, to, ink, paper);
}

/// Whole rows of a glyph of that width: with the width known, a row is as many steps as it has bytes, without a loop.
template <bool kOpaque, int kWidth>
void BlitWholeRows(QRgb* out, ptrdiff_t step, const uint8_t* row, size_t stride, int rows, QRgb ink, QRgb paper)
{
    for (; rows > 0; --rows, row += stride, out += step) {
        for (int byte = 0; byte < kWidth / 8; ++byte)
            BlitMasked<kOpaque>(out + byte * 8, kByteMasks[row[byte]].data(), 8, ink, paper);
        if constexpr (kWidth % 8 != 0)
            BlitMasked<kOpaque>(out + kWidth / 8 * 8, kByteMasks[row[kWidth / 8]].data(), kWidth % 8, ink, paper);
    }
}

using WholeRows = void (*)(QRgb*, ptrdiff_t, const uint8_t*, size_t, int, QRgb, QRgb);
/// The glyphs of most fonts are at most this wide.
constexpr int kWidestKnownGlyph = 32;

template <bool kOpaque, int... kWidths>
constexpr std::array<WholeRows, sizeof...(kWidths)> WholeRowsOfWidths(std::integer_sequence<int, kWidths...>)
{
    // Entry i draws width i + 1, so callers index with the width less one.
    return {&BlitWholeRows<kOpaque, kWidths + 1>...};
}
/// For each width from 1 on.
constexpr auto kOpaqueRows = WholeRowsOfWidths<true>(std::make_integer_sequence<int, kWidestKnownGlyph>());
constexpr auto kClearRows = WholeRowsOfWidths<false>(std::make_integer_sequence<int, kWidestKnownGlyph>());

/// The parts of the areas that lie outside the hole.
std::vector<Rect> Without(const std::vector<Rect>& areas, const Rect& hole)
{
    std::vector<Rect> outside;
    for (const Rect& area : areas) {
        const Rect common = area.Intersected(hole);
        if (common.IsEmpty()) {
            outside.push_back(area);
            continue;
        }
        // Above and below take the area's full width, left and right just the rows of the common
        // part, so the pieces don't overlap. An area 0,0 to 10,10 with a hole 2,3 to 5,6 leaves 30
        // + 40 + 6 + 15 = 91 pixels, which is 100 less the hole's 9.
        for (const Rect& piece : {Rect{area.left, area.top, area.right, common.top},
                                  Rect{area.left, common.bottom, area.right, area.bottom},
                                  Rect{area.left, common.top, common.left, common.bottom},
                                  Rect{common.right, common.top, area.right, common.bottom}}) {
            if (!piece.IsEmpty())
                outside.push_back(piece);
        }
    }
    return outside;
}

} // namespace

QImage PageAlignedImage(QSize size)
{
    constexpr size_t kPage = 4096;
    const qsizetype rowBytes = qsizetype(size.width()) * qsizetype(sizeof(QRgb));
    const size_t bytes = size_t(std::max<qsizetype>(rowBytes * size.height(), 1));
    // The size is rounded up to whole pages, as aligned_alloc wants a multiple of the alignment:
    // 100 by 50 pixels are 20000 bytes and get 20480.
    void* pixels = std::aligned_alloc(kPage, (bytes + kPage - 1) / kPage * kPage);
    if (!pixels)
        return {};
    QImage image(static_cast<uchar*>(pixels), size.width(), size.height(), rowBytes, QImage::Format_RGB32, std::free,
                 pixels);
    // A null image hasn't taken over the block, so its cleanup function won't free it.
    if (image.isNull()) {
        std::free(pixels);
        return {};
    }
    image.fill(Qt::black);
    return image;
}

CCanvas::CCanvas() : CCanvas(QSize(1, 1))
{
    // The empty clip makes Visible empty for every rectangle, so drawing calls return early; the
    // flag makes SetPage keep it empty.
    m_isNull = true;
    m_clip = {};
}

CCanvas::CCanvas(QSize size) : m_image(PageAlignedImage(size.expandedTo({1, 1})))
{
    if (m_image.isNull())
        throw std::bad_alloc();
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
    if (base != m_changes.base)
        m_kept.clear();
    // The rows per band are rounded up so that the last row's band is at most 63, which the shifts
    // of `bands` need: 480 rows give 8 per band, and row 479 falls in band 59.
    m_changes = {base, (m_image.height() + Changes::kBands - 1) / Changes::kBands, 0, {}, m_clip};
}

void CCanvas::StartPass(const void* base, Background background)
{
    // Comes before the new background and the pass count are set, because an unfinished last pass
    // must be cleaned up with its own.
    FinishBackground();
    m_background = std::move(background);
    if (!base || base != m_changes.base || m_changes.page != m_clip) {
        m_kept.clear();
        PutBackground(m_clip);
    } else {
        std::vector<Rect> drawn;
        for (int band = 0; band < Changes::kBands; ++band) {
            if (const Rect area = m_changes.Drawn(band); !area.IsEmpty())
                drawn.push_back(area);
        }
        // Kept areas are cut out, since the background would wipe what their owners may leave
        // standing in this pass.
        for (const Kept& kept : m_kept)
            drawn = Without(drawn, kept.area);
        for (const Rect& area : drawn)
            PutBackground(area);
    }
    // Follows the background, so that putting it back isn't noted as a drawing of this pass;
    // StillShows would otherwise not find those areas bare.
    TrackChanges(base);
    ++m_pass;
}

void CCanvas::FinishBackground()
{
    if (m_background) {
        for (size_t index = 0; index < m_kept.size();) {
            if (m_kept[index].pass == m_pass) {
                ++index;
                continue;
            }
            const Rect area = m_kept[index].area;
            // Erased before the background is drawn, so that a Touch from that drawing doesn't
            // find the entry again. The next entry moves to this index, which therefore stays.
            m_kept.erase(m_kept.begin() + ptrdiff_t(index));
            PutBackground(area);
            Note(area);
        }
    }
    m_background = nullptr;
    m_keeping.reset();
}

bool CCanvas::StillShows(const void* owner, const Rect& area, bool isSame, const Rect& covered)
{
    m_keeping.reset();
    const Rect visible = Visible(area);
    const auto kept = std::ranges::find(m_kept, owner, &Kept::owner);
    // Kept at its turn in the last pass, and nothing has drawn on it since.
    if (kept != m_kept.end() && isSame && kept->area == visible && kept->pass + 1 == m_pass) {
        kept->pass = m_pass;
        return true;
    }
    // Worked out before the old area is given up below, because noting that area would make the
    // place look drawn on.
    const bool isBare =
        m_background && !visible.IsEmpty() && !IsNoted(visible) && std::ranges::none_of(m_kept, [&](const Kept& other) {
            return other.owner != owner && other.area.Intersects(visible);
        });
    if (kept != m_kept.end()) {
        const Kept lost = *kept;
        m_kept.erase(kept);
        if (lost.pass != m_pass && m_background) {
            // What the new drawing covers completely needs no background first. The rest does, for
            // instance where the part has moved or shrunk.
            for (const Rect& uncovered : Without({lost.area}, Visible(covered)))
                PutBackground(uncovered);
        }
        Note(lost.area);
    }
    if (isBare)
        m_keeping = Kept{owner, visible, m_pass};
    return false;
}

void CCanvas::Keep(const void* owner)
{
    // The entry is added only after the owner has drawn, so that its own calls to Touch don't drop
    // it. Another part's StillShows in between resets m_keeping, and then nothing is kept.
    if (m_keeping && m_keeping->owner == owner)
        m_kept.push_back(*m_keeping);
    m_keeping.reset();
}

bool CCanvas::IsNoted(const Rect& area) const
{
    // Rectangles end before `right` and `bottom`: with 8 rows a band, rows 10 to 30 touch bands 1
    // to 3. A band holds one span of columns, so the answer may be yes for a gap between two
    // drawings, which costs a redraw but no wrong pixel.
    const int first = area.top / m_changes.bandRows;
    const int last = std::min((area.bottom - 1) / m_changes.bandRows, Changes::kBands - 1);
    for (int band = first; band <= last; ++band) {
        const auto [left, right] = m_changes.columns[band];
        if (m_changes.bands >> band & 1 && left < area.right && area.left < right)
            return true;
    }
    return false;
}

// An area is lost as a whole even when just a corner of it is touched, since its owner can't
// redraw a part of it.
void CCanvas::LoseKept(const Rect& area)
{
    for (size_t index = 0; index < m_kept.size();) {
        if (!m_kept[index].area.Intersects(area)) {
            ++index;
            continue;
        }
        // Taken out first, as putting the background back draws too.
        const Kept lost = m_kept[index];
        m_kept.erase(m_kept.begin() + ptrdiff_t(index));
        // Its owner hasn't had its turn in this pass, so what is drawn there lies over the bare background.
        if (lost.pass != m_pass && m_background)
            PutBackground(lost.area);
        Note(lost.area);
    }
}

Rect CCanvas::Changes::Drawn(int band) const
{
    if (!(bands >> band & 1))
        return {};
    // The bottom may lie past the image: 65 rows make bands of 2, and band 32 ends at row 66.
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
    DrawMonoRun(at, std::span(&bits, 1), ink, paper);
}

void CCanvas::DrawMonoRun(QPoint at, std::span<const MonoBits> glyphs, ColorRef ink, std::optional<ColorRef> paper)
{
    // The run notes its bands once, for the box of all its glyphs.
    Rect box;
    for (int x = at.x(); const MonoBits& bits : glyphs) {
        box = box.United(Rect::FromSize(x, at.y(), bits.width, Rows(bits)));
        x = Rect::Sum(x, bits.width);
    }
    const Rect run = Visible(box);
    if (run.IsEmpty())
        return;
    // Must come before the first pixel, as it may put the background back below the run.
    Touch(run);

    const QRgb set = ToQRgb(ink);
    const QRgb clear = ToQRgb(paper.value_or(kBlack));
    for (const MonoBits& bits : glyphs) {
        const QPoint next(Rect::Sum(at.x(), bits.width), at.y());
        if (const Rect area = Visible(Rect::FromSize(at, {bits.width, Rows(bits)})); !area.IsEmpty()) {
            const size_t stride = (static_cast<size_t>(bits.width) + 7) / 8;
            // Columns and rows cut off by the clip are skipped in the bits too: a glyph 16 wide at
            // column -3 of a page at the image's left edge gives `from` 3 and `to` 16.
            const int from = area.left - Rect::Sum(at.x(), m_origin.x());
            const int to = from + area.Width();
            const uint8_t* row = bits.bytes.data() + (area.top - Rect::Sum(at.y(), m_origin.y())) * stride;
            QRgb* out = Row(area.top) + area.left;
            // Only the columns must be uncut here; cut rows are already accounted for in `row` and
            // the height.
            if (from == 0 && to == bits.width && bits.width <= kWidestKnownGlyph)
                (paper ? kOpaqueRows : kClearRows)[bits.width - 1](out, m_width, row, stride, area.Height(), set,
                                                                   clear);
            else if (paper)
                BlitMonoRows<true>(out, m_width, row, stride, area.Height(), from, to, set, clear);
            else
                BlitMonoRows<false>(out, m_width, row, stride, area.Height(), from, to, set, clear);
        }
        at = next;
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
        // Rows that the mask has no bytes for are copied whole, so an empty mask copies the whole
        // picture. At a width of 20 a row takes 3 bytes, and 30 bytes mask rows 0 to 9.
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

QImage CCanvas::PixelsOf(const Rect& area)
{
    const Rect visible = Visible(area);
    // A rectangle that is cut anywhere gives a null image, as the caller would otherwise set
    // pixels at shifted places.
    if (visible.IsEmpty() || visible != area.Translated(m_origin))
        return {};
    Touch(visible);
    // The picture borrows the canvas's memory and steps by the canvas's row length, so it mustn't
    // outlive the canvas. Its area is noted now, not when the pixels are set.
    return QImage(reinterpret_cast<uchar*>(Row(visible.top) + visible.left), visible.Width(), visible.Height(),
                  m_image.bytesPerLine(), m_image.format());
}

QPainter& CCanvas::Painter()
{
    // What the painter draws isn't known, but it is clipped to the page.
    return Painter(m_clip.Translated(-m_origin));
}

QPainter& CCanvas::Painter(const Rect& reach)
{
    // The reach is only noted and doesn't clip the painter, so whatever is drawn beyond it on the
    // page goes untracked.
    if (const Rect area = Visible(reach); !area.IsEmpty())
        Touch(area);
    if (!m_painter.isActive())
        m_painter.begin(&m_image);
    if (m_painterPage != std::pair(m_origin, m_clip)) {
        m_painterPage = {m_origin, m_clip};
        // The clip is in image coordinates, so it is set with no transform in force; the move to
        // the page's origin comes after.
        m_painter.resetTransform();
        m_painter.setClipRect(m_clip.ToQRect());
        m_painter.translate(m_origin);
    }
    return m_painter;
}

} // namespace kestrum

#include "PlavEx/catalogue/PanelBitmaps.h"

#include "PlavEx/catalogue/Panel.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <vector>

namespace {

constexpr int kBuffer24Unit = 4;

/// Rows of `unit`-padded bits, set where `isSet(x, y)` holds.
template <class Test>
QByteArray PackMonoRows(int width, int height, int unit, Test isSet)
{
    const qsizetype stride = RowBytesAligned(width, 1, unit);
    QByteArray bits(stride * height, 0);
    auto* out = reinterpret_cast<uint8_t*>(bits.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (isSet(x, y))
                out[y * stride + x / 8] |= 0x80 >> x % 8;
    return bits;
}

QByteArray CopyMonoRows(const QImage& bitmap, int unit)
{
    return PackMonoRows(bitmap.width(), bitmap.height(), unit,
                        [&](int x, int y) { return bitmap.pixelIndex(x, y) != 0; });
}

/// The channels of a 16-bit pixel are shifted up, and not stretched to the full range as Qt does.
QImage ToPanelRgb32(const QImage& bitmap)
{
    QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
    if (bitmap.format() == QImage::Format_RGB16)
        for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(pixels.bits()), size_t(pixels.sizeInBytes() / 4)))
            pixel &= qRgb(0xF8, 0xFC, 0xF8);
    return pixels;
}

/// The rows or the columns of bits that the panel takes for a picture, set where `matches(x, y)` holds.
template <class Test>
std::optional<QByteArray> MaskInPanelOrder(const CPanel& panel, QSize size, int unit, Test matches)
{
    switch (panel.GetImagePictureDataType()) {
    case PictureDataType::Rows: return PackMonoRows(size.width(), size.height(), unit, matches);
    case PictureDataType::Columns:
        return PackMonoRows(size.height(), size.width(), unit, [&](int y, int x) { return matches(x, y); });
    }
    return std::nullopt;
}

constexpr QRgb kChannels = 0xFFFFFF;

/// 1 where a pixel's channels are those of `wanted`, else 0, by arithmetic alone: a font's glyphs take tens of
/// millions of pixels, and a branch or a comparison for each costs more than the rest of the work.
constexpr uint8_t HasChannels(QRgb pixel, QRgb wanted)
{
    return uint8_t(((~(pixel ^ wanted) & kChannels) + 1) >> 24);
}

/// The byte of eight pixels, the first in the highest bit.
uint8_t ByteOfEight(const QRgb* pixels, QRgb wanted)
{
    // Copied, since a picture's rows needn't be aligned for 32-bit reads.
    std::array<QRgb, 8> eight{};
    std::memcpy(eight.data(), pixels, sizeof eight);
    return uint8_t(HasChannels(eight[0], wanted) << 7 | HasChannels(eight[1], wanted) << 6
                   | HasChannels(eight[2], wanted) << 5 | HasChannels(eight[3], wanted) << 4
                   | HasChannels(eight[4], wanted) << 3 | HasChannels(eight[5], wanted) << 2
                   | HasChannels(eight[6], wanted) << 1 | HasChannels(eight[7], wanted));
}

/// The bits of rows of 32-bit pixels, set where a pixel has the colour, eight at a time.
QByteArray MaskOfRows(const std::vector<const QRgb*>& rows, int width, ColorRef color, int unit)
{
    const qsizetype stride = RowBytesAligned(width, 1, unit);
    QByteArray bits(stride * qsizetype(rows.size()), 0);
    // No pixel has a colour of more than three channels.
    if (color > kChannels)
        return bits;
    const QRgb wanted = ToQRgb(color) & kChannels;
    const int whole = width / 8;
    auto* out = reinterpret_cast<uint8_t*>(bits.data());
    for (const QRgb* row : rows) {
        for (int byte = 0; byte < whole; ++byte)
            out[byte] = ByteOfEight(row + 8 * byte, wanted);
        if (width % 8 != 0) {
            std::array<QRgb, 8> last{};
            std::memcpy(last.data(), row + 8 * whole, sizeof(QRgb) * size_t(width % 8));
            // The pixels past the row's end are left black, which matches only black, and their bits are cleared.
            out[whole] = uint8_t(ByteOfEight(last.data(), wanted) & ~(0xFF >> (width % 8)));
        }
        out += stride;
    }
    return bits;
}

} // namespace

std::optional<QByteArray> GetBitmap24(const QImage& bitmap)
{
    if (bitmap.isNull())
        return std::nullopt;
    const qsizetype stride = RowBytesAligned(bitmap.width(), 24, kBuffer24Unit);
    QByteArray buffer(stride * bitmap.height(), 0);
    if (bitmap.depth() == 1)
        return buffer;
    const QImage pixels = ToPanelRgb32(bitmap).convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < pixels.height(); ++y)
        std::copy_n(pixels.constScanLine(pixels.height() - 1 - y), pixels.width() * 3, buffer.data() + y * stride);
    return buffer;
}

std::optional<QByteArray> MakeColorMask(const CPanel& panel, ColorRef color, const QByteArray& buffer24, QSize size,
                                        int unit)
{
    const qsizetype stride = RowBytesAligned(size.width(), 24, kBuffer24Unit);
    if (!size.isValid() || buffer24.size() < stride * size.height())
        return std::nullopt;
    const char* const pixels = buffer24.constData();
    return MaskInPanelOrder(panel, size, unit, [&](int x, int y) {
        const char* pixel = pixels + (size.height() - 1 - y) * stride + 3 * x;
        return Rgb(pixel[2], pixel[1], pixel[0]) == color;
    });
}

std::optional<QByteArray> ToMonoBits(const CPanel& panel, const QImage& bitmap, ColorRef color, int unit)
{
    if (bitmap.depth() == 1)
        return CopyMonoRows(bitmap, unit);
    // A 32-bit picture's pixels are told where they are, without the copies of the 24-bit buffer, which would hold
    // the same: a font's thousands of glyphs went through them one by one.
    if (bitmap.format() == QImage::Format_RGB32) {
        std::vector<const QRgb*> rows(size_t(bitmap.height()));
        for (int y = 0; y < bitmap.height(); ++y)
            rows[size_t(y)] = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        if (panel.GetImagePictureDataType() == PictureDataType::Rows)
            return MaskOfRows(rows, bitmap.width(), color, unit);
        return MaskInPanelOrder(panel, bitmap.size(), unit, [&](int x, int y) {
            const QRgb pixel = rows[size_t(y)][x];
            return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == color;
        });
    }
    const std::optional<QByteArray> buffer = GetBitmap24(bitmap);
    return buffer ? MakeColorMask(panel, color, *buffer, bitmap.size(), unit) : std::nullopt;
}

std::optional<QByteArray> ToMonoBitsWhite(const CPanel& panel, const QImage& bitmap, int unit)
{
    return ToMonoBits(panel, bitmap, kWhite, unit);
}

std::optional<QByteArray> ToMonoBitsWhite16(const CPanel& panel, const QImage& bitmap)
{
    return ToMonoBitsWhite(panel, bitmap, 1);
}

std::optional<QByteArray> BitmapToMonoBits(const QImage& bitmap)
{
    constexpr int kUnit = 2;
    if (bitmap.isNull())
        return std::nullopt;
    if (bitmap.depth() == 1)
        return CopyMonoRows(bitmap, kUnit);
    const QImage pixels = ToPanelRgb32(bitmap);
    return PackMonoRows(pixels.width(), pixels.height(), kUnit, [&](int x, int y) {
        const QRgb pixel = pixels.pixel(x, y);
        return 50 * qBlue(pixel) + 17 * qGreen(pixel) + 33 * qRed(pixel) > 12800;
    });
}

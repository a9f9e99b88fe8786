/*
 * Turns colours and pictures into the codes that a panel's image stores. The constructor loads the
 * palette from the model file, and derived tables supply NearestColor, which both MapColor and the
 * dithering call. A picture should pass through ConvertBitmap before WriteBitmap, because
 * ColorToValue looks for an exact match and gives any other shade the last code.
 */
#include "PlavEx/catalogue/ColorTable.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Profile.h"

#include <QImage>

#include <algorithm>

// Colours and codes are stored side by side, so an index into one list fits the other. Without
// "colors" the count is -1 and both stay empty.
CColorTable::CColorTable(const CProfile& modelFile) : m_colorLength(modelFile.Int("generate", "colorlength"))
{
    // A code is one byte, so no panel can tell more colours apart.
    const int count = std::min(modelFile.Int("generate", "colors", -1), 256);
    for (int index = 0; index < count; ++index) {
        const QString section = QString("color%1").arg(index);
        const auto read = [&](const char* key) { return modelFile.Int(section, key); };
        m_colors.push_back(Rgb(read("red"), read("green"), read("blue")));
        m_values.push_back(uint8_t(read("value")));
    }
}

uint8_t CColorTable::ColorToValue(ColorRef color) const
{
    if (m_colors.empty())
        return 0;
    const auto found = std::ranges::find(m_colors, color == ColorRef(-1) ? kBlack : color);
    return found == m_colors.end() ? m_values.back() : m_values[size_t(found - m_colors.begin())];
}

bool CColorTable::ConvertBitmap(QImage& bitmap) const
{
    if (bitmap.isNull())
        return false;
    bitmap.convertTo(QImage::Format_RGB32);
    DitherBitmap(bitmap);
    return true;
}

void CColorTable::DitherBitmap(QImage& bitmap) const
{
    using Error = std::array<int, 3>;
    const int width = bitmap.width();
    std::vector<Error> before(width);
    std::vector<Error> current(width);
    int step = 1;
    for (int y = bitmap.height() - 1; y >= 0; --y, step = -step) {
        auto* row = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        Error previous{};
        Error diagonal{};
        for (int x = step > 0 ? 0 : width - 1; x >= 0 && x < width; x += step) {
            const Error source{qRed(row[x]), qGreen(row[x]), qBlue(row[x])};
            const auto adjusted = [&](size_t channel) {
                // Takes 3/8 of the error of the pixel just done, 3/8 from the same column of the
                // row before and 1/4 from the diagonal. Adding 512 with the sum's sign rounds to
                // nearest: 100 in `previous` alone gives 38912 / 1024 = 38.
                const int carried = 384 * previous[channel] + 384 * before[x][channel] + 256 * diagonal[channel];
                return std::clamp(source[channel] + (carried + (carried <= 0 ? -512 : 512)) / 1024, 0, 255);
            };
            const ColorRef shown = NearestColor(Rgb(adjusted(0), adjusted(1), adjusted(2)));
            row[x] = ToQRgb(shown);
            previous = current[x] = {source[0] - RedOf(shown), source[1] - GreenOf(shown), source[2] - BlueOf(shown)};
            diagonal = before[x];
        }
        // `current` needs no clearing, as the next row overwrites its entries before they are
        // read.
        before.swap(current);
    }
}

void CColorTable::WriteColor(CTArchive& ar, ColorRef color, ChannelOrder) const
{
    ar << ColorToValue(color);
}

void CColorTable::WriteBitmap(const QImage& bitmap, ChannelOrder, CTArchive& ar) const
{
    const QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
    const unsigned codeMask = (1u << m_colorLength) - 1;
    for (int y = pixels.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        unsigned pending = 0;
        int pendingBits = 0;
        for (int x = 0; x < pixels.width(); ++x) {
            // Earlier pixels get the higher bits: at 4 bits, codes 3 and 10 make 0x3A.
            pending = pending << m_colorLength | (ColorToValue(FromQRgb(row[x])) & codeMask);
            pendingBits += m_colorLength;
            if (pendingBits == 8) {
                ar << uint8_t(std::exchange(pending, 0));
                pendingBits = 0;
            }
        }
        // Rows end on a whole byte, as ImageBytes counts: 10 pixels of 1 bit take 2 bytes, the
        // last two pixels in the low bits.
        if (pendingBits > 0)
            ar << uint8_t(pending);
    }
}

/*
 * Finds the description of a panel model and uses it to decode that panel's coordinates, colours
 * and pictures. The colour depth decides the path: up to 8 bits go through the palette, 16 bits
 * through channel masks and level tables, and anything else is read as three bytes. The readers
 * advance the caller's reader, so calls must follow the order of the data.
 */
#include "HmiExecute/core/PanelFormat.h"

#include "HmiExecute/core/ByteReader.h"
#include "Platform/Profile.h"

#include <QDir>

#include <bit>

namespace kestrum {

std::optional<CPanelFormat> CPanelFormat::Find(const QString& folder, int modelCode)
{
    constexpr int kLargestLcd = 8192;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.ini"}, QDir::Files, QDir::Name)) {
        const CProfile description(file.filePath());
        if (description.Int("Panel", "ModelCode", -1) != modelCode)
            continue;
        CPanelFormat format(description);
        const QSize lcd = format.LcdSize();
        // A description with the right code but an unusable size or depth is passed over, and the
        // search goes on in name order.
        if (!lcd.isEmpty() && std::max(lcd.width(), lcd.height()) <= kLargestLcd && format.m_colorBits > 0)
            return format;
    }
    return {};
}

CPanelFormat::CPanelFormat(const CProfile& description)
    : m_lcdSize(description.Int("Panel", "Width"), description.Int("Panel", "Height")),
      m_coordinateBytes((description.Int("Panel", "CoordinateBits") + 7) / 8),
      m_colorBits(description.Int("Panel", "ColorBits"))
{
    if (HasPalette()) {
        for (size_t value = 0; value < m_palette.size(); ++value)
            m_palette[value] = FromQRgb(description.Int("Palette", QString::number(value)));
    } else if (m_colorBits == 16) {
        const std::array channels{"Red", "Green", "Blue"};
        for (size_t channel = 0; channel < channels.size(); ++channel) {
            const QString name = channels[channel];
            m_masks[channel] = description.Int("Panel", name + "Mask");
            const QByteArray levels = QByteArray::fromHex(description.String("Panel", name + "Levels").toLatin1());
            m_levels[channel].assign(levels.begin(), levels.end());
        }
    }
}

int CPanelFormat::ReadCoordinate(CByteReader& in) const
{
    constexpr int kSignBits = 0x7000;
    switch (m_coordinateBytes) {
    case 1: return in.U8();
    case 2: {
        const int value = in.U16();
        // Any of bits 12 to 14 marks a negative number: 0xFFFF gives -1, while 0x0FFF stays 4095.
        return value & kSignBits ? value - 0x10000 : value;
    }
    case 4: return in.I32();
    default: return 0;
    }
}

ColorRef CPanelFormat::ReadColor(CByteReader& in) const
{
    if (HasPalette())
        return m_palette[in.U8()];
    if (m_colorBits == 16)
        return FromMasks(in.U16());
    const auto bytes = in.Bytes(3);
    // The bytes are stored blue first.
    return Rgb(bytes[2], bytes[1], bytes[0]);
}

ColorRef CPanelFormat::FromMasks(uint16_t value) const
{
    const auto level = [&](int channel) {
        const uint16_t mask = m_masks[channel];
        // The masked bits, moved down to bit 0, index the channel's levels: with mask 0xF800,
        // value 0x8000 gives index 16.
        const size_t index = (value & mask) >> std::countr_zero(mask);
        return index < m_levels[channel].size() ? m_levels[channel][index] : 0;
    };
    return Rgb(level(0), level(1), level(2));
}

QImage CPanelFormat::ReadPicture(CByteReader& in, QSize size) const
{
    const size_t pixelBits = HasPalette() || m_colorBits == 16 ? m_colorBits : 24;
    // The empty test comes first because the height is a divisor. At 4 bits, a width of 10 takes 5
    // bytes a row, so 14 bytes for 3 rows are too few: 14 / 3 is 4.
    if (size.isEmpty() || in.Remaining() / size.height() < (size.width() * pixelBits + 7) / 8)
        return {};

    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        if (HasPalette()) {
            // Palette pictures are stored from the bottom row up, the others from the top down.
            ReadPackedRow(in, reinterpret_cast<QRgb*>(picture.scanLine(size.height() - 1 - y)), size.width());
            continue;
        }
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = ToQRgb(ReadColor(in));
    }
    return picture;
}

void CPanelFormat::ReadPackedRow(CByteReader& in, QRgb* row, int width) const
{
    for (int x = 0; x < width;) {
        // The last byte of a row holds its pixels in the low bits.
        const uint8_t byte = in.U8();
        // At 4 bits and a width of 3, the first byte gives its high half, then its low half; the
        // second gives only its low half.
        for (int left = std::min(8 / m_colorBits, width - x); left > 0; --left)
            row[x++] = ToQRgb(m_palette[byte >> (left - 1) * m_colorBits & ((1 << m_colorBits) - 1)]);
    }
}

ColorRef CPanelFormat::GetInverseColor(ColorRef color) const
{
    if (!HasPalette())
        return kWhite - (color & kWhite);
    const auto end = m_palette.begin() + (1 << m_colorBits);
    const auto found = std::find(m_palette.begin(), end, color);
    // The inverse is the entry mirrored in the used part of the palette: of 16 entries, 3 gives
    // 12. A colour that isn't there gives the first entry.
    return found == end ? m_palette.front() : m_palette[end - 1 - found];
}

} // namespace kestrum

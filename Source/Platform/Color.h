/*
 * Packs and unpacks colours with red in the lowest byte, and converts them to and from Qt's, where
 * blue is lowest. Rgb(255, 128, 0) is 0x000080FF here and 0xFFFF8000 as a QRgb.
 */
#pragma once

#include <QColor>

#include <cstdint>

/// A colour as the files hold it: 0x00BBGGRR.
using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int red, int green, int blue)
{
    // Each part keeps only its low eight bits, so 256 becomes 0 and isn't limited to 255.
    return static_cast<ColorRef>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

constexpr ColorRef kBlack = Rgb(0, 0, 0);
constexpr ColorRef kWhite = Rgb(255, 255, 255);

constexpr int RedOf(ColorRef color)
{
    return color & 0xFF;
}
constexpr int GreenOf(ColorRef color)
{
    return color >> 8 & 0xFF;
}
constexpr int BlueOf(ColorRef color)
{
    return color >> 16 & 0xFF;
}

// The result is opaque; the highest byte of the colour is ignored.
constexpr QRgb ToQRgb(ColorRef color)
{
    return qRgb(RedOf(color), GreenOf(color), BlueOf(color));
}
inline QColor ToQColor(ColorRef color)
{
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}
// Alpha is lost: 0x80FF0000 and 0xFFFF0000 both give 0x000000FF.
constexpr ColorRef FromQRgb(QRgb pixel)
{
    return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
inline ColorRef FromQColor(const QColor& color)
{
    return FromQRgb(color.rgb());
}

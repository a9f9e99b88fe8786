#pragma once

#include "Platform/Color.h"

#include <QByteArray>
#include <QSize>

#include <optional>

class CPanel;
class QImage;

/// The bytes of one row of `width` pixels, rounded up to whole units.
constexpr int RowBytesAligned(int width, int bits, int unit)
{
    return (width * bits + 8 * unit - 1) / (8 * unit) * unit;
}

/// A picture as blue, green and red bytes, the bottom row first and each row padded to 4 bytes. A 1-bit picture gives
/// zeros; nothing for an empty picture.
std::optional<QByteArray> GetBitmap24(const QImage& bitmap);

/// One bit for each pixel of a 24-bit buffer, set where it has the colour, in rows or columns as the panel wants them.
/// Rows or columns are padded to `unit` bytes. Nothing when the panel asks for an unknown layout.
std::optional<QByteArray> MakeColorMask(const CPanel& panel, ColorRef color, const QByteArray& buffer24, QSize size,
                                        int unit);

/// The colour mask of a picture. The rows of a 1-bit picture are taken as they are.
std::optional<QByteArray> ToMonoBits(const CPanel& panel, const QImage& bitmap, ColorRef color, int unit);
std::optional<QByteArray> ToMonoBitsWhite(const CPanel& panel, const QImage& bitmap, int unit);
/// With rows padded to whole bytes, as glyphs have them.
std::optional<QByteArray> ToMonoBitsWhite16(const CPanel& panel, const QImage& bitmap);

/// One bit for each pixel, set where it is bright; the top row first and each row padded to 16 bits.
std::optional<QByteArray> BitmapToMonoBits(const QImage& bitmap);

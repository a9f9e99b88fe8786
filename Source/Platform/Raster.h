#pragma once

#include "Platform/Color.h"

#include <QByteArray>
#include <QImage>
#include <QLine>

#include <optional>

class QPainter;

// Pixel-exact drawing, as a panel does it. In a mask, black marks the pixels that show and white those that don't.

/// Whether a picture of that size is made: it isn't empty, and not too large to allocate.
bool CanBePicture(QSize size);
/// An opaque 32-bit image of one colour; null unless CanBePicture.
QImage FilledImage(QSize size, ColorRef color);

/// `picture`, transparent where `mask` is not black. Keep the result if it is drawn often.
QImage WithMask(const QImage& picture, const QImage& mask);

/// Draws the pixels of `picture` where `mask` is black; all of them if the mask is null.
void MaskedBlit(QPainter& painter, QPoint at, const QImage& picture, const QImage& mask);

/// Which pixels the set bits of a 1-bit row stand for.
enum class SetBits { White, Black };

/// The length of a 1-bit row that is padded to a multiple of `alignment` bytes.
constexpr qsizetype MonoRowBytes(int width, int alignment = 1)
{
    return (qsizetype{width} + 8 * alignment - 1) / (8 * alignment) * alignment;
}

/// 1-bit rows from the top, the leftmost pixel in the highest bit, padded with zeros. Pixels count as white from half
/// brightness up.
QByteArray PackMonoRows(const QImage& image, SetBits setBits, int alignment = 1);

/// The black and white image of such rows; null if there are too few bytes.
QImage UnpackMonoRows(QByteArrayView rows, QSize size, SetBits setBits, int alignment = 1);

/// What a thin line from `from` to `to` covers when it leaves out its last pixel: a line of both ends, of one pixel
/// where they are alike; nothing when `from` is `to`.
std::optional<QLine> LineWithoutLastPixel(QPoint from, QPoint to);

/// Draws a line with the painter's pen. A thin line leaves out the pixel at `to`, so that joined lines touch no
/// pixel twice.
void DrawLineWithoutLastPixel(QPainter& painter, QPoint from, QPoint to);

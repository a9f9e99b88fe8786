/*
 * Makes and combines images pixel by pixel, converts them to and from 1-bit rows, and draws thin
 * lines without their end pixel. The loops first bring an image to a 32-bit format, so that a scan
 * line can be read as an array of QRgb. Sizes pass through CanBePicture() in FilledImage(), and
 * UnpackMonoRows() relies on that for its own limit.
 */
#include "Platform/Raster.h"

#include <QPainter>

#include <cmath>

bool CanBePicture(QSize size)
{
    constexpr qint64 kMostPixels = 8192 * 8192;
    // The product is taken in 64 bits, as 65536 x 65536 would overflow an int. The area counts,
    // not the sides: 16384 x 4096 still passes.
    return !size.isEmpty() && qint64{size.width()} * size.height() <= kMostPixels;
}

QImage FilledImage(QSize size, ColorRef color)
{
    if (!CanBePicture(size))
        return {};
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQRgb(color));
    return image;
}

QImage WithMask(const QImage& picture, const QImage& mask)
{
    QImage result = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage holes = mask.convertToFormat(QImage::Format_RGB32);
    // Where the mask is smaller than the picture, the pixels beyond it stay visible.
    const QSize size = result.size().boundedTo(holes.size());
    for (int y = 0; y < size.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* hole = reinterpret_cast<const QRgb*>(holes.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            if (hole[x] & RGB_MASK)
                pixels[x] = 0;
        }
    }
    return result;
}

void MaskedBlit(QPainter& painter, QPoint at, const QImage& picture, const QImage& mask)
{
    painter.drawImage(at, mask.isNull() ? picture : WithMask(picture, mask));
}

QByteArray PackMonoRows(const QImage& image, SetBits setBits, int alignment)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const qsizetype rowBytes = MonoRowBytes(source.width(), alignment);
    QByteArray rows(rowBytes * source.height(), '\0');
    for (int y = 0; y < source.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* row = reinterpret_cast<uchar*>(rows.data() + y * rowBytes);
        for (int x = 0; x < source.width(); ++x) {
            // The bit is set when "is light" and "set means white" agree. Pixel 10 goes to byte 1,
            // bit 0x80 >> 2 = 0x20.
            if ((qGray(pixels[x]) >= 128) == (setBits == SetBits::White))
                row[x / 8] |= 0x80 >> x % 8;
        }
    }
    return rows;
}

QImage UnpackMonoRows(QByteArrayView rows, QSize size, SetBits setBits, int alignment)
{
    const qsizetype rowBytes = MonoRowBytes(size.width(), alignment);
    // The empty size is tested first, since a width of 0 makes rowBytes 0 and the division
    // invalid. The last row needs its padding too.
    if (size.isEmpty() || rows.size() / rowBytes < size.height())
        return {};
    QImage image = FilledImage(size, setBits == SetBits::White ? kBlack : kWhite);
    const QRgb set = ToQRgb(setBits == SetBits::White ? kWhite : kBlack);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (rows[y * rowBytes + x / 8] & 0x80 >> x % 8)
                pixels[x] = set;
        }
    }
    return image;
}

std::optional<QLine> LineWithoutLastPixel(QPoint from, QPoint to)
{
    const QPointF run = QPointF(to) - QPointF(from);
    const double steps = std::max(std::abs(run.x()), std::abs(run.y()));
    if (steps == 0)
        return {};
    // Goes back one step along the longer axis: from (0,0) to (10,4) there are 10 steps of (1,
    // 0.4), so the end is (9, 3.6), rounded to (9,4).
    return QLine(from, steps == 1 ? from : (QPointF(to) - run / steps).toPoint());
}

void DrawLineWithoutLastPixel(QPainter& painter, QPoint from, QPoint to)
{
    // Widths 0 and 1 count as thin; a wider line is drawn to its full length.
    if (painter.pen().width() > 1) {
        painter.drawLine(from, to);
        return;
    }
    if (const std::optional<QLine> line = LineWithoutLastPixel(from, to)) {
        if (line->p1() == line->p2())
            painter.drawPoint(from);
        else
            painter.drawLine(*line);
    }
}

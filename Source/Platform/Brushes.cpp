#include "Platform/Brushes.h"

#include "Platform/Raster.h"

#include <QtMath>

#include <algorithm>
#include <array>

namespace {

/// Eight rows of eight pixels; the top row is the highest byte.
using HatchPattern = std::uint64_t;

/// An even scatter that covers `percent` of the pixels: an ordered dither.
constexpr HatchPattern Scatter(int percent)
{
    HatchPattern pattern = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            int rank = 0;
            for (int bit = 0; bit < 3; ++bit)
                rank = rank << 2 | ((x ^ y) >> bit & 1) << 1 | (y >> bit & 1);
            pattern = pattern << 1 | (rank < (percent * 64 + 50) / 100);
        }
    }
    return pattern;
}

constexpr std::array<HatchPattern, kHatchStyleCount> kHatchPatterns{
    0xFF00000000000000, // horizontal
    0x8080808080808080, // vertical
    0x8040201008040201, // forward diagonal
    0x0102040810204080, // backward diagonal
    0xFF80808080808080, // cross
    0x8142241818244281, // diagonal cross
    Scatter(5),         Scatter(10), Scatter(20), Scatter(25), Scatter(30), Scatter(40),
    Scatter(50),        Scatter(60), Scatter(70), Scatter(75), Scatter(80), Scatter(90),
    0x8844221188442211, // light downward diagonal
    0x1122448811224488, // light upward diagonal
    0xCC663399CC663399, // dark downward diagonal
    0x3366CC993366CC99, // dark upward diagonal
    0xE070381C0E0783C1, // wide downward diagonal
    0x070E1C3870E0C183, // wide upward diagonal
    0x8888888888888888, // light vertical
    0xFF000000FF000000, // light horizontal
    0xAAAAAAAAAAAAAAAA, // narrow vertical
    0xFF00FF00FF00FF00, // narrow horizontal
    0xCCCCCCCCCCCCCCCC, // dark vertical
    0xFFFF0000FFFF0000, // dark horizontal
    0x8844221100000000, // dashed downward diagonal
    0x1122448800000000, // dashed upward diagonal
    0xF00000000F000000, // dashed horizontal
    0x8080808008080808, // dashed vertical
    0x4004802001108208, // small confetti
    0xC0CC0C6063031818, // large confetti
    0x8142241881422418, // zigzag
    0x6090090660900906, // wave
    0x0102040818244281, // diagonal brick
    0xFF808080FF080808, // horizontal brick
    0x8854224588152251, // weave
    0xF0F0F0F0AA55AA55, // plaid
    0x2010200002040200, // divot
    0xAA00800080008000, // dotted grid
    0x8000220008002200, // dotted diamond
    0x038448300C020101, // shingle
    0xFF66FF99FF66FF99, // trellis
    0x77898F8F7798F8F8, // sphere
    0xFF888888FF888888, // small grid
    0xCCCC3333CCCC3333, // small checkerboard
    0xF0F0F0F00F0F0F0F, // large checkerboard
    0x1028448201824428, // outlined diamond
    0x10387CFE7C381000, // solid diamond
};

/// A gradient along `direction`, of any length, from the first corner of `area` that it meets to the last.
QBrush SpanningGradient(const QRectF& area, QPointF direction, const QGradientStops& stops)
{
    const double lengthSquared = QPointF::dotProduct(direction, direction);
    const double span = std::abs(area.width() * direction.x()) + std::abs(area.height() * direction.y());
    const QPointF half = lengthSquared > 0 ? direction * (span / lengthSquared / 2) : QPointF();
    QLinearGradient gradient(area.center() - half, area.center() + half);
    gradient.setStops(stops);
    return gradient;
}

/// How far `position` has come from the edge of the focus (0) toward the border (1), along one axis.
double WayToBorder(double position, double low, double high, double centre, double focus)
{
    const double reach = position < centre ? centre - low : high - centre;
    const double blended = reach * (1 - focus);
    const double way = blended > 0 ? (std::abs(position - centre) - reach * focus) / blended : 0;
    return way > 0 ? std::min(way, 1.0) : 0;
}

} // namespace

QBrush HatchBrush(int style, ColorRef fore, ColorRef back)
{
    const HatchPattern pattern = style >= 0 && style < kHatchStyleCount ? kHatchPatterns[style] : 0;
    QImage tile = FilledImage({8, 8}, back);
    for (int pixel = 0; pixel < 64; ++pixel) {
        if (pattern >> (63 - pixel) & 1)
            tile.setPixel(pixel % 8, pixel / 8, ToQRgb(fore));
    }
    return tile;
}

QBrush LinearGradientBrush(const QRectF& area, GradientMode mode, const QGradientStops& stops)
{
    switch (mode) {
    case GradientMode::Vertical: return SpanningGradient(area, {0, 1}, stops);
    case GradientMode::ForwardDiagonal: return SpanningGradient(area, {area.height(), area.width()}, stops);
    case GradientMode::BackwardDiagonal: return SpanningGradient(area, {-area.height(), area.width()}, stops);
    default: return SpanningGradient(area, {1, 0}, stops);
    }
}

QBrush LinearGradientBrush(const QRectF& area, double degrees, const QGradientStops& stops)
{
    const double angle = qDegreesToRadians(degrees);
    return SpanningGradient(area, {std::cos(angle), std::sin(angle)}, stops);
}

QBrush PathGradientBrush(const QRect& area, QPointF centre, QSizeF focus, ColorRef centreColor, ColorRef surround)
{
    const QRectF bounds = area;
    QImage image = FilledImage(area.size(), surround);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double down =
            WayToBorder(bounds.top() + y + 0.5, bounds.top(), bounds.bottom(), centre.y(), focus.height());
        for (int x = 0; x < image.width(); ++x) {
            const double way = std::max(
                down, WayToBorder(bounds.left() + x + 0.5, bounds.left(), bounds.right(), centre.x(), focus.width()));
            const auto blend = [&](auto channel) {
                return qRound(std::lerp(channel(centreColor), channel(surround), way));
            };
            pixels[x] = qRgb(blend(RedOf), blend(GreenOf), blend(BlueOf));
        }
    }
    QBrush brush(image);
    brush.setTransform(QTransform::fromTranslate(area.x(), area.y()));
    return brush;
}

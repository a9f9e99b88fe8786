/*
 * Draws a list of pixel points as a line, dots or bars, and decodes numbers from raw register
 * bytes for the charts. The canvas form of DrawPlot only passes its painter on to the other.
 * NumberAt builds on BitsAt, which never reads past the end of the bytes.
 */
#include "HmiExecute/parts/charts/Plot.h"

#include "Platform/Figures.h"
#include "Platform/Numeric.h"

#include <algorithm>

namespace kestrum {

CPlotClip::CPlotClip(CCanvas& canvas, const Rect& area) : m_painter(canvas.Painter())
{
    m_painter.save();
    // Intersecting keeps a clip that is already in force. An empty area becomes an empty clip, so
    // nothing shows.
    m_painter.setClipRect(area.IsEmpty() ? QRect() : area.ToQRect(), Qt::IntersectClip);
}

void DrawPlot(CCanvas& canvas, const QPolygon& points, const PlotLook& look)
{
    DrawPlot(canvas.Painter(), points, look);
}

void DrawPlot(QPainter& painter, const QPolygon& points, const PlotLook& look)
{
    constexpr int kMark = 3;
    const QPen pen = LinePen(look.color);
    const QBrush brush = look.filled ? pen.brush() : QBrush();
    if (look.style == PlotStyle::Line) {
        // Points that all fall on one pixel make no line, and show as that pixel: the line to the next pixel, which
        // leaves out its last.
        const bool onePixel = std::ranges::all_of(points, [&](QPoint point) { return point == points.front(); });
        if (onePixel && !points.isEmpty())
            DrawDensePolyline(painter, {points.front(), points.front() + QPoint(1, 0)}, pen);
        else if (points.size() > 1)
            DrawDensePolyline(painter, points, pen);
        return;
    }
    for (qsizetype index = 0; index < points.size(); ++index) {
        // The same figure again adds no pixel.
        const QPoint point = points[index];
        if (index > 0 && point == points[index - 1])
            continue;
        if (look.style == PlotStyle::Dots) {
            DrawRectangle(painter, Rect::FromSize(point, {kMark, kMark}), pen, brush);
        } else if (look.style == PlotStyle::Bars) {
            const Rect bar = look.lying ? Rect{point.x(), point.y() - kMark, look.foot, point.y() + kMark}
                                        : Rect{point.x() - kMark, point.y(), point.x() + kMark, look.foot};
            // A point beyond the foot gives a bar with its edges swapped: y 120 with a foot of 100
            // has its top below its bottom until it is normalized.
            DrawRectangle(painter, bar.Normalized(), pen, brush);
        }
    }
}

uint32_t BitsAt(std::span<const uint8_t> bytes, size_t offset, size_t size)
{
    uint32_t bits = 0;
    // The bytes 34 12 (hex) give 0x1234. Stopping at four bytes keeps the shift below 32.
    for (size_t index = 0; index < std::min(size, sizeof bits) && offset + index < bytes.size(); ++index)
        bits |= uint32_t{bytes[offset + index]} << 8 * index;
    return bits;
}

double NumberAt(std::span<const uint8_t> bytes, size_t offset, size_t size, NumberFormat format)
{
    const uint32_t bits = BitsAt(bytes, offset, size);
    if (format != NumberFormat::Signed)
        return FromBits(static_cast<int32_t>(bits), format);
    // The cast to the value's own width extends the sign: 0xFF in one byte is -1, in two bytes
    // 255. A signed number of another size, such as three bytes, gives 0.
    switch (size) {
    case sizeof(int8_t): return static_cast<int8_t>(bits);
    case sizeof(int16_t): return static_cast<int16_t>(bits);
    case sizeof(int32_t): return static_cast<int32_t>(bits);
    default: return 0;
    }
}

} // namespace kestrum

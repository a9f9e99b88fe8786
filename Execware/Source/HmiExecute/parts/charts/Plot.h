#pragma once

#include "HmiExecute/core/Canvas.h"
#include "HmiExecute/parts/kit/LinearScale.h"
#include "Platform/Numeric.h"

#include <QPolygon>

// What the charts share.

namespace kestrum {

/// Keeps what is drawn, while it lives, within a rectangle of the page.
class CPlotClip
{
public:
    CPlotClip(CCanvas& canvas, const Rect& area);
    ~CPlotClip() { m_painter.restore(); }
    Q_DISABLE_COPY_MOVE(CPlotClip)

private:
    QPainter& m_painter;
};

enum class PlotStyle : uint8_t { Line, Dots, Bars };

/// Drops the fraction. A place far off the page is brought near enough for the painter to draw towards it.
inline int PlotPixel(double place)
{
    constexpr int kFarthest = 1 << 20;
    return std::clamp(SaturatingCast(place), -kFarthest, kFarthest);
}

/// The pixel of a value whose range lies between two edges; 0 when the range is empty.
inline int PixelOf(double value, NumberRange range, int lowEdge, int highEdge)
{
    const NumberRange edges{.high = static_cast<double>(highEdge), .low = static_cast<double>(lowEdge)};
    return PlotPixel(std::round(MapLinearly(value, range, edges).value_or(0)));
}

/// Bars reach to the line `foot`, which is an x for `lying` ones. Dots and bars are outlines unless `filled`.
struct PlotLook
{
    PlotStyle style = PlotStyle::Line;
    ColorRef color = kBlack;
    int foot = 0;
    bool filled = false;
    bool lying = false;
};
void DrawPlot(CCanvas& canvas, const QPolygon& points, const PlotLook& look);
void DrawPlot(QPainter& painter, const QPolygon& points, const PlotLook& look);

/// The little-endian number of up to four bytes at an offset; bytes that aren't there count as 0.
uint32_t BitsAt(std::span<const uint8_t> bytes, size_t offset, size_t size);

/// As BitsAt, for a number in a format.
double NumberAt(std::span<const uint8_t> bytes, size_t offset, size_t size, NumberFormat format);

} // namespace kestrum

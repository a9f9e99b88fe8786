/*
 * Lays out and draws the surroundings of a time trend's curves. Plot takes the room for ticks and
 * arrowheads off the box, and both Reach and Draw start from its result, so a change to the layout
 * carries through to all three. Draw asks for a painter over the whole of Reach, paints from the
 * background forward and hands the plot back to its caller.
 */
#include "HmiExecute/parts/charts/trend/TrendFrame.h"

#include "HmiExecute/core/RecordReader.h"
#include "HmiExecute/parts/charts/Plot.h"
#include "Platform/Figures.h"

namespace kestrum {

namespace {

constexpr int kTickLength = 5;
constexpr int kArrowRoom = 10;
/// How far an arrow's barbs reach to either side of its axis.
constexpr int kBarb = 5;

/// Evenly spaced marks from one edge of the plot to the other.
struct TrendMarks
{
    int from = 0;
    int to = 0;
    int count = 0;

    // Needs at least two marks, or it divides by zero. It is negative where the marks run up the
    // screen, as those of the values do.
    double Interval() const { return (static_cast<double>(to) - from) / (count - 1); }
    int At(int mark) const { return PlotPixel(from + mark * Interval() + 0.5); }
};

/// Calls `line` with the place and the pen of each grid line between the two edges.
void ForGridLines(const TrendMarks& marks, int divisions, ColorRef color, const auto& line)
{
    const QPen solid = LinePen(color);
    const QPen dashed = LinePen(color, 1, PenStyle::Dash);
    // Each round draws a mark's own line and the dashed ones between it and the mark before. From
    // 0 to 100 with 3 marks and 5 divisions, mark 1 gives a solid line near 50 and dashed ones
    // near 40, 30, 20 and 10; mark 2 lies on the edge and gives only dashed ones.
    for (int mark = 1; mark < marks.count; ++mark) {
        if (mark < marks.count - 1)
            line(marks.At(mark), solid);
        for (int division = 1; division < divisions; ++division)
            line(PlotPixel(marks.At(mark) - division * marks.Interval() / divisions + 0.5), dashed);
    }
}

void DrawArrowAxes(QPainter& painter, const Rect& box, const Rect& plot, const QPen& pen)
{
    const QPoint top(plot.left, box.top);
    const QPoint right(box.right, plot.bottom);
    DrawPolyline(painter, {top, {plot.left, plot.bottom}, right}, pen);
    DrawPolyline(painter, {top + QPoint(-kBarb, kBarb), top, top + QPoint(kBarb, kBarb)}, pen);
    DrawPolyline(painter, {right + QPoint(-kBarb, -kBarb), right, right + QPoint(-kBarb, kBarb)}, pen);
}

} // namespace

void TrendFrame::Load(CRecordReader& in)
{
    hasGrid = in.RawFlag();
    // The four fields are in the record only with a grid; reading them without one would take the
    // axis colour from the wrong place.
    if (hasGrid) {
        timeDivisions = in.Raw().U8();
        valueDivisions = in.Raw().U8();
        gridColor = in.RawColor();
        backColor = in.RawColor();
    }
    axisColor = in.RawColor();
}

Rect TrendFrame::Plot(const Rect& box) const
{
    const int arrowRoom = hasGrid ? 0 : kArrowRoom;
    return {box.left + (valueMarks > 1 ? kTickLength : 0), box.top + arrowRoom, box.right - arrowRoom,
            box.bottom - (timeMarks > 1 ? kTickLength : 0)};
}

Rect TrendFrame::Reach(const Rect& box) const
{
    // Every line runs between corners of the box and of the plot, up to and with the last of its pixels.
    const Rect plot = Plot(box);
    // In a box smaller than the room taken off it, the plot's edges can pass the box's opposite
    // ones, so the outermost are sought among all of them.
    const Rect corners{std::min({box.left, box.right, plot.left, plot.right}),
                       std::min({box.top, box.bottom, plot.top, plot.bottom}),
                       std::max({box.left, box.right, plot.left, plot.right}) + 1,
                       std::max({box.top, box.bottom, plot.top, plot.bottom}) + 1};
    return hasGrid ? corners : corners.Inflated(kBarb, kBarb);
}

Rect TrendFrame::Draw(CCanvas& canvas, const Rect& box, bool withPlot) const
{
    const Rect plot = Plot(box);
    // A single mark counts as none, which keeps Interval from dividing by zero. Mark 0 of the
    // values is at the bottom, whereas CTrendScale::MarkValue counts from the top.
    const TrendMarks values{plot.bottom, plot.top, valueMarks > 1 ? valueMarks : 0};
    const TrendMarks times{plot.left, plot.right, timeMarks > 1 ? timeMarks : 0};
    QPainter& painter = canvas.Painter(Reach(box));
    const QPen axis = LinePen(axisColor);

    // The fill comes first, as it would cover the lines, and the outline last. Without a grid,
    // withPlot changes nothing: the arrows are drawn either way.
    if (hasGrid && withPlot) {
        canvas.Fill(plot, backColor);
        ForGridLines(values, valueDivisions, gridColor, [&](int y, const QPen& pen) {
            DrawLine(painter, {plot.left, y}, {plot.right, y}, pen);
        });
        ForGridLines(times, timeDivisions, gridColor, [&](int x, const QPen& pen) {
            DrawLine(painter, {x, plot.top}, {x, plot.bottom}, pen);
        });
        DrawRectangle(painter, plot, axis);
    } else if (!hasGrid) {
        DrawArrowAxes(painter, box, plot, axis);
    }

    for (int mark = 0; mark < values.count; ++mark)
        DrawLine(painter, {box.left, values.At(mark)}, {plot.left, values.At(mark)}, axis);
    for (int mark = 0; mark < times.count; ++mark)
        DrawLine(painter, {times.At(mark), plot.bottom}, {times.At(mark), box.bottom}, axis);
    return plot;
}

} // namespace kestrum

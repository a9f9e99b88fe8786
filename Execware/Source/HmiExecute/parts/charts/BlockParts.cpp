/*
 * Draws aligned blocks and polygons filled to a level, and keeps a pair of axis ranges that
 * commands shift or zoom. The two drawing parts read their linked geometry and colours on each
 * Execute and paint at once, keeping nothing from the last run. The benchmark draws nothing: its
 * Execute refreshes the ranges from links, applies one command and stores the outcome, which
 * GetParam then hands out. Each axis does its arithmetic in floats and publishes the result as
 * bits in its number format.
 */
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/charts/Plot.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "Platform/Figures.h"

namespace kestrum {

namespace {

/// A solid block aligned in its box; with a linked extent it is a bar graph.
class CBlock final : public CVisualUnit
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_horizontal = in.U8();
        m_vertical = in.U8();
        m_color = in.Color();
        m_blockHeight = in.Coordinate();
        m_blockWidth = in.Coordinate();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        // The place in this list is the parameter number, so the block's own fields begin at 4,
        // after the box's four. Reordering them would change what existing numbers mean.
        return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_horizontal, m_vertical, m_color, m_blockHeight,
                           m_blockWidth);
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        const Rect box = GetBox(run);
        const auto [left, right] = Align(m_horizontal(run), box.Width(), m_blockWidth(run));
        const auto [top, bottom] = Align(m_vertical(run), box.Height(), m_blockHeight(run));
        // The edges are relative to the box until they are moved to its corner. Normalizing puts
        // them in order for a negative extent: at the start, -20 gives the edges 0 and -20, a
        // block on the other side of that corner.
        canvas.Fill(Rect{left, top, right, bottom}.Translated(box.TopLeft()).Normalized(), m_color(run));
        return Done(result);
    }

    /// The two edges, from the box's own.
    static std::pair<int, int> Align(int alignment, double room, double extent)
    {
        // In a room of 100, an extent of 40 gives 0 and 40 at the start, 30 and 70 in the centre,
        // 60 and 100 at the end. An extent beyond the room runs past the box: 140 in the centre
        // gives -20 and 120. An unlisted alignment counts as the start.
        enum { kStart, kCentre, kEnd };
        switch (alignment) {
        case kCentre: return {PlotPixel((room - extent) / 2), PlotPixel((room + extent) / 2)};
        case kEnd: return {PlotPixel(room - extent), PlotPixel(room)};
        default: return {0, PlotPixel(extent)};
        }
    }

    LinkedInt m_horizontal;
    LinkedInt m_vertical;
    LinkedColor m_color;
    LinkedInt m_blockHeight;
    LinkedInt m_blockWidth;
};

/// A polygon that fills up to a level, like a tank.
class CBlockEx final : public CVisualUnit
{
    enum class FillFrom : uint8_t { Top, Bottom, Left, Right };

    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_side = in.Code<FillFrom>();
        m_level = in.Coordinate();
        m_lineColor = in.Color();
        m_backColor = in.Color();
        m_levelColor = in.Color();
        // The points are relative to the box's corner. Braces make sure that x is read before y.
        for (int count = in.Raw().U16(); count > 0; --count)
            m_points.append(QPoint{in.RawCoordinate(), in.RawCoordinate()});
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_level, m_lineColor, m_backColor, m_levelColor);
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        const Rect box = GetBox(run);
        const Rect filled = Filled(box, PlotPixel(m_level(run)));
        const QPen pen = LinePen(m_lineColor(run));
        const QColor back = ToQRgb(m_backColor(run));
        const QColor level = ToQRgb(m_levelColor(run));

        const QPolygon outline = m_points.translated(PlotPixel(box.left), PlotPixel(box.top));
        // The whole shape is painted in the back colour first, then again in the level colour
        // under a clip, so the fill follows a slanted or notched outline. Both passes use the same
        // pen, which keeps the border whole.
        DrawPolygon(canvas.Painter(), outline, pen, back);
        // The clip has to stay a named object, so that it lives through the second drawing.
        // Intersecting with the box keeps a level above the full size from reaching outside.
        const CPlotClip clip(canvas, filled.Intersected(box));
        DrawPolygon(canvas.Painter(), outline, pen, level);
        return Done(result);
    }

    // Moves a single edge of the box copy, measured from the side where the fill starts. With a
    // top of 0, a bottom of 100 and a level of 30, filling from the bottom gives a top of 70.
    Rect Filled(Rect box, int level) const
    {
        switch (m_side) {
        case FillFrom::Top: box.bottom = Rect::Sum(box.top, level); break;
        case FillFrom::Bottom: box.top = Rect::Difference(box.bottom, level); break;
        case FillFrom::Left: box.right = Rect::Sum(box.left, level); break;
        case FillFrom::Right: box.left = Rect::Difference(box.right, level); break;
        }
        return box;
    }

    FillFrom m_side = FillFrom::Top;
    LinkedInt m_level;
    LinkedColor m_lineColor;
    LinkedColor m_backColor;
    LinkedColor m_levelColor;
    QPolygon m_points;
};

/// One axis of a CBenchmark.
class CBenchmarkAxis
{
public:
    void Load(CRecordReader& in)
    {
        m_format = in.Code<NumberFormat>();
        m_limits = LinkedRange::Read(in);
        m_segments = in.Raw().U8();
        m_segmentValue = in.I32().stored;
        // The limits of the record are kept twice: as the working range and as the one that Reset
        // brings back.
        m_high = m_initialHigh = static_cast<float>(FromBits(m_limits.high.stored, m_format));
        m_low = m_initialLow = static_cast<float>(FromBits(m_limits.low.stored, m_format));
    }

    // A link that gives no value, or an empty one, leaves its limit where the last run put it. A
    // linked limit is overwritten on each run, so a shift or zoom of it lasts for that run alone.
    void FollowLinks(CRunContext& run)
    {
        for (const auto& [link, limit] : {std::pair(m_limits.high.link, &m_high), {m_limits.low.link, &m_low}}) {
            if (CHmiDigital value; link.GetValue(run, value) && !value.IsEmpty())
                *limit = static_cast<float>(FromValue(value, m_format));
        }
    }

    void StepUp() { Move(Step(), Step()); }
    // With limits 10 and 110 and a step of 20, a signed axis goes to -10 and 90. An unsigned one
    // stops with its low end at zero and keeps its width, giving 0 and 100.
    void StepDown() { WouldPassZero(Step()) ? StopAtZero(m_high - m_low) : Move(-Step(), -Step()); }
    // The share is taken from the present width at each end, so 10 percent turns 0 to 100 into 10
    // to 90.
    void Narrow(int percent) { Move(-Share(percent), Share(percent)); }

    // Does not exactly undo Narrow, as the share comes from the smaller width: 10 percent turns 10
    // to 90 into 2 to 98. An unsigned axis that would pass zero keeps its centre instead: 5 to 105
    // becomes 0 to 110, both around 55.
    void Widen(int percent)
    {
        const float share = Share(percent);
        WouldPassZero(share) ? StopAtZero(m_high + m_low) : Move(share, -share);
    }

    void Reset()
    {
        m_high = m_initialHigh;
        m_low = m_initialLow;
    }

    /// Hexadecimal numbers are rounded on one axis and cut on the other.
    void Publish(bool roundsHex)
    {
        // Only the published bits lose their fraction; m_high and m_low keep theirs, so steps do
        // not add up rounding. An unsigned axis from 0 to 100 in 7 segments has a low end of 57
        // after four steps up, not 4 times 14.
        const bool cuts = m_format == NumberFormat::Unsigned || (m_format == NumberFormat::Hex && !roundsHex);
        const auto bits = [&](float number) { return ToBits(cuts ? std::trunc(number) : number, m_format); };
        m_limits.high.stored = bits(m_high);
        m_limits.low.stored = bits(m_low);
        m_segmentValue = bits(Step());
    }

    static constexpr int kParams = 3;

    bool GetParam(int number, CHmiDigital& value) const
    {
        if (!AnswerParam(number, value, m_limits.high, m_limits.low, m_segmentValue))
            return false;
        // The stored bits are typed again by format, so that an unsigned number with its top bit
        // set does not come out negative.
        if (IsUnsigned())
            value.SetDWord(value.GetInt());
        else
            value = NumberValue(value.GetInt(), m_format);
        return true;
    }

private:
    static constexpr float kAlmostZero = 1e-8F;

    // Hexadecimal and every other format besides signed and float count as unsigned here.
    bool IsUnsigned() const { return m_format != NumberFormat::Signed && m_format != NumberFormat::Float; }
    bool WouldPassZero(float fall) const { return IsUnsigned() && m_low - fall < kAlmostZero; }
    // Without segments the step is 0, which avoids a division by zero and makes shifts leave the
    // range as it is.
    float Step() const { return m_segments ? (m_high - m_low) / m_segments : 0; }
    float Share(int percent) const { return (m_high - m_low) * static_cast<float>(percent) / 100; }

    void Move(float high, float low)
    {
        m_high += high;
        m_low += low;
    }

    void StopAtZero(float high)
    {
        m_high = high;
        m_low = kAlmostZero;
    }

    NumberFormat m_format = NumberFormat::Signed;
    LinkedRange m_limits;
    uint8_t m_segments = 0;
    int32_t m_segmentValue = 0;
    float m_high = 0;
    float m_low = 0;
    float m_initialHigh = 0;
    float m_initialLow = 0;
};

/// Holds the ranges of two axes for other parts to follow; location commands shift and zoom them.
class CBenchmark final : public CHmiUnit
{
    // The numbers are cast straight from the location command, so their values and order matter.
    // Others match no branch in Apply and change nothing.
    enum class Command : uint32_t { Down = 7, Up, Right, Left, Narrow, Widen, Reset };

    void LoadFields(CRecordReader& in) override
    {
        m_horizontal.Load(in);
        m_vertical.Load(in);
        m_command = static_cast<Command>(in.U16().stored);
        m_interval = in.I32();
        m_zoomPercent = in.I32();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        constexpr int kAxis = CBenchmarkAxis::kParams;
        value.Clear();
        // Numbers 0 to 2 go to the horizontal axis, 3 to 5 to the vertical one and 6 to 8 to the
        // rest. The order of the tests keeps the reduced numbers from going negative.
        return m_horizontal.GetParam(number, value) || m_vertical.GetParam(number - kAxis, value)
               || AnswerParam(number - 2 * kAxis, value, m_command, m_interval, m_zoomPercent);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        // Links come before the command; the other way round, a linked limit would wipe out the
        // shift before it is published.
        m_horizontal.FollowLinks(run);
        m_vertical.FollowLinks(run);
        m_interval.stored = m_interval(run);
        // Apply uses the stored percentage, so it has to be refreshed before the command is
        // handled.
        m_zoomPercent.stored = m_zoomPercent(run);

        m_command = static_cast<Command>(run.TakeLocationCommand());
        Apply(m_horizontal, Command::Left, Command::Right);
        Apply(m_vertical, Command::Down, Command::Up);
        m_horizontal.Publish(false);
        m_vertical.Publish(true);
        return Done(result);
    }

    // Runs once for each axis: a direction matches just one of them, while zooming and reset act
    // on both.
    void Apply(CBenchmarkAxis& axis, Command down, Command up) const
    {
        if (m_command == down)
            axis.StepDown();
        else if (m_command == up)
            axis.StepUp();
        else if (m_command == Command::Narrow)
            axis.Narrow(m_zoomPercent.stored);
        else if (m_command == Command::Widen)
            axis.Widen(m_zoomPercent.stored);
        else if (m_command == Command::Reset)
            axis.Reset();
    }

    CBenchmarkAxis m_horizontal;
    CBenchmarkAxis m_vertical;
    Command m_command{};
    LinkedInt m_interval;
    LinkedInt m_zoomPercent;
};

} // namespace

// CBenchmarkAxis is not registered, since it is no unit but a member that CBenchmark holds twice.
void AddBlockParts(CUnitFactory& factory)
{
    factory.Add<CBlock>(PanelCode::Block);
    factory.Add<CBlockEx>(PanelCode::BlockEx);
    factory.Add<CBenchmark>(PanelCode::Benchmark);
}

} // namespace kestrum

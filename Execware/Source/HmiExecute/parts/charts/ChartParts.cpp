/*
 * Provides two chart parts and registers them, with two more, under their panel codes. The first
 * reads a whole block of values in one go and spaces them evenly along one axis, while the second
 * asks its links for one point at a time until told to stop. Both evaluate their links anew at
 * every pass, collect the points in page pixels and hand them to DrawPlot. Counts and current
 * values stay in members because GetParam publishes them, so they have to be set before a link
 * that may read them is evaluated. LoadFields must take the fields in exactly the order in which
 * the record holds them.
 */
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/charts/Plot.h"
#include "HmiExecute/parts/charts/XyCurveEx.h"
#include "HmiExecute/parts/charts/trend/TimeCurve.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

/// Draws the values of a block of registers side by side.
class CDataMap final : public CVisualUnit
{
    enum class Packing : uint8_t { Head, Middle, Tail };

    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_capacity = in.Raw().U16();
        m_count = in.U16();
        m_style = in.Code<PlotStyle>();
        m_color = in.Color();
        m_isVertical = in.RawFlag();
        m_isReversed = in.RawFlag();
        m_packing = in.Code<Packing>();
        m_transform = in.Coordinate().link;
        m_measuresFromOrigin = in.RawFlag();
        m_reader = in.U8().link;
        m_type = in.Code<DataType>();
        // The type settles how wide a value is, so it is checked before ValueSize() is used to
        // skip one value in the record.
        if (m_type < DataType::Byte || m_type > DataType::DWord)
            ThrowDamaged();
        in.Raw().Skip(ValueSize());
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        // m_values and m_current hold whatever the last pass left in them.
        const auto values = [this] { return QByteArrayView(m_values); };
        return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_packing, m_color, m_current, values, m_type,
                           int{m_isVertical}, CHmiDigital(), int{m_isReversed}, m_style, m_count, m_capacity);
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        constexpr int kMargin = 10;
        const int count = ReadValues(run);
        const Rect area = GetBox(run).Inflated(-kMargin, 0);
        const double length = m_isVertical ? area.Height() : area.Width();
        const double depth = m_isVertical ? area.Width() : area.Height();
        // The spacing comes from the capacity and not from the count, so a part-filled map keeps
        // its scale. With a length of 200 and a capacity of 5 the step is 50; 3 values then take
        // up 100, and the spare 100 gives a lead of 0 for Head, 50 for Middle and 100 for Tail.
        // The lower bound of 1 avoids a division by zero when the capacity is 1 or 0.
        const double step = length / std::max(m_capacity - 1, 1);
        const double spare = length - (count - 1) * step;
        const double lead = std::trunc(m_packing == Packing::Tail     ? spare
                                       : m_packing == Packing::Middle ? spare / 2
                                                                      : 0);

        QPolygon points;
        for (int index = 0; index < count; ++index) {
            const double plotted = Transform(run, index);
            // Reversing swaps the places within the values' own stretch, so the lead stays the
            // same: of 3 values the first takes place 2 and the last place 0.
            const double along = lead + std::trunc((m_isReversed ? count - 1 - index : index) * step);
            // With a depth of 100, a value of 30 lies 30 from the top or left edge, or else at 70,
            // which is 30 from the opposite edge.
            const double across = m_measuresFromOrigin ? plotted : depth - plotted;
            points << QPoint(PlotPixel(area.left + (m_isVertical ? across : along)),
                             PlotPixel(area.top + (m_isVertical ? along : across)));
        }
        DrawPlot(canvas, points, {m_style, m_color(run), m_isVertical ? area.left : area.bottom, true, m_isVertical});
        return Done(result);
    }

    size_t ValueSize() const { return m_type == DataType::Byte ? 1 : m_type == DataType::Word ? 2 : 4; }

    /// Gives their number.
    int ReadValues(CRunContext& run)
    {
        CHmiDigital block;
        m_reader.GetValue(run, block);
        // Only a buffer counts as a block. When the count link gives no number, bytes fall back to
        // no values at all, while words and double words keep the count of the pass before.
        if (block.GetType() == CHmiDigital::Type::Buffer)
            m_count.stored = m_count.link.Get<int32_t>(run).value_or(m_type == DataType::Byte ? 0 : m_count.stored);
        else
            block.Clear();
        // The limited count is stored back, so it is also what a later pass falls back on: 25 with
        // a capacity of 10 becomes 10.
        const int count = m_count.stored = std::clamp(m_count.stored, 0, m_capacity);
        m_values.assign(block.GetData().begin(), block.GetData().end());
        // Cuts a longer block and fills up a shorter one with zeros, so there are bytes for every
        // index below the count.
        m_values.resize(count * ValueSize());
        return count;
    }

    /// Makes a value the current one, which is what the transform reads.
    int Transform(CRunContext& run, int index)
    {
        const uint32_t bits = BitsAt(m_values, index * ValueSize(), ValueSize());
        if (m_type == DataType::Byte)
            m_current.SetByte(bits);
        else if (m_type == DataType::Word)
            m_current.SetWord(bits);
        else
            m_current.SetDWord(bits);
        // Without a number from the transform the raw bits are plotted. Bytes and words stay
        // positive, but a double word of 0xFFFFFFFF becomes -1.
        return m_transform.Get<int32_t>(run).value_or(static_cast<int32_t>(bits));
    }

    int m_capacity = 0;
    LinkedInt m_count;
    PlotStyle m_style = PlotStyle::Line;
    LinkedColor m_color;
    bool m_isVertical = false;
    bool m_isReversed = false;
    Packing m_packing = Packing::Head;
    CUnitLink m_transform;
    bool m_measuresFromOrigin = false; ///< From the top or the left.
    CUnitLink m_reader;
    DataType m_type = DataType::Word;

    std::vector<uint8_t> m_values;
    CHmiDigital m_current;
};

/// Asks its links for point after point, in pixels from its bottom left corner.
class CXyCurve final : public CVisualUnit
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_pointX = in.Coordinate();
        m_pointY = in.Coordinate();
        m_style = in.Code<PlotStyle>();
        m_color = in.Color();
        // GetParam gives this loaded number only until the first pass, which counts afresh from 0.
        m_count = in.Raw().U16();
        m_end = in.Flag();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        value.Clear();
        return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_pointX, m_pointY, m_style, m_color, m_count,
                           m_end);
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        // What the count holds; the end link may never say stop.
        constexpr int kMostPoints = UINT16_MAX;
        const Rect box = GetBox(run);
        QPolygon points;
        // Counting in the member gives the links the index of the point being asked for. After the
        // loop it is the number of points.
        for (m_count = 0; m_count < kMostPoints && !IsAtEnd(run); ++m_count) {
            const double x = m_pointX(run);
            const double y = m_pointY(run);
            points << QPoint(PlotPixel(box.left + x), PlotPixel(box.bottom - y));
        }
        // For bars nothing is drawn, though the points have been asked for and counted all the
        // same.
        if (!points.isEmpty() && m_style != PlotStyle::Bars) {
            const PlotLook look{m_style, m_color(run)};
            // The clip needs a name: a temporary would be destroyed, and the clipping undone,
            // before DrawPlot runs.
            const CPlotClip clip(canvas, {box.left, box.top, Rect::Sum(box.right, 1), Rect::Sum(box.bottom, 1)});
            DrawPlot(canvas, points, look);
        }
        return Done(result);
    }

    bool IsAtEnd(CRunContext& run) const
    {
        // A link that gives no value ends the curve just as a true one does.
        CHmiDigital isOver;
        m_end.link.GetValue(run, isOver);
        return isOver.IsEmpty() || isOver.GetBool();
    }

    LinkedInt m_pointX;
    LinkedInt m_pointY;
    PlotStyle m_style = PlotStyle::Line;
    LinkedColor m_color;
    int m_count = 0;
    LinkedFlag m_end;
};

} // namespace

void AddChartParts(CUnitFactory& factory)
{
    factory.Add<CDataMap>(PanelCode::DataMap);
    factory.Add<CXyCurve>(PanelCode::XyCurve);
    factory.Add<CTimeCurve>(PanelCode::TimeCurve);
    factory.Add<CXyCurveEx>(PanelCode::XyCurveEx);
}

} // namespace kestrum

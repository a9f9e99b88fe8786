/*
 * Edits the axes of an XY trend and rebuilds the drawing that depends on them. CPageCoord reads
 * the part into one set of settings and keeps a second to tell whether anything changed. OnApply
 * checks both axes before it writes their data, then colours the frame, rebuilds ticks and labels,
 * refits the curves and groups, and reads the part back. The order matters, because labels and
 * curves are calculated from the axis data written before them. FitCurve and FitAllCurves lay
 * curves over the plot by the same data.
 */
#include "Dll/Sheetry/Property.h"
#include "Dll/TintCombo/ColorComboBox.h"
#include "Forms/Refusal.h"
#include "Platform/NumberText.h"
#include "PlavEx/display/charts/XyTrendLayout.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "TempDll/XyCurve/XyTrend.h"

#include <cmath>

namespace xycurve {

namespace {

/// The runtime keeps an axis's segments in a byte.
constexpr int kMostSegments = 255;
// A longer tick is shortened to this when its axis is rebuilt.
constexpr int kLongestTick = 20;
/// Between a tick's end and its label.
constexpr int kLabelGap = 5;
/// A label is centred on its tick as though it were no wider, or no higher, than this.
constexpr int kLongestLabel = 20;

/// What the page edits of one axis, besides its format.
struct CoordAxis
{
    // Not zero if the labels are shown. The part stores the reverse, 0 for shown and 1 for hidden.
    int labels = 1;
    // The limits stay texts until OnApply, because the format that gives them a value can still
    // change.
    QString upper;
    QString lower;
    int segments = 1;

    bool operator==(const CoordAxis&) const = default;
};

// A snapshot of the page's settings. m_now is edited, and m_read is what the part held when it was
// last read.
struct CoordSettings
{
    CoordAxis x;
    CoordAxis y;
    int background = 1;
    int backColor = 0;
    int coordColor = 0;
    int scaleColor = 0;
    int valueColor = 0;
    // Filled only for comparing snapshots. The fields edit the formats in m_formats.
    TrendFormats formats;

    bool operator==(const CoordSettings& other) const
    {
        const auto same = [](const AxisFormat& a, const AxisFormat& b) {
            return a.type == b.type && a.total == b.total && a.decimals == b.decimals;
        };
        return x == other.x && y == other.y && background == other.background && backColor == other.backColor
               && coordColor == other.coordColor && scaleColor == other.scaleColor && valueColor == other.valueColor
               && same(formats.x, other.formats.x) && same(formats.y, other.formats.y);
    }
};

CUnitActBenchmark::Axis& AxisOf(CUnitActBenchmark& axes, int axis)
{
    // Axis 1 is the horizontal one and 2 the vertical one, here and throughout the page.
    return axis == 1 ? axes.horizontal : axes.vertical;
}

/// The value at `division` of `segments` from the lower limit, as a word of the axis's format.
uint32_t ValueAt(const CUnitActBenchmark::Axis& axis, int division, int segments)
{
    // With limits 0 and 100 and 4 segments, division 1 has the share 0.25 and the value 25.
    // `segments` must not be 0.
    const double share = double(division) / segments;
    const uint32_t low = axis.minimum.value;
    const uint32_t high = axis.maximum.value;
    // The limits are plain words whose bits mean different numbers by format: FFFFFFFF is -1 as a
    // signed decimal, but 4294967295 without a sign.
    switch (BasicFormat(axis.dataType)) {
    case OperandFormat::Float:
        return ToBits(float(FromBits<float>(low) + (FromBits<float>(high) - FromBits<float>(low)) * share));
    case OperandFormat::Dec: {
        // As a double it keeps the span from overflowing: from -2000000000 to 2000000000 it is
        // 4000000000, too much for 32 bits with a sign.
        const double from = FromBits<int32_t>(low);
        return ToBits(int32_t(std::lround(from + (FromBits<int32_t>(high) - from) * share)));
    }
    // The remaining formats count without a sign. Their words can exceed a 32-bit long, hence
    // llround.
    default: return uint32_t(std::llround(low + (double(high) - low) * share));
    }
}

int Rounded(double position)
{
    // Right for positions from 0 up, since the cast cuts towards zero: 33.3 gives 33 and 66.7
    // gives 67.
    return int(position + 0.5);
}

/// The coordinates page: the format, limits, segments and labels of each axis, and the colours of the frame.
class CPageCoord : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(xycurve::CPageCoord)

public:
    CPageCoord(const XyTrendShape& shape, TrendFormats& formats)
        : CFormPage(tr("Coordinates")), m_shape(shape), m_formats(formats)
    {
        // Read fills the shared formats as well as m_now, so the snapshot is taken after it.
        Read();
        m_read = m_now;
        m_read.formats = m_formats;
        const CPanel& panel = shape.trend.GetPanel();
        // Called for the horizontal axis first, which fixes the order of the field lists: m_limits
        // holds up and low of axis 1, then up and low of axis 2, and the other two lists hold one
        // field per axis. OnApply finds the field to blame by these positions.
        const auto axisGroup = [&](const QString& title, CoordAxis& axis, AxisFormat& format) {
            CForm& group = Group(title, 2);
            group.FormatCombo(tr("Data Type"), format.type);
            m_segments.push_back(&group.Number(tr("Segment"), axis.segments));
            group.Check(tr("Value"), axis.labels);
            group.Skip();
            // The format's digits and the limits can be edited only while the axis shows its
            // labels.
            const auto shown = [&axis] { return axis.labels != 0; };
            m_limits.push_back(&group.Text(tr("Up"), axis.upper).EnabledWhen(shown));
            m_limits.push_back(&group.Text(tr("Low"), axis.lower).EnabledWhen(shown));
            m_digits.push_back(&group.Number(tr("Total"), format.total, 1, 10).EnabledWhen(shown));
            group.Number(tr("Float"), format.decimals, 0, 10).EnabledWhen(shown);
        };
        axisGroup(tr("Hor"), m_now.x, m_formats.x);
        axisGroup(tr("Ver"), m_now.y, m_formats.y);
        CForm& colors = Group(tr("Color"), 2);
        colors.Add<CColorComboBox>(tr("Coord"), m_now.coordColor, panel);
        colors.Add<CColorComboBox>(tr("Scale"), m_now.scaleColor, panel);
        colors.Add<CColorComboBox>(tr("Value"), m_now.valueColor, panel);
        colors.Check(tr("Background"), m_now.background);
        colors.Add<CColorComboBox>(tr("Color"), m_now.backColor, panel).EnabledWhen([this] {
            return m_now.background != 0;
        });
    }

protected:
    bool OnApply() override
    {
        m_now.formats = m_formats;
        // Without a change the part isn't touched, which also spares it the wiring and the
        // rebuilding below.
        if (m_now == m_read)
            return true;
        // Upper and lower word of each axis, held back until both axes have passed, so that a
        // refusal at the second leaves the first unwritten.
        std::array<std::pair<uint32_t, uint32_t>, 2> limits;
        for (const int axis : {1, 2}) {
            const AxisFormat& format = Format(axis);
            const CoordAxis& edited = Edited(axis);
            if (format.decimals > format.total)
                return RefuseAsError(*m_digits[axis - 1],
                                     tr("Error! Decimal digits should be less than the total digits!"));
            if (edited.segments < 1 || edited.segments > kMostSegments)
                return RefuseAsError(*m_segments[axis - 1], tr("An axis has 1 to %1 segments.").arg(kMostSegments));
        }
        // A loop of its own, so that the digits of both axes are accepted before any text is
        // converted with them.
        for (const int axis : {1, 2}) {
            const ScaledFormat format = Format(axis).Scaled();
            const CoordAxis& edited = Edited(axis);
            // A text that yields no word counts as 0.
            const uint32_t upper = ScaledWord(edited.upper, format).value_or(0);
            const uint32_t lower = ScaledWord(edited.lower, format).value_or(0);
            // The index picks the lower limit's field, 1 for the horizontal axis and 3 for the
            // vertical one.
            if (!IsOrdered(lower, upper, format.type))
                return RefuseAsError(*m_limits[2 * (axis - 1) + 1],
                                     tr("Error! Lower limit should be less than upper limit!"));
            limits[axis - 1] = {upper, lower};
        }

        for (const int axis : {1, 2}) {
            auto& written = AxisOf(m_shape.axes, axis);
            const auto [upper, lower] = limits[axis - 1];
            const OperandFormat type = OperandFormat(Format(axis).type);
            written.dataType = type;
            written.maximum.value = upper;
            written.minimum.value = lower;
            written.segments = Edited(axis).segments;
            // Follows from the limits and the segment count, so it has to be written again
            // whenever one of them changes.
            written.segmentValue.value = SegmentStep(lower, upper, uint32_t(written.segments), type);
        }
        // A trend of an older file publishes nothing for its members to follow.
        if (!xytrend::IsWired(m_shape.trend) && !xytrend::Wire(m_shape.trend))
            throw CShapeError();
        // From here on the drawing is brought into line with the data just written. RebuildAxis
        // takes its segments and limits from the part, not from the page.
        WriteFrame();
        for (const int axis : {1, 2})
            RebuildAxis(axis);
        xytrend::LinkLabelLimits(m_shape.trend);
        FitAllCurves(m_shape);
        // The groups are fitted to their new children first and the whole trend last, as its
        // extent depends on theirs.
        for (CUnit* group : {&m_shape.frame, &m_shape.Ticks(1), &m_shape.Ticks(2)})
            group->FitToChildren();
        for (const int axis : {1, 2})
            m_shape.Labels(axis).FitToChildren();
        m_shape.trend.FitToChildren();
        m_shape.trend.BeginScaleMode(false);
        // The fields now show what the part holds, and applying again without an edit finds
        // nothing to do.
        Read();
        m_read = m_now;
        m_read.formats = m_formats;
        return true;
    }

private:
    const AxisFormat& Format(int axis) const { return axis == 1 ? m_formats.x : m_formats.y; }
    AxisFormat& Format(int axis) { return axis == 1 ? m_formats.x : m_formats.y; }
    CoordAxis& Edited(int axis) { return axis == 1 ? m_now.x : m_now.y; }

    void Read()
    {
        // Much of the state is taken from the drawing itself: the first tick and the first label
        // stand for all those of their axis.
        auto& area = Expect<CUnitPaint>(&m_shape.area);
        m_now.background = area.IsFilled();
        m_now.backColor = int(area.EffectiveFillColor());
        m_now.coordColor = int(area.frameColor.value);
        // The horizontal axis supplies the colours of ticks and labels. Applying gives them to
        // both axes.
        m_now.scaleColor = int(Expect<CUnitPaint>(m_shape.Ticks(1).GetChild(0)).frameColor.value);
        for (const int axis : {1, 2}) {
            const auto& stored = AxisOf(m_shape.axes, axis);
            const auto& first = Expect<CUnitText>(m_shape.Labels(axis).GetChild(0));
            if (axis == 1)
                m_now.valueColor = int(first.foreColor.value);
            AxisFormat& format = Format(axis);
            // Kept within 0 to 3 whatever the part stores.
            format.type = std::clamp(int(BasicFormat(stored.dataType)), 0, 3);
            // The digits are read from the first label, while the type comes from the axis data.
            format.total = first.digits.value;
            format.decimals = first.decimals.value;
            CoordAxis& edited = Edited(axis);
            edited.labels = Expect<CUnitAlter>(FindUnit(&m_shape.trend, {4, axis})).current.value == 0;
            uint32_t upper = stored.maximum.value;
            uint32_t lower = stored.minimum.value;
            edited.upper = ScaledText(upper, format.Scaled());
            edited.lower = ScaledText(lower, format.Scaled());
            edited.segments = stored.segments;
        }
    }

    void WriteFrame()
    {
        const auto coord = ColorRef(m_now.coordColor);
        // The first child is passed over, and so are children that aren't a CUnitPaint.
        for (size_t line = 1; line < m_shape.frame.children.size(); ++line) {
            if (auto* paint = dynamic_cast<CUnitPaint*>(m_shape.frame.children[line].get()))
                paint->frameColor.value = coord;
        }
        auto& holder = Expect<CUnitAlter>(FindUnit(&m_shape.trend, {2, 1}));
        holder.current.value = m_now.background ? 0 : 1;
        auto& area = Expect<CUnitPaint>(&m_shape.area);
        // Read takes the coordinate colour from the area, so it has to be written here as well as
        // to the lines.
        area.frameColor.value = coord;
        if (m_now.background) {
            area.SetSolidFill(ColorRef(m_now.backColor));
        } else {
            // Only the flag is cleared. The chosen colour isn't written while there is no
            // background.
            area.fillFlag.value = false;
        }
        xytrend::PublishBackground(holder, m_now.background != 0);
    }

    /// Ticks and labels anew: the first and the last stay, and `segments - 1` copies of the last go between them.
    void RebuildAxis(int axis)
    {
        const Rect plot = m_shape.Plot();
        const bool horizontal = axis == 1;
        const auto& settings = AxisOf(m_shape.axes, axis);
        const int count = settings.segments;
        // The first and last pixel both carry a tick, hence the size less one. The step stays a
        // fraction and each offset is rounded by itself, so errors don't add up: 101 pixels in 3
        // segments give a step of 33.33 and ticks at 0, 33, 67 and 100. OnApply has made sure that
        // the count is at least 1.
        const double step = double(horizontal ? plot.Width() - 1 : plot.Height() - 1) / count;

        UnitList& ticks = m_shape.Ticks(axis).children;
        // Both ends are moved out before the list is cleared, which would destroy them. The axis
        // needs two ticks at least, since the front and the back must be different units.
        UnitPtr firstTick = std::move(ticks.front());
        UnitPtr lastTick = std::move(ticks.back());
        // The length is taken from the first tick. A negative one, which runs to the left, is
        // below the cap and stays as it is.
        const int tick = std::min(horizontal ? firstTick->height.value : firstTick->width.value, kLongestTick);
        ticks.clear();
        const auto placeTick = [&](CUnit& line, int offset) {
            if (horizontal) {
                line.SetStoredRect(Rect::FromSize(plot.left + offset, plot.bottom - 1, 0, tick));
            } else {
                line.SetStoredRect(Rect::FromSize(plot.left, plot.top + offset, tick, 0));
            }
        };
        placeTick(*firstTick, 0);
        ticks.push_back(std::move(firstTick));
        // Three segments take two copies and so have four ticks; a single segment takes none.
        for (int division = 1; division < count; ++division) {
            UnitPtr line = lastTick->Clone();
            placeTick(*line, Rounded(division * step));
            ticks.push_back(std::move(line));
        }
        placeTick(*lastTick, Rounded(count * step));
        ticks.push_back(std::move(lastTick));
        xytrend::PublishTicks(m_shape.Ticks(axis), ColorRef(m_now.scaleColor));

        auto& shown = Expect<CUnitAlter>(FindUnit(&m_shape.trend, {4, axis}));
        shown.current.value = Edited(axis).labels ? 0 : 1;
        // Rebuilt in the same way as the ticks, so there are again `segments + 1` of them, and two
        // must exist beforehand.
        UnitList& labels = m_shape.Labels(axis).children;
        UnitPtr first = std::move(labels.front());
        UnitPtr last = std::move(labels.back());
        labels.clear();
        labels.push_back(std::move(first));
        for (int division = 1; division < count; ++division)
            labels.push_back(last->Clone());
        labels.push_back(std::move(last));
        const ScaledFormat format = Format(axis).Scaled();
        for (size_t index = 0; index < labels.size(); ++index) {
            auto& label = Expect<CUnitText>(labels[index].get());
            // The list runs from the maximum down to the minimum.
            const int division = count - int(index);
            const Rect old = label.GetStoredRect();
            // Half the label's size, rounded up: a width of 15 gives 8, while a width of 50 counts
            // as 20 and gives 10.
            const int half = (std::min(horizontal ? old.Width() : old.Height(), kLongestLabel) + 1) / 2;
            if (horizontal) {
                const int centre = plot.left + Rounded(division * step);
                // Labels stand below the ticks. With a tick of 8 the label begins 8 + 5 = 13
                // pixels under the plot's last row.
                label.SetStoredRect(
                    Rect::FromSize(centre - half, plot.bottom - 1 + tick + kLabelGap, old.Width(), old.Height()));
            } else {
                // A tick that runs to the left has a negative length.
                const int centre = plot.bottom - 1 - Rounded(division * step);
                // The right edge lies at the plot's left side plus the tick less the gap. With a
                // tick of -8 that is 13 pixels to the left of the plot.
                label.SetStoredRect(Rect::FromSize(plot.left - old.Width() + tick - kLabelGap, centre - half,
                                                   old.Width(), old.Height()));
            }
            // The panel computes the value; the text keeps it as the sheet writes it.
            uint32_t value = ValueAt(settings, division, count);
            label.text.value = ScaledText(value, format);
        }
        if (!xytrend::WireLabels(m_shape.trend, axis, format.total, format.decimals, ColorRef(m_now.valueColor)))
            throw CShapeError();
        // The labels are told of the change only after they are wired and have their digits and
        // colour.
        for (const UnitPtr& label : labels)
            label->OnChanged();
    }

    // Both references belong to the caller and must outlive the page. The fields edit m_formats
    // directly, before anything is applied.
    const XyTrendShape& m_shape;
    TrendFormats& m_formats;
    CoordSettings m_now;
    CoordSettings m_read;
    std::vector<CField*> m_limits;
    std::vector<CField*> m_digits;
    std::vector<CField*> m_segments;
};

} // namespace

void FitAllCurves(const XyTrendShape& shape)
{
    for (CUnit* group : {&shape.fixedCurves, &shape.pickedCurves}) {
        for (const UnitPtr& curve : group->children)
            FitCurve(*curve, shape);
    }
}

// Works from the limits that the axes hold at the time of the call, so a curve has to be fitted
// again after they change. OnApply does this for all curves of both groups.
void FitCurve(CUnit& curve, const XyTrendShape& shape)
{
    const Rect plot = shape.Plot();
    PlaceCurve(curve, plot);
    // Child -1 converts for the horizontal axis and child -2 for the vertical one. A plot 301
    // pixels wide gives a distance of 300, the same span that RebuildAxis divides into segments,
    // so that curves and ticks agree.
    SetDistance(curve, -1, shape.axes.horizontal, plot.Width() - 1, shape.axes.horizontal.dataType);
    SetDistance(curve, -2, shape.axes.vertical, plot.Height() - 1, shape.axes.vertical.dataType);
    for (const int axis : {1, 2})
        xytrend::FollowAxis(SubPart<CUnitActConvert>(curve, {-axis}), shape.trend, axis);
}

// `formats` is overwritten with what the part holds as soon as the page is constructed. The page
// keeps references to it and to `shape`, so both must live as long as the sheet.
CFormPage& AddCoordinatesPage(CProperty& sheet, const XyTrendShape& shape, TrendFormats& formats)
{
    return sheet.Add<CPageCoord>(shape, formats);
}

} // namespace xycurve

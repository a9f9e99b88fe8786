/*
 * Holds the axes, lines and scales of a time chart, moves them to and from an archive, writes them
 * for the panel and draws a preview. Serialize serves loading and saving with the same statements,
 * so their order is the file format, and counts read early size the vectors read later. All scales
 * share one count of value marks, while the time axis goes by the size of its own vector. Marks
 * are known by their address, so labels that follow them must be linked again after the sections
 * change. The curves drawn are random percentages, not values within a scale.
 */
#include "PlavEx/display/charts/UnitTimeChart.h"

#include "Platform/Figures.h"
#include "Platform/Numeric.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The fewest bytes that one mark takes in an archive, passed along when a loaded count of marks is
// checked.
constexpr qsizetype kLeastMarkBytes = 5;
constexpr int kTickLength = 5;

void SerializeLineName(CPartArchive& ar, QString& name)
{
    constexpr int kLength = tagTREND_INFO::kMaxNameLength;
    if (ar.IsOld()) {
        ar.Raw().ReadOldStringA(kLength, name);
    } else {
        // The name takes a fixed 32 UTF-16 units, filled up with zeros; a longer one is cut. When
        // loading, Fields overwrites what was copied in here.
        std::array<char16_t, kLength> units{};
        std::copy_n(name.utf16(), std::min<qsizetype>(name.size(), kLength), units.begin());
        ar.Raw().Fields(units);
        // A name of exactly 32 units has no zero after it; the search then stops at the end of the
        // array and all units are kept.
        if (ar.IsLoading())
            name = QString::fromUtf16(units.data(), std::ranges::find(units, u'\0') - units.begin());
    }
}

/// The pixel at which division `index` of `count` starts.
int DivisionAt(int extent, qint64 index, qint64 count)
{
    // An axis with a single mark has no divisions, and its offset is 0 instead of a division by
    // zero.
    return count > 0 ? SaturatingCast(double(index) * extent / count + 0.5) : 0;
}

/// Calls `draw(offset, endsSection)` for each grid line inside an axis.
void ForEachGridLine(int extent, qint64 marks, qint64 linesPerSection, const auto& draw)
{
    // More lines than pixels can't be told apart, and a damaged file could ask for billions.
    const qint64 sections = marks - 1;
    // Leaves just the lines between sections. Six marks with 5 lines each make 25 divisions, which
    // an axis of 20 pixels reduces to 5.
    if (sections * linesPerSection > extent)
        linesPerSection = 1;
    // Both ends of the axis are left out. With 25 divisions, i runs from 1 to 24 and 5, 10, 15 and
    // 20 end a section. With 0 lines per section the body isn't entered, so the remainder never
    // divides by zero.
    for (qint64 i = 1; sections > 0 && i < sections * linesPerSection; ++i)
        draw(DivisionAt(extent, i, sections * linesPerSection), i % linesPerSection == 0);
}

void DrawChartAxes(QPainter& painter, const Rect& plot, const QPen& pen)
{
    const QPoint origin(plot.left, plot.bottom);
    const QPoint timeTip = plot.BottomRight();
    const QPoint valueTip = plot.TopLeft();
    DrawLine(painter, origin, timeTip, pen);
    DrawLine(painter, origin, valueTip, pen);
    // Each pass draws one half of both arrowheads, going back from the tips.
    for (const int side : {-kTickLength, kTickLength}) {
        DrawLine(painter, timeTip, timeTip + QPoint(-kTickLength, side), pen);
        DrawLine(painter, valueTip, valueTip + QPoint(side, kTickLength), pen);
    }
}

} // namespace

void CUnitTimeChart::SetValueSections(int sections)
{
    // Five sections make six marks; a negative number counts as no sections and leaves one mark.
    m_valueMarkCount = std::max(sections, 0) + 1;
    for (tagTREND_INFO& line : lines) {
        if (line.scale)
            line.scale->marks = ScaleMarks(m_valueMarkCount);
    }
}

void CUnitTimeChart::SetTimeSections(int sections)
{
    // The old marks go away with their links, so the time labels have to be linked to the new
    // ones, as timetrend::Relayout does.
    timeMarks = ScaleMarks(std::max(sections, 0) + 1);
}

void CUnitTimeChart::Serialize(CPartArchive& ar)
{
    constexpr qsizetype kLeastLineBytes = 38;

    CUnit::Serialize(ar);
    const bool firstLayout = ar.OldClassVersion() == 0;
    ar.U8(hasGrid);
    if (hasGrid) {
        // The first layout has no grid counts, so the chart keeps those it has.
        if (!firstLayout)
            ar.I32(timeGridCount, valueGridCount);
        ar.U32(backColor, gridColor);
    }
    ar.U32(frameColor, currentInfo.value, timeLabelFlags);
    // Has to come before the lines, since SerializeLine sizes the marks of each scale by it.
    m_valueMarkCount = ar.Count(m_valueMarkCount, 0);
    ar.I32(valueLabelStep);
    ar.Link(baseAddress.link);
    ar.Link(currentAddress.link);
    ar.Link(currentInfo.link);
    ar.I32(baseAddress.value);
    // The first layout has one more byte at this place, which is passed over.
    if (firstLayout)
        ar.Raw().Skip(1);
    ar.U8(storageMode);
    ar.I32(storageSize, head, tail, currentAddress.value);
    // The sampling fields are in the archive only for a ring, and the period only for periodic
    // sampling. Each mode must be read before it is tested.
    if (storageMode == StorageMode::RotateOverwrite) {
        ar.U8(samplingMode);
        if (samplingMode == SamplingMode::Periodic)
            ar.U32(period);
    }
    ar.U32(initialTime);
    timeMarks.resize(ar.Count(timeMarks.size(), kLeastMarkBytes));
    ar.I32(timeLabelStep);
    for (Linked<uint32_t>& mark : timeMarks)
        ar.U32(mark);
    ar.Items(lines, kLeastLineBytes, [&](tagTREND_INFO& line) { SerializeLine(ar, line); });
}

void CUnitTimeChart::SerializeLine(CPartArchive& ar, tagTREND_INFO& line) const
{
    ar.U32(line.color);
    ar.U8(line.style);
    SerializeLineName(ar, line.name);
    bool hasScale = line.scale.has_value();
    ar.U8(hasScale);
    if (!hasScale)
        return;

    // When saving, the scale is there already; when loading, it is created if the line has none
    // yet.
    TrendScale& scale = line.scale ? *line.scale : line.scale.emplace();
    ar.U32(scale.minimum, scale.maximum);
    ar.U8(scale.format, scale.dataType, scale.showScale);
    // The count comes from the chart's header and not from the scale. When loading, it is checked
    // before the vector grows; when saving, a scale with another number of marks is brought to the
    // count that the header gives.
    scale.marks.resize(ar.IsLoading() ? ar.Raw().CheckCount(m_valueMarkCount, kLeastMarkBytes) : m_valueMarkCount);
    for (Linked<uint32_t>& mark : scale.marks)
        ar.U32(mark);
}

void CUnitTimeChart::WriteDownload(CRecordWriter& out) const
{
    const bool ring = storageMode == StorageMode::RotateOverwrite;

    out.Begin(PanelCode::TimeChart);
    out.Geometry();
    out.U8(hasGrid);
    if (hasGrid) {
        out.U8(timeGridCount, valueGridCount);
        out.Color(gridColor);
        out.Color(backColor);
    }
    out.Color(frameColor);
    out.U8(storageMode);
    if (ring) {
        out.U8(samplingMode);
        if (samplingMode == SamplingMode::Periodic)
            out.U32(period);
    }
    // From here on the record differs from the archive in its order. The ring's links follow only
    // for a ring, as the sampling fields above do.
    out.I32(storageSize, timeLabelFlags, baseAddress);
    out.Link(currentInfo.link);
    if (ring) {
        out.Link(head.link);
        out.Link(tail.link);
    }
    out.Count8(lines.size());
    out.Count8(m_valueMarkCount);
    for (const tagTREND_INFO& line : lines) {
        out.Color(line.color);
        // The flag says whether the scale's four fields follow. Line names and the marks
        // themselves aren't part of the record, only the number of marks.
        out.U8(line.style, line.scale.has_value());
        if (line.scale) {
            out.U8(line.scale->format, line.scale->dataType);
            out.U32(line.scale->minimum, line.scale->maximum);
        }
    }
    out.Count8(timeMarks.size());
    out.U32(initialTime);
}

std::optional<QString> CUnitTimeChart::PreviewOfValueMark(const EXPROPERTY& mark) const
{
    for (const tagTREND_INFO& line : lines) {
        if (!line.scale)
            continue;
        const TrendScale& scale = *line.scale;
        // Compares addresses, not values, so a copy of a mark is not found. A time mark belongs to
        // no scale and ends in nullopt.
        const auto at = std::ranges::find_if(scale.marks, [&](const Linked<uint32_t>& m) { return &m.link == &mark; });
        if (at == scale.marks.end())
            continue;
        // The limits are raw bits: 0xFFFFFFFF is -1 in Dec, but 4294967295 in a format of the
        // default case.
        const auto value = [&scale](uint32_t bits) -> double {
            switch (scale.format) {
            case OperandFormat::Float: return std::bit_cast<float>(bits);
            case OperandFormat::Dec: return int32_t(bits);
            default: return bits;
            }
        };
        // From the top down, as the panel numbers them.
        const int sections = std::max(int(scale.marks.size()) - 1, 1);
        const double low = value(scale.minimum);
        const double high = value(scale.maximum);
        // With limits 0 and 100 and six marks, the first mark gives 0 + 5 * 100 / 5 = 100, the
        // third 60 and the last 0. A single mark shows the minimum.
        const double shown = low + double(int(scale.marks.end() - at) - 1) * (high - low) / sections;
        return scale.format == OperandFormat::Float ? QString::number(shown, 'f', 6)
                                                    : QString::number(std::llround(shown));
    }
    return std::nullopt;
}

void CUnitTimeChart::DescribeProperties(CPropertyTable& table)
{
    const auto addLive = [&table](const QString& name, auto& property, PROPERTYTYPE kind = PROPERTYTYPE::Int) {
        table.Add(name, kind, property).Delivers(ValueType::NoValue);
    };
    DescribeGeometry(table, {tr("Hor Coord"), tr("Ver Coord"), tr("Height"), tr("Width")}, PROPERTYTYPE::Int);
    table.Add(tr("Base address"), PROPERTYTYPE::Int, baseAddress);
    for (size_t i = 0; i < timeMarks.size(); ++i)
        addLive(tr("Time Scale") + QString::number(i), timeMarks[i]);
    addLive(tr("Current Pick Address"), currentAddress);
    addLive(tr("Current Pick Info"), currentInfo, PROPERTYTYPE::Text);
    addLive(tr("Pick Head"), head);
    addLive(tr("Pick Tail"), tail);
    for (tagTREND_INFO& line : lines) {
        if (!line.scale)
            continue;
        // The panel numbers the marks by this count, whoever added the line.
        line.scale->marks.resize(m_valueMarkCount);
        // The marks are added only after the resize, which can move them to other addresses.
        for (Linked<uint32_t>& mark : line.scale->marks)
            addLive(tr("Y Scale"), mark);
    }
}

void CUnitTimeChart::OnDraw(QPainter& painter) const
{
    constexpr int kArrowRoom = 7;

    Rect plot = GetRect();
    // The ticks reach out to the left and below, so the plot gives up that room to keep them
    // inside the unit.
    plot.left += kTickLength;
    plot.bottom -= kTickLength;
    if (hasGrid) {
        // The grid fills the background, so it comes first; ticks and frame drawn before it would
        // be partly covered.
        DrawGrid(painter, plot);
        DrawTicks(painter, plot, 0);
        DrawRectangle(painter, {plot.left, plot.top, plot.right + 1, plot.bottom + 1}, LinePen(frameColor));
    } else {
        // The axes take the full length, then the plot shrinks so that ticks and curves end short
        // of the arrowheads. Starting at 1 leaves out the tick at the origin.
        DrawChartAxes(painter, plot, LinePen(frameColor));
        plot.top += kArrowRoom;
        plot.right -= kArrowRoom;
        DrawTicks(painter, plot, 1);
    }

    for (const tagTREND_INFO& line : lines) {
        QPolygon points;
        // Six values span five divisions, so the first point is on the left edge and the last on
        // the right. The preview joins them with a polyline whatever the line's style.
        for (size_t i = 0; i < line.preview.size(); ++i) {
            points << QPoint(plot.left + DivisionAt(plot.Width(), i, line.preview.size() - 1),
                             plot.bottom - Scaled(plot.Height(), line.preview[i], 100));
        }
        DrawPolyline(painter, points, LinePen(line.color));
    }
}

void CUnitTimeChart::DrawGrid(QPainter& painter, const Rect& plot) const
{
    // Solid lines separate the sections, dotted ones divide them.
    const auto pen = [this](bool solid) { return LinePen(gridColor, 1, solid ? PenStyle::Solid : PenStyle::Dot); };
    FillRect(painter, plot, backColor);
    ForEachGridLine(plot.Width(), timeMarks.size(), timeGridCount, [&](int offset, bool endsSection) {
        DrawLine(painter, {plot.left + offset, plot.top}, {plot.left + offset, plot.bottom}, pen(endsSection));
    });
    // Offsets count upwards from the bottom, where the value axis starts.
    ForEachGridLine(plot.Height(), m_valueMarkCount, valueGridCount, [&](int offset, bool endsSection) {
        DrawLine(painter, {plot.left, plot.bottom - offset}, {plot.right, plot.bottom - offset}, pen(endsSection));
    });
}

void CUnitTimeChart::DrawTicks(QPainter& painter, const Rect& plot, int first) const
{
    const QPen pen = LinePen(frameColor);
    const qint64 timeMarkCount = timeMarks.size();
    for (qint64 i = first; i < timeMarkCount; ++i) {
        // The last mark falls on the right end, as n marks make n - 1 divisions; a lone mark gets
        // its tick at the origin.
        const QPoint onAxis(plot.left + DivisionAt(plot.Width(), i, timeMarkCount - 1), plot.bottom);
        DrawLine(painter, onAxis, onAxis + QPoint(0, kTickLength), pen);
    }
    for (int i = first; i < m_valueMarkCount; ++i) {
        const QPoint onAxis(plot.left, plot.bottom - DivisionAt(plot.Height(), i, m_valueMarkCount - 1));
        DrawLine(painter, onAxis - QPoint(kTickLength, 0), onAxis, pen);
    }
}

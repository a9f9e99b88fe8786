// The charts that draw the present values of several registers side by side.

#include "Content/kit/Kit.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/charts/TimeTrendLayout.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"

namespace content {

namespace {

constexpr Rect kChartArea{0, 0, 240, 140};
constexpr int kValues = 5;

Part Axis(QPoint from, QPoint to)
{
    Part line = Make<CUnitPaintLine>(Rect{from.x(), from.y(), to.x(), to.y()});
    line.As<CUnitPaintLine>().frameColor.value = palette::kSlate;
    return line;
}

/// A trend of `count` words; the caller links what delivers them.
Part WordTrend(const Rect& area, int count)
{
    Part part = Make<CUnitTrend>(area);
    auto& trend = part.As<CUnitTrend>();
    trend.totalCount.value = count;
    trend.realCount.value = count;
    trend.color.value = palette::kAccent;
    trend.dataType.value = TrendDataType::Word;
    return part;
}

/// The trend's values become heights within it, however large it is made, through a contained conversion.
void ConvertToHeight(Part& part)
{
    auto& trend = part.As<CUnitTrend>();
    Part height = Make<CUnitActConvert>();
    auto& convert = height.As<CUnitActConvert>();
    Follow(convert.operand.link, trend, trend.value.link);
    Follow(convert.target.up.link, trend, trend.height.link);
    part.Compute(trend.distance.link, std::move(height));
}

} // namespace

/// (1) a structure whose members are the charted registers, in chart order; (2) the trend that draws the
/// structure's record, with (2, -1) the conversion of a value into its height; (3) on, the axes.
Part FoldChartTemplate()
{
    Part record = Make<CUnitActStruct>();
    auto& members = record.As<CUnitActStruct>();
    for (int value = 0; value < kValues; ++value) {
        auto variable = std::make_unique<CUnitActVarRead>(Owner());
        variable->SetRegister(Psw(kFirstUserRegister + value));
        ring::AppendMember(members, std::move(variable));
    }

    Part chart = WordTrend(kChartArea, kValues);
    chart.As<CUnitTrend>().dataBlock.link.SetFpLink(&members, &members.structData.link, ExPropType::Own);
    ConvertToHeight(chart);

    const QPoint origin(kChartArea.left, kChartArea.bottom);
    return Group(std::move(record), std::move(chart), Axis(origin, kChartArea.TopLeft()),
                 Axis(origin, kChartArea.BottomRight()))
        .KeptWhole();
}

} // namespace content

namespace content {

/// The chart and its first time label; the sampling part that it carries keeps its ring.
Part TimeTrendTemplate()
{
    constexpr Rect kPlot{48, 0, 348, 180};
    constexpr int kRing = 1000;

    Part chartPart = Make<CUnitTimeChart>(kPlot);
    auto& chart = chartPart.As<CUnitTimeChart>();
    chart.storageMode = StorageMode::RotateOverwrite;
    chart.samplingMode = SamplingMode::Periodic;
    chart.period = 1;
    chart.storageSize = 100;
    chart.initialTime = 30;
    chart.timeLabelFlags = 0x07;
    chart.timeLabelStep = 1;
    chart.valueLabelStep = 1;
    chart.gridColor = palette::kBorder;
    chart.frameColor = palette::kSlate;
    chart.baseAddress.value = kRing;
    tagTREND_INFO& line = chart.lines.emplace_back();
    line.name = "Line0";
    line.color = palette::kAccent;
    TrendScale& scale = line.scale.emplace();
    scale.maximum = 100;
    scale.showScale = true;
    chart.SetValueSections(5);

    auto record = std::make_unique<CUnitActVarRead>(Owner());
    record->SetRegister(PswBlock(kRing, 1));
    Follow(record->address.link, chart, chart.currentAddress.link);
    chart.AttachContained(chart.currentInfo.link, std::move(record));
    for (auto [link, address] : {std::pair{&chart.head.link, kRing}, {&chart.tail.link, kRing + ring::kTailOffset}}) {
        auto pointer = std::make_unique<CUnitActVarRead>(Owner());
        pointer->SetRegister(Psw(address));
        chart.AttachContained(*link, std::move(pointer));
    }

    TextLook look;
    look.font = Font(12);
    Part trend = Group(std::move(chartPart), Label({}, "00:00:00", look)).KeptWhole();
    timetrend::Relayout(*trend);
    // The editor gives the ring its place at each download.
    trend->saveNumber = 0;
    trend->saveMode = 1;

    Part sampler = SamplerTemplate();
    ring::CSampler rings(*sampler);
    auto& pulse = dynamic_cast<CUnitActPulse&>(rings.Pulse());
    pulse.AttachContained(pulse.permit.link, PermitTemplate().Finish());
    CUnitActVarRead base(Owner());
    base.SetWordObject(kLocalLink);
    base.address.value = kRing;
    rings.Place(base);
    rings.SetCapacity(chart.storageSize);
    trend->AddAttached(std::move(sampler).Finish());
    return trend;
}

} // namespace content

namespace content {

Part TimeTrend(const Rect& plot, const RegisterAddress& source, int seconds)
{
    Part trend = TimeTrendTemplate();
    auto& chart = timetrend::Chart(*trend);
    chart.SetStoredRect(plot);
    chart.initialTime = uint32_t(seconds);
    chart.storageSize = seconds;
    ring::CSampler sampler(*trend->GetFirstAttachedPart());
    sampler.SetCapacity(seconds);
    std::vector<std::unique_ptr<CUnitActVar>> sampled;
    sampled.push_back(std::make_unique<CUnitActVarRead>(Owner()));
    sampled.back()->SetRegister(source);
    ring::SetSampledMembers(sampler.Record(), std::move(sampled));
    sampler.UpdateRecordLength();
    timetrend::Relayout(*trend);
    return trend;
}

} // namespace content

namespace content {

/// (1) the curve, whose x block (1, -1) reads the pairs at the address that the curve gives.
Part XyCurveTemplate()
{
    constexpr int kPoints = 20;
    Part curvePart = Make<CUnitXyCurveEx>(Rect{0, 0, 240, 180});
    auto& curve = curvePart.As<CUnitXyCurveEx>();
    curve.bufferSize.value = kPoints;
    curve.sharedBlock = true;
    curve.transparent = false;
    curve.displayMode = XyDisplayMode::LinesAndPoints;
    curve.frameColor.value = palette::kSlate;
    curve.lineColor.value = palette::kAccent;
    curve.pointColor.value = palette::kAccent;
    curve.pointSize = 2;
    curve.xAxis.registerCode = kFirstUserRegister;
    auto block = std::make_unique<CUnitActVarRead>(Owner());
    block->SetRegister(PswBlock(kFirstUserRegister, 2 * kPoints));
    Follow(block->address.link, curve, curve.xAxis.dataAddress.link);
    curve.AttachContained(curve.xAxis.pickData.link, std::move(block));
    return Group(std::move(curvePart)).KeptWhole();
}

} // namespace content

namespace content {

namespace {

constexpr Rect kRealTrendArea{0, 0, 240, 140};
/// The samples that a line shows, and its sampling part keeps.
constexpr int kRealTrendSamples = 30;

} // namespace

/// A line of a real trend: the trend (the part itself) draws what the pick (-1) collects from its ring, newest last,
/// with (-2) the conversion of a value into a height. The pick reads each slot through its structure (-1, -1), whose
/// member (-1, -1, -1) follows the slot, and the ring's head and tail through (-1, -2) and (-1, -3).
Part RealTrendLineTemplate()
{
    constexpr int kCount = kRealTrendSamples;
    constexpr int kRing = 1000;
    Part linePart = WordTrend(kRealTrendArea, kCount);
    auto& line = linePart.As<CUnitTrend>();

    auto pick = std::make_unique<CUnitActQueuePick>(Owner());
    pick->operand.value = kCount + 1;
    pick->pickingNumber.value = kCount;
    pick->dataLength.value = 1;
    pick->baseAddress.value = kRing;
    pick->dataType = ItemType::Word;
    pick->direction = QueueDirection::Back;
    pick->reverseOutput = true;
    auto sample = std::make_unique<CUnitActStruct>(Owner());
    auto value = std::make_unique<CUnitActVarRead>(Owner());
    value->SetRegister(Psw(kRing + ring::kRecordsOffset));
    value->address.link.SetFpLink(pick.get(), &pick->headAddress.link, ExPropType::Own);
    ring::AppendMember(*sample, std::move(value));
    pick->AttachContained(pick->pickData.link, std::move(sample));
    for (auto [link, address] :
         {std::pair{&pick->headAddress.link, kRing}, {&pick->endAddress.link, kRing + ring::kTailOffset}}) {
        auto pointer = std::make_unique<CUnitActVarRead>(Owner());
        pointer->SetRegister(Psw(address));
        pick->AttachContained(*link, std::move(pointer));
    }
    CUnitActQueuePick& collected = *line.AttachContained(line.dataBlock.link, std::move(pick));
    Follow(line.realCount.link, collected, collected.pickedNumber.link);
    ConvertToHeight(linePart);
    return linePart;
}

/// The sampling part of one line: its one member is the line's register, without the clock.
Part RealTrendSamplerTemplate()
{
    Part sampler = SamplerTemplate();
    ring::CSampler rings(*sampler);
    ring::SetClockMembers(rings.Record(), 0);
    rings.SetCapacity(kRealTrendSamples);
    rings.UpdateRecordLength();
    return sampler;
}

/// The frame, and one line with its sampling part attached in the line's place.
Part RealTrendTemplate()
{
    const QPoint origin(kRealTrendArea.left, kRealTrendArea.bottom);
    Part trend = Group(RealTrendLineTemplate(), Axis(origin, kRealTrendArea.TopLeft()),
                       Axis(origin, kRealTrendArea.BottomRight()))
                     .KeptWhole();
    trend->AddAttached(RealTrendSamplerTemplate().Finish());
    return trend;
}

} // namespace content

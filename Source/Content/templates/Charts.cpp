// The charts that draw the present values of several registers side by side.

#include "Content/figures/KeyFigures.h"
#include "Content/kit/Kit.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/charts/HistoryTrendLayout.h"
#include "PlavEx/display/charts/TimeTrendLayout.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActDatalocationInput.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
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

/// Attaches the sampling part of a trend, with a ring of `records` in PSW from `base` on, which the editor places
/// anew at each download.
void AttachSampler(Part& trend, int base, int records)
{
    trend->saveNumber = 0;
    trend->saveMode = 1;
    Part sampler = SamplerTemplate();
    ring::CSampler rings(*sampler);
    CUnitActVarRead at(Owner());
    at.SetWordObject(kLocalLink);
    at.address.value = base;
    rings.Place(at);
    rings.SetCapacity(records);
    rings.UpdateRecordLength();
    trend->AddAttached(std::move(sampler).Finish());
}

/// A trend of `count` words that draws what `pick` collects of a ring at `base`, oldest first. The pick reads each
/// record through `sample`, and the ring's head and tail through reads of its own; its counts are the caller's.
Part RingTrend(const Rect& area, int count, std::unique_ptr<CUnitActQueuePick> pick,
               std::unique_ptr<CUnitActStruct> sample, int base)
{
    Part linePart = WordTrend(area, count);
    auto& line = linePart.As<CUnitTrend>();
    pick->baseAddress.value = base;
    pick->dataType = ItemType::Word;
    pick->direction = QueueDirection::Back;
    pick->reverseOutput = true;
    pick->AttachContained(pick->pickData.link, std::move(sample));
    for (auto [link, address] :
         {std::pair{&pick->headAddress.link, base}, {&pick->endAddress.link, base + ring::kTailOffset}}) {
        auto pointer = std::make_unique<CUnitActVarRead>(Owner());
        pointer->SetRegister(Psw(address));
        pointer->dataType = DataType::DWord;
        pick->AttachContained(*link, std::move(pointer));
    }
    CUnitActQueuePick& collected = *line.AttachContained(line.dataBlock.link, std::move(pick));
    Follow(line.realCount.link, collected, collected.pickedNumber.link);
    ConvertToHeight(linePart);
    return linePart;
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
        .KeptWhole()
        .Remakes([](CUnit& chart) { return Units(chart.GetChild(0)->contained); });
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
        pointer->dataType = DataType::DWord;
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
    // Records come only as the clock rises, a period apart, as the chart spaces them.
    pulse.runImmediately = false;
    CUnitActVarRead base(Owner());
    base.SetWordObject(kLocalLink);
    base.address.value = kRing;
    rings.Place(base);
    rings.SetCapacity(chart.storageSize);
    trend->AddAttached(std::move(sampler).Finish());
    // Again with the sampler's registers, which the editor lists on the trend too.
    timetrend::Relayout(*trend);
    return std::move(trend).Remakes([](CUnit& part) {
        // Every label after the first time label, which stays as the look of the others.
        const std::vector<CUnit*> labels = Units(part.children);
        return std::vector<CUnit*>(labels.begin() + std::min<size_t>(2, labels.size()), labels.end());
    });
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
    auto pick = std::make_unique<CUnitActQueuePick>(Owner());
    pick->operand.value = kCount + 1;
    pick->pickingNumber.value = kCount;
    pick->dataLength.value = 1;
    auto sample = std::make_unique<CUnitActStruct>(Owner());
    auto value = std::make_unique<CUnitActVarRead>(Owner());
    value->SetRegister(Psw(kRing + ring::kRecordsOffset));
    value->address.link.SetFpLink(pick.get(), &pick->headAddress.link, ExPropType::Own);
    ring::AppendMember(*sample, std::move(value));
    return RingTrend(kRealTrendArea, kCount, std::move(pick), std::move(sample), kRing);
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

namespace content {

namespace {

/// Where a new history trend keeps its ring, how many records it keeps, and how many it shows at a time.
constexpr Rect kHistoryPlot{0, 0, 300, 160};
constexpr int kHistoryRing = 1000;
constexpr int kHistoryRecords = 100;
constexpr int kHistoryPage = 10;
/// One word of the source, then the clock.
constexpr int kHistoryWords = 1 + historytrend::kClockWords;

/// The property of `followed` of `unit`, and a constant.
Part Calculated(CUnit& unit, const EXPROPERTY& followed, ArithmeticOperator operation, int right)
{
    Part part = Make<CUnitActOpteGeneral>();
    auto& calculation = part.As<CUnitActOpteGeneral>();
    Follow(calculation.operand.link, unit, followed);
    calculation.operation = operation;
    calculation.rightOperand.value = right;
    return part;
}

Part Calculated(Part left, ArithmeticOperator operation, int right)
{
    Part part = Act<CUnitActOpteGeneral>(std::move(left));
    part.As<CUnitActOpteGeneral>().operation = operation;
    part.As<CUnitActOpteGeneral>().rightOperand.value = right;
    return part;
}

/// The word `offset` words into the record at the address that `followed` of `unit` gives.
std::unique_ptr<CUnitActVarRead> RecordWord(CUnit& unit, const EXPROPERTY& followed, int offset, int words = 1)
{
    auto word = std::make_unique<CUnitActVarRead>(Owner());
    const int address = kHistoryRing + ring::kRecordsOffset;
    word->SetRegister(words == 1 ? Psw(address) : PswBlock(address, words));
    word->AttachContained(word->address.link, Calculated(unit, followed, ArithmeticOperator::Plus, offset).Finish());
    return word;
}

/// The date over the time of the record at the address that `followed` gives, each a BCD word in two hex digits.
Part TimeLabel(CUnitActQueueLocate& location, const EXPROPERTY& followed)
{
    TextLook look;
    look.font = Font(9);
    Parts cells;
    for (int row = 0; row < 2; ++row) {
        for (int cell = 0; cell < historytrend::kLabelCells / 2; ++cell) {
            if (cell % 2 == 1) {
                cells.push_back(Label({}, "-", look));
                continue;
            }
            // Year, month and day, then hour, minute and second.
            const int word = row * 3 + cell / 2;
            Part number = Number({}, RecordWord(location, followed, 1 + word), 2, look);
            number.As<CUnitText>().dataFormat = OperandFormat::Hex;
            number.As<CUnitText>().leadingZero.value = true;
            cells.push_back(std::move(number));
        }
    }
    return Group(std::move(cells));
}

/// The cursor's x: the frame's x, plus the margin, plus the row's share of the width between the margins.
Part CursorLine(CUnit& frame, CUnitActQueueLocate& location)
{
    using enum ArithmeticOperator;
    using historytrend::kPlotMargin;
    Part width = Calculated(frame, frame.width.link, Minus, 2 * kPlotMargin);
    Part share = Make<CUnitActOpteGeneral>();
    auto& times = share.As<CUnitActOpteGeneral>();
    Follow(times.operand.link, location, location.currentLine.link);
    times.operation = Multiply;
    share.Compute(times.rightOperand.link, std::move(width));
    Part along = Calculated(Calculated(std::move(share), Divide, kHistoryPage - 1), Plus, kPlotMargin);
    Part x = Make<CUnitActOpteGeneral>();
    auto& sum = x.As<CUnitActOpteGeneral>();
    Follow(sum.operand.link, frame, frame.x.link);
    sum.operation = Plus;
    x.Compute(sum.rightOperand.link, std::move(along));

    Part line = Make<CUnitPaintLine>();
    line.As<CUnitPaintLine>().frameColor.value = palette::kDanger;
    line.Compute(line->x.link, std::move(x));
    return line;
}

Part LocateKey(const QString& caption, int command)
{
    return ActionButton({.rect = {0, 0, 72, 24}, .caption = caption, .color = palette::kSlate, .font = BoldFont(9)},
                        Act<CUnitActDatalocationInput>(command));
}

} // namespace

/// A line of a history trend: the trend draws what its pick (-1) collects of the page, oldest first; the pick reads
/// each record through its structure (-1, -1), whose member reads at the record's address plus the line's offset.
/// On its own it walks the whole ring; in a history trend it walks the page of the trend's location.
Part HistoryTrendLineTemplate()
{
    auto pick = std::make_unique<CUnitActQueuePick>(Owner());
    pick->operand.value = kHistoryRecords + 1;
    pick->pickingNumber.value = kHistoryPage;
    pick->dataLength.value = kHistoryWords;
    auto sample = std::make_unique<CUnitActStruct>(Owner());
    ring::AppendMember(*sample, RecordWord(*pick, pick->headAddress.link, 0));
    return RingTrend(kHistoryPlot, kHistoryPage, std::move(pick), std::move(sample), kHistoryRing);
}

/// The frame, the location, the time labels, the current data, the keys and one line, with the sampling part whose
/// ring they show attached.
Part HistoryTrendTemplate()
{
    Part framePart = Box(kHistoryPlot, kWhite, Ink(palette::kSlate));
    CUnit& frame = *framePart;

    Part locationPart = Make<CUnitActQueueLocate>();
    auto& location = locationPart.As<CUnitActQueueLocate>();
    location.operand.value = kHistoryRecords + 1;
    location.dataLength.value = kHistoryWords;
    location.baseAddress.value = kHistoryRing;
    location.itemCount.value = kHistoryPage;
    for (auto [link, address] : {std::pair{&location.headAddress.link, kHistoryRing},
                                 {&location.endAddress.link, kHistoryRing + ring::kTailOffset}}) {
        Part pointer = Read(Psw(address));
        pointer.As<CUnitActVar>().dataType = DataType::DWord;
        locationPart.Compute(*link, std::move(pointer));
    }

    Part labels = Optional(
        Group(TimeLabel(location, location.pickTailExpansion.link), TimeLabel(location, location.pickHead.link)));
    Part copy = Write(PswBlock(kFirstUserRegister, kHistoryWords),
                      RecordWord(location, location.currentItem.link, 0, kHistoryWords));
    Part current = Optional(Group(CursorLine(frame, location), std::move(copy).Unpreviewed()), false);
    Part keys = Group(LocateKey("Prev Page", 1), LocateKey("Prev Record", 3), LocateKey("Next Record", 4),
                      LocateKey("Next Page", 2));

    Part linePart = HistoryTrendLineTemplate();
    historytrend::JoinPage(linePart.As<CUnitTrend>(), location);
    Part trend = Group(std::move(framePart), std::move(locationPart).Unpreviewed(), std::move(labels),
                       std::move(current), std::move(keys), std::move(linePart))
                     .KeptWhole();
    historytrend::Relayout(*trend, historytrend::TimePlace::Bottom, historytrend::GetTimeFont(*trend));
    AttachSampler(trend, kHistoryRing, kHistoryRecords);
    return trend;
}

} // namespace content

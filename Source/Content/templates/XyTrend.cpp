// The XY trend: a frame with scales, its fixed curves and the curves that sample a pair of registers.

#include "Content/kit/Kit.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/display/charts/XyTrendLayout.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"

namespace content {

namespace {

/// The plotting area of a new trend; a curve takes it less its right column and bottom row.
constexpr Rect kXyPlot{48, 8, 249, 109};
constexpr int kXyTick = 5;
constexpr int kXyLabelWidth = 40;
constexpr int kXyLabelHeight = 16;
/// Where a new picked curve keeps its samples: in PFW, which outlasts a restart.
constexpr int kXyRing = 256;
constexpr int kXySamples = 11;

Part XyLine(const Rect& rect)
{
    Part line = Make<CUnitPaintLine>(rect);
    line.As<CUnitPaintLine>().frameColor.value = palette::kSlate;
    return line;
}

Part XyLabel(const Rect& rect, const QString& text, HorAlign align)
{
    TextLook look;
    look.font = Font(10);
    look.align = align;
    Part label = Label(rect, text, look);
    label.As<CUnitText>().SetDigits(5, 0);
    return label;
}

/// The axis's first and last tick and label, as the sheet places them; it puts the others between them.
Part XyTicks(bool horizontal)
{
    const Rect& plot = kXyPlot;
    const int bottom = plot.bottom - 1;
    if (horizontal)
        return Group(XyLine({plot.left, bottom, plot.left, bottom + kXyTick}),
                     XyLine({plot.right - 1, bottom, plot.right - 1, bottom + kXyTick}));
    // Outwards, as those of the X axis.
    return Group(XyLine({plot.left, plot.top, plot.left - kXyTick, plot.top}),
                 XyLine({plot.left, bottom, plot.left - kXyTick, bottom}));
}

Part XyLabels(bool horizontal)
{
    // As the sheet places them: 5 from the tick's end, centred as though they were no more than 20 across.
    const Rect& plot = kXyPlot;
    constexpr int kGap = 5;
    constexpr int kHalf = (std::min(kXyLabelWidth, 20) + 1) / 2;
    if (horizontal) {
        const int top = plot.bottom - 1 + kXyTick + kGap;
        const auto at = [=](int centre) { return Rect::FromSize(centre - kHalf, top, kXyLabelWidth, kXyLabelHeight); };
        // Placed as though 20 wide, an X label starts just before its tick.
        return Group(XyLabel(at(plot.right - 1), "100", HorAlign::Left), XyLabel(at(plot.left), "0", HorAlign::Left));
    }
    const auto at = [&](int centre) {
        return Rect::FromSize(plot.left - kXyLabelWidth - kXyTick - kGap,
                              centre - (std::min(kXyLabelHeight, 20) + 1) / 2, kXyLabelWidth, kXyLabelHeight);
    };
    return Group(XyLabel(at(plot.top), "100", HorAlign::Right), XyLabel(at(plot.bottom - 1), "0", HorAlign::Right));
}

/// A structure of one value of the kind of an X or a Y sample.
Part XyMember(int member)
{
    Part part = Make<CUnitActStruct>();
    auto& structure = part.As<CUnitActStruct>();
    structure.members.resize(2);
    for (STRUCT_DATA& data : structure.members)
        data.type = ItemType::Word;
    structure.operand.value = member;
    return part;
}

/// Maps the value of `source` from the axis's limits onto the distance from the left or the bottom edge. A value
/// outside the limits, which a zoomed axis leaves out, falls outside the plot, where it isn't drawn.
Part XyDistance(Part source)
{
    Part part = Make<CUnitActConvertEx>();
    auto& convert = part.As<CUnitActConvertEx>();
    convert.source.up.value = 100;
    convert.target.up.value = 100;
    part.Compute(convert.operand.link, std::move(source));
    return part;
}

/// A walk over the slots of a ring, one for each evaluation, which says when it has reached the tail.
Part XyWalk(int slotCount, int length, int base, QueueDirection direction)
{
    Part search = Make<CUnitActQueueSearch>();
    auto& walk = search.As<CUnitActQueueSearch>();
    walk.operand.value = slotCount;
    walk.dataLength.value = length;
    walk.baseAddress.value = base;
    walk.direction = direction;
    return search;
}

/// A curve whose points the walk (-3) counts, with the distances that (-1) and (-2) compute.
Part XyCurve(Part x, Part y, Part walk)
{
    Part curve = Make<CUnitXyCurve>({0, 0, 100, 100});
    auto& unit = curve.As<CUnitXyCurve>();
    unit.color.value = palette::kAccent;
    curve.Compute(unit.horDistance.link, XyDistance(std::move(x)));
    curve.Compute(unit.verDistance.link, XyDistance(std::move(y)));
    curve.Compute(unit.pickOver.link, std::move(walk));
    return curve;
}

/// A read of the panel's own words that the sheet places in the ring.
Part RingWord(int address)
{
    return Read(Psw(address));
}

/// The ring's head or tail, which takes both of its words, so that a ring that the download places after the last
/// word of the user's own area is still reached.
Part RingPointer(int address)
{
    Part pointer = RingWord(address);
    pointer.As<CUnitActVar>().dataType = DataType::DWord;
    return std::move(pointer).Unpreviewed();
}

} // namespace

/// (1) the axes' limits and segments; (2) the frame: (2, 1) holds the plotting area (2, 1, 1), then the two axes;
/// (3, e) the ticks and (4, e, 1) the labels of each axis, 1 the X axis and 2 the Y axis; (5) a place kept free;
/// (6) the fixed curves; (7) the picked curves. The group of their sampling parts is attached.
Part XyTrendTemplate()
{
    const Rect& plot = kXyPlot;
    Part benchmark = Make<CUnitActBenchmark>();
    auto& axes = benchmark.As<CUnitActBenchmark>();
    for (CUnitActBenchmark::Axis* axis : {&axes.horizontal, &axes.vertical}) {
        axis->segments = 1;
        axis->segmentValue.value = 100;
    }
    // Each narrowing or widening takes a tenth of the range off or on at both ends.
    axes.zoomInterval.value = 10;

    Part area = Make<CUnitPaintRect>(plot);
    auto& rect = area.As<CUnitPaintRect>();
    rect.frameColor.value = palette::kSlate;
    rect.SetSolidFill(kWhite);
    Part frame = Group(Optional(std::move(area)), XyLine({plot.left, plot.bottom - 1, plot.right - 1, plot.bottom - 1}),
                       XyLine({plot.left, plot.top, plot.left, plot.bottom - 1}));

    Part trend = Group(std::move(benchmark).Unpreviewed(), std::move(frame), Group(XyTicks(true), XyTicks(false)),
                       Group(Optional(XyLabels(true)), Optional(XyLabels(false))), Area(plot), Area(plot), Area(plot));
    CUnit& whole = *trend;
    xytrend::Wire(whole);
    xytrend::PublishBackground(*FindUnit(&whole, {2, 1}), true);
    for (const int axis : {1, 2}) {
        xytrend::PublishTicks(*FindUnit(&whole, {3, axis}), palette::kSlate);
        const auto& first = dynamic_cast<const CUnitText&>(*FindUnit(&whole, {4, axis, 1, 1}));
        xytrend::WireLabels(whole, axis, first.digits.value, first.decimals.value, first.foreColor.value);
    }
    xytrend::LinkLabelLimits(whole);
    trend->AddAttached(Group(Parts()).Finish());
    return trend;
}

/// A curve through its points: the search (-3) steps its index over the points, one for each point that the curve
/// asks for, and says when they are over; the conversions (-1) and (-2) map the point's X and Y, elements of the
/// arrays (-1, -1) and (-2, -1) at that index, onto the distances from the left and the bottom edge. The search's
/// ring begins at address 0, so that its position is the index; its tail (-3, -1) is the number of points.
Part XyFixedCurveTemplate()
{
    Part search = XyWalk(1, 1, -ring::kRecordsOffset, QueueDirection::Forward);
    auto& walk = search.As<CUnitActQueueSearch>();
    search.Compute(walk.endAddress.link, Constant(0));

    const auto array = [&walk] {
        Part part = Make<CUnitSimArray>();
        auto& values = part.As<CUnitSimArray>();
        values.Resize(0, PROPERTYTYPE::Int);
        Follow(values.currentIndex.link, walk, walk.traversalStart.link);
        return part;
    };
    Part x = array();
    Part y = array();
    return XyCurve(std::move(x), std::move(y), std::move(search));
}

/// A curve of the samples in a ring: the search (-3) walks from the newest sample back to the oldest, one for each
/// point, reading the ring's head and tail through (-3, -1) and (-3, -2). The block (-4) reads the sample at the
/// search's position; the structures under the conversions (-1) and (-2) take its X and its Y from it.
Part XyPickedCurveTemplate()
{
    Part search = XyWalk(kXySamples + 1, 2, kXyRing, QueueDirection::Back);
    auto& walk = search.As<CUnitActQueueSearch>();
    walk.headAddress.value = kXyRing;
    walk.endAddress.value = kXyRing + ring::kTailOffset;
    search.Compute(walk.headAddress.link, RingPointer(kXyRing));
    search.Compute(walk.endAddress.link, RingPointer(kXyRing + ring::kTailOffset));

    Part sample = Read(PswBlock(kXyRing + ring::kRecordsOffset, 2)).Unpreviewed();
    Follow(sample.As<CUnitActVar>().address.link, walk, walk.traversalStart.link);
    CUnit& block = *sample;
    const auto value = [&block](int member) {
        Part part = XyMember(member);
        Share(part.As<CUnitActStruct>().structData.link, block);
        return part;
    };
    Part curve = XyCurve(value(0), value(1), std::move(search));
    curve.Hold(std::move(sample));
    return curve;
}

/// The sampling part of a picked curve: (2) runs the sampling part of the way of updating that its index names, in
/// the order Time, X changed, Y changed, X or Y changed. Each is a sampling part (template 30) of the two members X
/// and Y; the first samples on its pulse, the others when a value differs from that of the newest sample, which
/// (2, m, 2, -1) reads at the head that its queue left.
Part XyCurveSamplerTemplate()
{
    const auto sampler = [](int mode) {
        Part part = SamplerTemplate();
        ring::CSampler rings(*part);
        std::vector<std::unique_ptr<CUnitActVar>> members;
        for (int member = 0; member < 2; ++member) {
            members.push_back(std::make_unique<CUnitActVarRead>(Owner()));
            members.back()->SetRegister(Psw(kFirstUserRegister + member));
        }
        ring::SetSampledMembers(rings.Record(), std::move(members));
        ring::SetClockMembers(rings.Record(), 0);
        CUnitActVarRead base(Owner());
        base.SetWordObject(kLocalLink);
        base.objectType = kObjectPfw;
        base.address.value = kXyRing;
        rings.Place(base);
        rings.SetCapacity(kXySamples);
        rings.UpdateRecordLength();
        if (mode == 0)
            return part;

        CUnitActQueue& queue = rings.Queue();
        const auto changed = [&queue](int member) {
            Part newest = XyMember(member);
            Part block = Read(PswBlock(kXyRing + ring::kRecordsOffset, 2));
            block.As<CUnitActVar>().objectType = kObjectPfw;
            Follow(block.As<CUnitActVar>().address.link, queue, queue.headAddress.link);
            newest.Compute(newest.As<CUnitActStruct>().structData.link, std::move(block));
            return Operation<CUnitActOpteCompare>(RingWord(kFirstUserRegister + member), CompareOperator::NotEqual,
                                                  std::move(newest));
        };
        Part condition =
            mode == 3 ? Operation<CUnitActOpteLogic>(changed(0), LogicOperator::Or, changed(1)) : changed(mode - 1);
        auto& decision = dynamic_cast<CUnitAlter&>(*FindUnit(&*part, {2}));
        decision.DeleteContained(decision.current.link);
        decision.AttachContained(decision.current.link, std::move(condition).Finish());
        return part;
    };

    Part modes = Make<CUnitAlterSwitch>();
    for (int mode = 0; mode < 4; ++mode)
        modes.Add(sampler(mode));
    return Group(Nothing(), std::move(modes)).KeptWhole();
}

} // namespace content

/*
 * Builds a small project for each case, compiles and runs it, and checks what the parts drew and
 * what they report. Pictures are judged mostly by Extent, the rectangle a colour covers, whose
 * right and bottom edges lie one past the last pixel. Properties come back through registers that
 * a CWatchedGroup writes and Seen or GetWord reads. Where a test feeds registers, it sets them
 * after Start and runs a pass before it looks; other results are read straight after Start.
 */
#include "Runtime/parts/WatchTest.h"

#include "PlavEx/display/boxes/UnitBlock.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/display/containers/UnitAlarm.h"
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"

namespace kestrum {
namespace {

class ChartTest : public CWatchTest
{
protected:
    /// A word that a CWatchedGroup has written, with its sign.
    int Seen(int address) { return static_cast<int16_t>(Psw().GetWord(address)); }
};

/// An axis as its sheet leaves it: one segment spans the range over the segments.
void SetAxis(CUnitActBenchmark::Axis& axis, OperandFormat format, int maximum, int minimum, int segments)
{
    axis.dataType = format;
    axis.maximum.value = uint32_t(maximum);
    axis.minimum.value = uint32_t(minimum);
    axis.segments = segments;
    // The span is taken while the limits are still signed: 100 to 0 in 4 segments gives 25, 105 to
    // 5 in 10 gives 10. A remainder is dropped, and `segments` must not be 0.
    axis.segmentValue.value = uint32_t(maximum - minimum) / uint32_t(segments);
}

/// The axis reads its values in blocks from the address on, as the sheet of the curve links them: the block's
/// address follows the curve's reading.
void ReadAxis(CTestProject& project, CUnitXyCurveEx& curve, XyAxis& axis, int address, int words)
{
    // The block belongs to the curve once attached, and the pointer serves to link its address
    // back to the axis. The same address goes into registerCode, so both name one place.
    auto* block = curve.AttachContained(axis.pickData.link, project.PswBlock(address, words));
    block->address.link.SetFpLink(&curve, &axis.dataAddress.link, ExPropType::Own);
    axis.registerCode = uint32_t(address);
}

void SetRange(XyAxis& axis, OperandFormat format, int maximum, int minimum)
{
    axis.range.format = format;
    // The limits are stored as 32 bits whatever the format, so -100 is kept as its two's
    // complement and the format tells how to read it.
    axis.range.maximum = uint32_t(maximum);
    axis.range.minimum = uint32_t(minimum);
}

TEST_F(ChartTest, ABlockIsAlignedInItsBox)
{
    // The box is 100 by 50 and the block 10 high. In the middle, a width of 120 is more than the
    // box has: it is centred on 150 and sticks out by 10 on both sides, 90 to 210. At the end, 20
    // by 10 starts at 180, 140. A width of 0 draws nothing.
    const std::tuple<BlockAlign, int, Rect> cases[] = {{BlockAlign::Start, 20, {100, 100, 120, 110}},
                                                       {BlockAlign::Middle, 120, {90, 120, 210, 130}},
                                                       {BlockAlign::End, 20, {180, 140, 200, 150}},
                                                       {BlockAlign::Start, 0, {}}};
    for (const auto& [alignment, width, expected] : cases) {
        CTestProject project;
        auto& block = project.Add<CUnitBlock>(project.Screen(1), {100, 100, 200, 150});
        block.alignHor.value = block.alignVer.value = alignment;
        block.color.value = kRed;
        block.blockHeight.value = 10;
        block.blockWidth.value = width;
        Start(project.Compile());
        EXPECT_EQ(Extent(kRed), expected);
    }
}

TEST_F(ChartTest, APolygonFillsFromEachSideInsideItsOutline)
{
    // The level counts pixels from the side where the filling starts, and the outline covers the
    // first row or column at 100. Down from 100, a level of 10 ends at 110 and shows from 101; up
    // from 140 it starts at 130. A level of 99 is more than the 40 there are and fills the inside.
    const std::tuple<BandDirection, int, Rect> cases[] = {
        {BandDirection::Down, 10, {101, 101, 140, 110}},  {BandDirection::Up, 10, {101, 130, 140, 140}},
        {BandDirection::Right, 10, {101, 101, 110, 140}}, {BandDirection::Left, 10, {130, 101, 140, 140}},
        {BandDirection::Up, 99, {101, 101, 140, 140}},    {BandDirection::Up, 0, {}}};
    for (const auto& [direction, level, expected] : cases) {
        CTestProject project;
        auto& tank = project.Add<CUnitPaintFoldEx>(project.Screen(1));
        tank.SetVertices({{100, 100}, {140, 100}, {140, 140}, {100, 140}});
        tank.SetOpen(false);
        tank.direction = direction;
        tank.blockSize.value = level;
        // The outline is black and the rest of the body green, so the extent of red measures the
        // level alone.
        tank.frameColor.value = kBlack;
        tank.SetSolidFill(kGreen);
        tank.blockColor.value = kRed;
        Start(project.Compile());
        EXPECT_EQ(Extent(kRed), expected) << int(direction) << ", " << level;
    }
}

TEST_F(ChartTest, ABenchmarkShiftsAndZoomsItsAxes)
{
    // These are the part's own property numbers, as Watch takes them, so the order here must not
    // be changed.
    enum { kHorMax, kHorMin, kHorSegment, kVerMax, kVerMin, kVerSegment, kCommand };
    CTestProject project;
    CWatchedGroup watched(project);
    watched.PostCommands();
    auto& axes = watched.Add(project.Make<CUnitActBenchmark>());
    SetAxis(axes.horizontal, OperandFormat::Dec, 100, 0, 4);
    SetAxis(axes.vertical, OperandFormat::Unsigned, 105, 5, 10);
    // The percent of the range by which narrowing and widening move each limit.
    axes.zoomInterval.value = 10;
    // The words stand in the order of a row of `moves`, the command first, since the two are
    // compared element by element.
    std::vector<int> words;
    for (const int property : {kCommand, kHorMax, kHorMin, kVerMax, kVerMin})
        words.push_back(watched.Watch(axes, property));
    Start(project.Compile());

    // The command, then the horizontal and the vertical range. An unsigned axis stops at 0.
    const std::array<int, 5> moves[] = {{7, 100, 0, 100, 0},    {8, 100, 0, 110, 10},   {11, 90, 10, 100, 20},
                                        {13, 100, 0, 105, 5},   {12, 110, -10, 110, 0}, {9, 140, 20, 110, 0},
                                        {10, 110, -10, 110, 0}, {14, 110, -10, 110, 0}};
    // Each row starts from the ranges that the one before it left. Command 7 would lower 105 to 5
    // by a segment of 10, but stops at 0 and keeps the span: 100 to 0. 11 narrows 100 to 0 by a
    // tenth at both ends, to 90 to 10. After 13 restores the first ranges, 12 widens 105 to 5 into
    // 110 to 0, both limits moving by the 5 that is left. 9 shifts 110 to -10 by 30, a quarter of
    // the widened span, not by the first 25.
    for (const auto& move : moves) {
        Command(move[0]);
        std::array<int, 5> seen{};
        std::ranges::transform(words, seen.begin(), [this](int word) { return Seen(word); });
        EXPECT_EQ(seen, move);
    }
}

TEST_F(ChartTest, AMarqueeCarriesItsEnabledMessagesAcrossThePage)
{
    const Rect item{0, 10, 40, 20};
    CTestProject project;
    CWatchedGroup watched(project);
    auto& marquee = watched.Add(project.Make<CUnitHorselamp>({0, 0, 300, 30}));
    marquee.step = 200;
    marquee.messageGap = 10;
    for (const ColorRef color : {kGreen, kRed, kBlue}) {
        // A message tells how many children it has, not which, so children and messages are added
        // in step and in the same order.
        marquee.AddChild(ColouredBox(project, item, color));
        tagHORSE_MESSAGE& message = marquee.messages.emplace_back();
        message.memberCount = 1;
        message.shown.value = 1;
    }
    tagHORSE_MESSAGE& first = marquee.messages.front();
    // Bit 300 decides whether the first message runs, while its stored flag stays 0. The words
    // watched below report the stored flags, hence 0 and 1 even with the bit on.
    first.shown.value = 0;
    marquee.AttachContained(first.shown.link, project.Psb(300));
    const int firstShown = watched.Watch(marquee, CUnitHorselamp::kPropertyFirstMessage);
    const int secondShown = watched.Watch(marquee, CUnitHorselamp::kPropertyFirstMessage + 1);
    Start(project.Compile());

    // The bit comes on after Start has begun a cycle with red and blue, and these go on without
    // green. Red lands at 600, and blue follows after red's width of 40 and the gap of 10, at 650.
    Psb().SetBit(300, true);
    Step();
    EXPECT_EQ(Extent(kRed), item.Translated(600, 0));
    EXPECT_EQ(Extent(kBlue), item.Translated(650, 0));
    EXPECT_EQ(Extent(kGreen), Rect{}) << "enabled after the cycle began";
    EXPECT_EQ(std::pair(Seen(firstShown), Seen(secondShown)), std::pair(0, 1)) << "their stored flags";
    Advance(Milliseconds(6 * 20));
    EXPECT_EQ(Extent(kGreen), item.Translated(600, 0));
}

// A message that lay off the page where it was compiled shows whole where the marquee carries it.
TEST_F(ChartTest, AMarqueeCarriesTheWholeOfAMessageThatLayOffThePage)
{
    constexpr Rect kLands{600, 0, 660, 30};
    constexpr int kStill = 100;
    // One text lies with 40 of its 60 pixels left of the page, the other starts beyond its right
    // edge. After one step both must stand at kLands, each in its own band.
    constexpr int lefts[] = {-40, 900};
    CTestProject project;
    for (int band = 0; band < std::ssize(lefts); ++band) {
        // Bands 40 apart and 30 high do not overlap, and the second ends at 70, above the unmoved
        // copy at 100.
        const int top = 40 * band;
        auto& marquee = project.Add<CUnitHorselamp>(project.Screen(1), {0, top, 300, top + 30});
        marquee.step = 200;
        auto& text = marquee.AddChild(
            project.Make<CUnitText>(Rect::FromSize(lefts[band], top, kLands.Width(), kLands.Height())));
        text.text.value = "Marquee";
        tagHORSE_MESSAGE& message = marquee.messages.emplace_back();
        message.memberCount = 1;
        message.shown.value = 1;
    }
    project.Add<CUnitText>(project.Screen(1), kLands.Translated(0, kStill)).text.value = "Marquee";
    Start(project.Compile());

    Step();
    // The unmoved copy is drawn in the same picture as the carried texts, so the comparison does
    // not depend on the font.
    const QImage still = Picture().copy(kLands.Translated(0, kStill).ToQRect());
    for (int band = 0; band < std::ssize(lefts); ++band)
        EXPECT_TRUE(Picture().copy(kLands.Translated(0, 40 * band).ToQRect()) == still) << lefts[band];
}

TEST_F(ChartTest, TheAlarmGridListsAlarmsAsTheyCameAndScrolls)
{
    const Rect item{0, 0, 40, 10};
    CTestProject project;
    CWatchedGroup watched(project);
    watched.PostCommands();
    auto& grid = watched.Add(project.Make<CUnitAlarm>(Rect::FromSize(100, 100, 100, 60)));
    grid.rows = 2;
    grid.alignment = AlarmAlignment::Center;
    // The messages stand in the order red, green, blue, but blue's alarm is raised first below, so
    // the order of arrival cannot be mistaken for the order of the messages.
    for (const auto& [bit, color] : {std::pair(300, kRed), {301, kGreen}, {302, kBlue}}) {
        grid.AddChild(ColouredBox(project, item, color));
        tagHORSE_MESSAGE& message = grid.messages.emplace_back();
        message.memberCount = 1;
        grid.AttachContained(message.shown.link, project.Psb(bit));
    }
    const int above = watched.Watch(grid, CUnitAlarm::kPropertyEnablePrev);
    const int below = watched.Watch(grid, CUnitAlarm::kPropertyEnableNext);
    Start(project.Compile());
    // Two rows share the height of 60, so their middles lie at 115 and 145, and the centred boxes
    // cover both points.
    const auto rows = [&] { return std::array{Pixel(150, 115), Pixel(150, 145)}; };
    // A pass after each change gives the alarms their order of arrival.
    const auto set = [&](int bit, bool on) { Psb().SetBit(bit, on), Step(); };

    set(302, true);
    set(300, true);
    EXPECT_EQ(Extent(kRed), item.Translated(130, 140)) << "in the middle of the second row";
    set(301, true);
    // With three alarms for two rows the grid follows the newest, and blue has moved out above:
    // the flag for above is 1, the one for below 0.
    EXPECT_EQ(rows(), (std::array{kRed, kGreen}));
    EXPECT_EQ(std::pair(Seen(above), Seen(below)), std::pair(1, 0));
    Command(1);
    EXPECT_EQ(rows(), (std::array{kBlue, kRed}));
    EXPECT_EQ(std::pair(Seen(above), Seen(below)), std::pair(0, 1));
    // This scrolls back down to red and green. When red goes, two alarms remain for two rows, so
    // blue comes back in above green.
    Command(2);
    set(300, false);
    EXPECT_EQ(rows(), (std::array{kBlue, kGreen}));
}

// A message that lay off the page where it was compiled shows whole in the row where the alarm grid lists it.
TEST_F(ChartTest, TheAlarmGridListsTheWholeOfAMessageThatLayOffThePage)
{
    constexpr Rect kLands = Rect::FromSize(100, 100, 60, 30);
    constexpr int kStill = 200;
    CTestProject project;
    auto& grid = project.Add<CUnitAlarm>(project.Screen(1), Rect::FromSize(100, 100, 200, 60));
    grid.rows = 2;
    for (const int left : {-40, 900}) {
        grid.AddChild(project.Make<CUnitText>(kLands.Translated(left - kLands.left, 0))).text.value = "Alarm";
        tagHORSE_MESSAGE& message = grid.messages.emplace_back();
        message.memberCount = 1;
        grid.AttachContained(message.shown.link, project.Psb(left < 0 ? 300 : 301));
    }
    project.Add<CUnitText>(project.Screen(1), kLands.Translated(0, kStill)).text.value = "Alarm";
    Start(project.Compile());

    for (const int bit : {300, 301}) {
        Psb().SetBit(bit, true);
        Step();
        EXPECT_TRUE(Picture().copy(kLands.ToQRect()) == Picture().copy(kLands.Translated(0, kStill).ToQRect())) << bit;
        // The bit is cleared without a pass of its own. The next Step finds the first alarm gone
        // and the second one there, so the second is listed in the first row too.
        Psb().SetBit(bit, false);
    }
}

/// A data chart of the words from PSW500 on, as its sheet and its links leave it.
CUnitTrend& AddChart(CTestProject& project, const Rect& box, int capacity, TrendStyle style, ColorRef color)
{
    auto& chart = project.Add<CUnitTrend>(project.Screen(1), box);
    chart.totalCount.value = capacity;
    chart.style.value = style;
    chart.color.value = color;
    chart.dataType.value = TrendDataType::Word;
    chart.AttachContained(chart.dataBlock.link, project.PswBlock(500, capacity));
    return chart;
}

TEST_F(ChartTest, ADataChartSpacesItsValuesByItsCapacity)
{
    constexpr int kValue = 6;
    const auto dots = [&](int count, TrendDirection direction, TrendAlignment alignment, bool doubled) {
        CTestProject project;
        CUnitTrend& chart = AddChart(project, {90, 100, 200, 190}, 10, TrendStyle::Dot, kRed);
        chart.realCount.value = count;
        chart.direction.value = direction;
        chart.alignment.value = alignment;
        // The chart keeps its capacity of 10, but just three words are behind it.
        chart.dataBlock.link.GetContainUnit<CUnitActVar>()->count = 3;
        if (doubled) {
            auto twice = project.Make<CUnitActOpteGeneral>();
            twice->operation = ArithmeticOperator::Multiply;
            twice->rightOperand.value = 2;
            // The chart offers the value being drawn as property kValue; the transform doubles it
            // and gives it back as the distance, so 30 is drawn at 60.
            CUnitActOpteGeneral& transform = *chart.AttachContained(chart.distance.link, std::move(twice));
            transform.SetLink(transform.operand.link, chart, kValue);
        }
        Start(project.Compile());
        SetWords(500, {10, 20, 30});
        Step();
        return Extent(kRed);
    };
    using enum TrendAlignment;
    // A width of 110 makes 11 steps of 10 for the capacity of 10, and a dot is 3 wide. From the
    // head the dots start at 100, 110 and 120, which ends at 123; at the tail at 170, 180 and 190.
    // Heights count up from 190: 30 lies at 160, doubled at 130. Asked for 99 values, the chart
    // draws ten, up to 193.
    EXPECT_EQ(dots(3, TrendDirection::Horizontal, Head, false), (Rect{100, 160, 123, 183}));
    EXPECT_EQ(dots(3, TrendDirection::Horizontal, Tail, true), (Rect{170, 130, 193, 173}));
    EXPECT_EQ(dots(3, TrendDirection::Vertical, Middle, false), (Rect{160, 135, 183, 158}));
    EXPECT_EQ(dots(99, TrendDirection::Horizontal, Head, false), (Rect{100, 160, 193, 193})) << "at most its capacity";
}

TEST_F(ChartTest, BarsReachTheirFootAndSeparateBlocksMakeOneCurve)
{
    CTestProject project;
    for (const auto& [left, style, direction, color] :
         {std::tuple(0, TrendStyle::Fold, TrendDirection::Horizontal, kBlack),
          {140, TrendStyle::Column, TrendDirection::Horizontal, kRed},
          {280, TrendStyle::Column, TrendDirection::Vertical, kGreen}}) {
        CUnitTrend& chart = AddChart(project, Rect::FromSize(left, 10, 120, 100), 6, style, color);
        chart.realCount.value = 6;
        chart.direction.value = direction;
        if (direction == TrendDirection::Vertical)
            chart.referencePoint = TrendReference::BottomLeft;
    }
    // Its sheet: a count register, separate blocks, both axes unsigned from 0 to 100, lines and round points, a thin
    // dashed line.
    auto& curve = project.Add<CUnitXyCurveEx>(project.Screen(1), {420, 10, 520, 110});
    curve.registerBuffer = true;
    curve.AttachContained(curve.bufferSize.link, project.Psw(499));
    curve.sharedBlock = false;
    ReadAxis(project, curve, curve.xAxis, 600, 20);
    ReadAxis(project, curve, curve.yAxis, 500, 20);
    for (XyAxis* axis : {&curve.xAxis, &curve.yAxis})
        SetRange(*axis, OperandFormat::Unsigned, 100, 0);
    curve.displayMode = XyDisplayMode::LinesAndPoints;
    curve.transparent = false;
    curve.backColor.value = kWhite;
    curve.pointColor.value = kBlue;
    curve.pointShape = XyPointShape::Circle;
    curve.lineStyle = PenStyle::Dash;
    Start(project.Compile());

    // The first word is the count register 499. The six after it, from 500 on, feed the three
    // charts and the curve's vertical axis alike.
    SetWords(499, {6, 10, 40, 30, 80, 60, 20});
    SetWords(600, {10, 20, 40, 50, 70, 90});
    Step();
    SaveScreenshot(Picture().copy(0, 0, 540, 120), "charts");
    // The highest value, 80, puts the top of the red bars at 110 - 80 = 30, and they stand on the
    // bottom of the box. The turned green bars are 80 long, 290 to 370. The curve's 10 to 90 lie
    // at 430 to 510, and a round point reaches 4 further.
    EXPECT_EQ(Extent(kRed), (Rect{147, 30, 253, 110}));
    EXPECT_EQ(Extent(kGreen), (Rect{290, 7, 370, 113}));
    EXPECT_EQ(Extent(kBlue), (Rect{426, 26, 514, 104}));
}

TEST_F(ChartTest, AnXyCurveAsksForPointsUntilItsEndAndNotForEver)
{
    // The number of the property that counts the points. The curve takes both its distances from
    // it and so supplies its own coordinates.
    constexpr int kCount = 8;
    for (const bool ends : {true, false}) {
        CTestProject project;
        CWatchedGroup watched(project);
        auto& curve = watched.Add(project.Make<CUnitXyCurve>({100, 100, 200, 200}));
        curve.mode.value = XyCurveMode::Dot;
        curve.color.value = kRed;
        // Each point lies one pixel further right and up than the one before.
        ASSERT_TRUE(curve.SetLink(curve.horDistance.link, curve, kCount));
        ASSERT_TRUE(curve.SetLink(curve.verDistance.link, curve, kCount));
        // The curve asks for points until pickOver is true. Comparing its own count ends it at 20;
        // bit 300 is never set, so there the count has to stop by itself at 65535, the most a word
        // holds.
        if (ends) {
            auto twenty = project.Make<CUnitActOpteCompare>();
            twenty->operation = CompareOperator::Equal;
            twenty->rightOperand.value = 20;
            auto& end = *curve.AttachContained(curve.pickOver.link, std::move(twenty));
            ASSERT_TRUE(end.SetLink(end.operand.link, curve, kCount));
        } else {
            curve.AttachContained(curve.pickOver.link, project.Psb(300));
        }
        const int count = watched.Watch(curve, kCount);
        Start(project.Compile());
        EXPECT_EQ(Psw().GetWord(count), ends ? 20 : 65535);
        if (ends) {
            EXPECT_EQ(Extent(kRed), (Rect{100, 181, 122, 201}));
        }
    }
}

TEST_F(ChartTest, AKeptXyCurveIsReadInChunksAndAddedToOrCleared)
{
    // Its sheet: 25 pairs in one block from PSW500, both axes from -100 to 100, points only, drawn only when told,
    // and a control register.
    CTestProject project;
    CWatchedGroup watched(project);
    watched.PostCommands();
    auto& curve = watched.Add(project.Make<CUnitXyCurveEx>({100, 100, 300, 300}));
    curve.bufferSize.value = 25;
    // The horizontal axis alone gets a block, and it has 40 words where 25 pairs need 50, so one
    // reading of it does not cover them.
    ReadAxis(project, curve, curve.xAxis, 500, 40);
    for (XyAxis* axis : {&curve.xAxis, &curve.yAxis})
        SetRange(*axis, OperandFormat::Dec, 100, -100);
    curve.displayMode = XyDisplayMode::Points;
    curve.drawMode.value = XyDrawMode::Never;
    curve.redraw.value = true;
    curve.AttachContained(curve.drawMode.link, project.Psw(400));
    curve.transparent = false;
    curve.backColor.value = kGreen;
    curve.lineColor.value = kBlue;
    curve.pointColor.value = kRed;
    curve.pointSize = 2;
    Start(project.Compile());

    // A pair takes two words, so the 25th lies at 548 and 549. The 90, 90 after it would be the
    // 26th and would show at 290, 110.
    SetWords(548, {-50, 80, 90, 90});
    Step();
    EXPECT_EQ(Extent(kRed), Rect{});

    Command(0x20002);
    // One unit is one pixel, as -100 to 100 spans 200. The pair -50, 80 stands at 150, 120 and the
    // pairs of zeros at 200, 200; points reach 2 further on each side.
    EXPECT_EQ(Extent(kRed), (Rect{148, 118, 202, 202})) << "the 25th pair, and not the 26th";
    SetWords(548, {50, -20});
    Step();
    EXPECT_EQ(Extent(kRed), (Rect{148, 118, 202, 202})) << "kept";
    // The new pair 50, -20 stands at 250, 220 and joins the old point, which is no longer in the
    // registers. Register 400 at 1 then draws from the registers alone, and the old point goes.
    Command(0x20003);
    EXPECT_EQ(Extent(kRed), (Rect{148, 118, 252, 222})) << "added";
    Psw().SetWord(400, 1);
    Step();
    EXPECT_EQ(Extent(kRed), (Rect{198, 198, 252, 222})) << "drawn anew";
    Psw().SetWord(400, 3);
    Step();
    EXPECT_EQ(Extent(kRed), Rect{}) << "cleared";
    EXPECT_EQ(Extent(kGreen), (Rect{101, 101, 299, 299}));
}

} // namespace
} // namespace kestrum

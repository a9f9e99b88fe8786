#include "Runtime/parts/WatchTest.h"

#include "PlavEx/display/boxes/UnitBlock.h"
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"
#include "ProjectSupport/TestProject.h"

namespace kestrum {
namespace {

using ChartTest = CWatchTest;

CRecord ChartBlock(const Field& address, int words)
{
    return ReadRegister(Area::Psw, DataType::Block, address, 0, words);
}

TEST_F(ChartTest, ABlockIsAlignedInItsBox)
{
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
        tank.frameColor.value = kBlack;
        tank.SetSolidFill(kGreen);
        tank.blockColor.value = kRed;
        Start(project.Compile());
        EXPECT_EQ(Extent(kRed), expected) << int(direction) << ", " << level;
    }
}

TEST_F(ChartTest, ABenchmarkShiftsAndZoomsItsAxes)
{
    CRecord axes = CRecord(PanelCode::Benchmark).Raw(0).I32(100).I32(0).Raw(0).I32(0);
    Watch(axes.Raw(3).I32(105).I32(5).Raw(10).I32(10).U16(0).I32(100).I32(10));
    const std::array<int, 5> moves[] = {{7, 100, 0, 100, 0},  {8, 100, 0, 110, 10},   {11, 90, 10, 100, 20},
                                        {13, 100, 0, 105, 5}, {12, 110, -10, 110, 0}, {9, 110, -10, 110, 0}};
    for (const auto& move : moves) {
        Command(move[0]);
        EXPECT_EQ((std::array{Param(6), Param(0), Param(1), Param(3), Param(4)}), move);
    }
}

TEST_F(ChartTest, AMarqueeCarriesItsEnabledMessagesAcrossThePage)
{
    const Rect item{0, 10, 40, 20};
    CRecord marquee = CRecord(PanelCode::ScrollText)
                          .Children({FilledBox(item, kGreen), FilledBox(item, kRed), FilledBox(item, kBlue)});
    marquee.U8(1).Raw(10, 2).Raw(200).Raw(3, 2).U8(ReadPsb(300)).Raw(1, 2).Raw(40, 2);
    Watch(marquee.U8(1).Raw(1, 2).Raw(40, 2).U8(1).Raw(1, 2).Raw(40, 2));
    Psb().SetBit(300, true);
    Step();
    EXPECT_EQ(Extent(kRed), item.Translated(600, 0));
    EXPECT_EQ(Extent(kBlue), item.Translated(650, 0));
    EXPECT_EQ(Extent(kGreen), Rect{});
    EXPECT_EQ(std::pair(Param(1), Param(2)), std::pair(0, 1));
    Advance(Milliseconds(6 * 20));
    EXPECT_EQ(Extent(kGreen), item.Translated(600, 0));
}

TEST_F(ChartTest, TheAlarmGridListsAlarmsAsTheyCameAndScrolls)
{
    const Rect item{0, 0, 40, 10};
    CRecord grid = CRecord(PanelCode::AlarmGrid)
                       .Children({FilledBox(item, kRed), FilledBox(item, kGreen), FilledBox(item, kBlue)});
    grid.U16(100).U16(100).Raw(60, 2).Raw(100, 2).Raw(2, 2).Raw(1).U8(0).U8(0).Raw(3, 2);
    for (const int bit : {300, 301, 302})
        grid.U8(ReadPsb(bit)).Raw(1, 2);
    Watch(grid);
    const auto rows = [&] { return std::array{Pixel(150, 115), Pixel(150, 145)}; };
    const auto set = [&](int bit, bool on) { Psb().SetBit(bit, on), Step(); };

    set(302, true);
    set(300, true);
    EXPECT_EQ(Extent(kRed), item.Translated(130, 140));
    set(301, true);
    EXPECT_EQ(rows(), (std::array{kRed, kGreen}));
    EXPECT_EQ(std::pair(Param(2), Param(3)), std::pair(1, 0));
    Command(1);
    EXPECT_EQ(rows(), (std::array{kBlue, kRed}));
    EXPECT_EQ(std::pair(Param(2), Param(3)), std::pair(0, 1));
    Command(2);
    set(300, false);
    EXPECT_EQ(rows(), (std::array{kBlue, kGreen}));
}

TEST_F(ChartTest, ADataChartSpacesItsValuesByItsCapacity)
{
    const CRecord doubled = CRecord(PanelCode::Arith).Raw(2).Raw(0).I32(Own(6)).Raw(0).I32(2).Raw(0, 2);
    const auto dots = [&](int count, bool vertical, int packing, const Field& transform) {
        CRecord chart = CRecord(PanelCode::DataMap).Box({90, 100, 200, 190}).Raw(10, 2).U16(count).Raw(1).Color(kRed);
        Watch(chart.Raw(vertical).Raw(0).Raw(packing).U16(transform).Raw(0).U8(ChartBlock(500, 3)).Raw(3).Raw(0, 2));
        SetWords(500, {10, 20, 30});
        Step();
        return Extent(kRed);
    };
    EXPECT_EQ(dots(3, false, 0, {}), (Rect{100, 160, 123, 183}));
    EXPECT_EQ(dots(3, false, 2, doubled), (Rect{170, 130, 193, 173}));
    EXPECT_EQ(dots(3, true, 1, {}), (Rect{160, 135, 183, 158}));
    EXPECT_EQ(dots(99, false, 0, {}), (Rect{100, 160, 193, 193}));
}

TEST_F(ChartTest, BarsReachTheirFootAndSeparateBlocksMakeOneCurve)
{
    const auto chart = [](int left, int style, bool vertical, ColorRef color) {
        CRecord record = CRecord(PanelCode::DataMap).Box(Rect::FromSize(left, 10, 120, 100)).Raw(6, 2).U16(6);
        return record.Raw(style)
            .Color(color)
            .Raw(vertical)
            .Raw(0, 2)
            .U16(0)
            .Raw(vertical)
            .U8(ChartBlock(500, 6))
            .Raw(3)
            .Raw(0, 2);
    };
    CRecord curve = CRecord(PanelCode::XyCurveEx).Box({420, 10, 520, 110}).Link().Raw(1).Raw(0, 4).Link(ReadPsw(499));
    curve.Raw(0).Raw(600, 4).Link(ChartBlock(Own(13), 20)).Link().Raw(500, 4).Link(ChartBlock(Own(14), 20)).Link();
    for (int axis = 0; axis < 2; ++axis)
        curve.Raw(3).Raw(100, 4).Raw(0, 4).Raw(1).Raw(16);
    curve.Raw(2).Raw(0).Raw(2).Raw(1).Color(kBlack).Color(kWhite).Color(kBlack).Color(kBlue);
    Watch(curve.Raw(4, 4).Raw(1).Raw(1, 4).Raw(1),
          {chart(0, 0, false, kBlack), chart(140, 2, false, kRed), chart(280, 2, true, kGreen)});
    SetWords(499, {6, 10, 40, 30, 80, 60, 20});
    SetWords(600, {10, 20, 40, 50, 70, 90});
    Step();
    SaveScreenshot(Picture().copy(0, 0, 540, 120), "charts");
    EXPECT_EQ(Extent(kRed), (Rect{147, 30, 253, 110}));
    EXPECT_EQ(Extent(kGreen), (Rect{290, 7, 370, 113}));
    EXPECT_EQ(Extent(kBlue), (Rect{426, 26, 514, 104}));
}

TEST_F(ChartTest, AnXyCurveAsksForPointsUntilItsEndAndNotForEver)
{
    const auto curve = [](const Field& end) {
        return CRecord(PanelCode::XyCurve)
            .Box({100, 100, 200, 200})
            .U16(Own(8))
            .U16(Own(8))
            .Raw(1)
            .Color(kRed)
            .Raw(0, 2)
            .U8(end);
    };
    Watch(curve(CRecord(PanelCode::Compare).Raw(1).Raw(0).I32(Own(8)).I32(20)));
    EXPECT_EQ(Param(8), 20);
    EXPECT_EQ(Extent(kRed), (Rect{100, 181, 122, 201}));
    Watch(curve(ReadPsb(300)));
    EXPECT_EQ(Param(8), 65535);
}

TEST_F(ChartTest, AKeptXyCurveIsReadInChunksAndAddedToOrCleared)
{
    CRecord curve = CRecord(PanelCode::XyCurveEx).Box({100, 100, 300, 300}).Link().Raw(0).Raw(25, 4).Raw(1);
    curve.Raw(500, 4).Link(ChartBlock(Own(13), 40)).Link();
    for (int axis = 0; axis < 2; ++axis)
        curve.Raw(0).Raw(100, 4).Raw(-100, 4).Raw(1).Raw(16);
    curve.Raw(1).Raw(1).Raw(0).Link().Link(ReadPsw(400)).Raw(0).Color(kBlack).Color(kGreen).Color(kBlue).Color(kRed);
    Watch(curve.Raw(2, 4).Raw(0).Raw(1, 4).Raw(0));
    SetWords(548, {-50, 80, 90, 90});
    Step();
    EXPECT_EQ(Extent(kRed), Rect{});

    Command(0x20002);
    EXPECT_EQ(Extent(kRed), (Rect{148, 118, 202, 202}));
    SetWords(548, {50, -20});
    Step();
    EXPECT_EQ(Extent(kRed), (Rect{148, 118, 202, 202}));
    Command(0x20003);
    EXPECT_EQ(Extent(kRed), (Rect{148, 118, 252, 222}));
    Psw().SetWord(400, 1);
    Step();
    EXPECT_EQ(Extent(kRed), (Rect{198, 198, 252, 222}));
    Psw().SetWord(400, 3);
    Step();
    EXPECT_EQ(Extent(kRed), Rect{});
    EXPECT_EQ(Extent(kGreen), (Rect{101, 101, 299, 299}));
}

} // namespace
} // namespace kestrum

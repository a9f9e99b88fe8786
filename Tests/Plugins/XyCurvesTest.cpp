/*
 * Drives the XY Curve Ex dialog the way a user would, then checks the part it leaves, the panel's
 * picture and the requests sent to a PLC. Callbacks fill in the dialog, and the result is read
 * back from the project, where the curve is child 1 of its part and an axis links to the block of
 * registers it plots. Three things recur: how large that block is, whether Y has one of its own,
 * and where an axis's walk starts within it. The batch tests also rely on the copies' part order.
 */
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlcSupport/PortsRig.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

#include <algorithm>
#include <numeric>

namespace {

class XyCurvesTest : public PluginTest
{
protected:
    CUnitXyCurveEx& Curve(int index = 0) { return SubPart<CUnitXyCurveEx>(Part(index), {1}); }

    /// Copies the only part into `rows` x `columns`, the addresses of each `interval` further on.
    void BatchCopy(int rows, int columns, const char* direction, int interval)
    {
        Run(Command::SelectAll);
        DriveDialog([&] { Run(Command::BatchCopy); },
                    [&](CUser& user) {
                        user.Type("Rows", QString::number(rows)).Type("Columns", QString::number(columns));
                        EXPECT_TRUE(user.Click(direction).Type("Interval", QString::number(interval)).Ok());
                    });
        // Holds only if a single part was there before. A fatal failure here leaves just this
        // helper, and the calling test goes on.
        ASSERT_EQ(PartCount(), rows * columns);
    }

    static constexpr const char* kTool = "XY Curve Ex";
};

TEST_F(XyCurvesTest, AnXyCurvePlotsThePairsOfItsRegisters)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Graph").Click("Point");
        user.Tab("Pick").Open("XY Data Address", Register("PSW", 400)).Type("Data Count", "3");
        user.Open("Y Parameter Set", [](CUser& range) { EXPECT_TRUE(range.Type("Max", "200").Ok()); });
    });
    const auto& block = SubPart<CUnitActVar>(Part(0), {1, -1});
    EXPECT_EQ(block.address.value, 400);
    // Three pairs take two registers each, so the block covers 400 to 405.
    EXPECT_EQ(block.count, 6);

    RunOnPanel();
    for (const auto& [pair, x, y] : {std::tuple{0, 10, 100}, {1, 50, 50}, {2, 90, 150}}) {
        // X comes first and Y follows it: pair 1 puts 50 into register 402 and 50 into 403.
        m_panel.Psw().SetWord(400 + 2 * pair, uint16_t(x));
        m_panel.Psw().SetWord(401 + 2 * pair, uint16_t(y));
    }
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "xy-curve-points");
    const Rect area = Curve().GetRect();
    // Turns values into a pixel on a scale of 0 to 100 across and 0 to 200 upward, the 200 being
    // the Max typed above. Pixel rows grow downward, so Y counts back from the bottom: a Y of 50
    // lies a quarter of the way up.
    const auto at = [&](int x, int y) {
        return m_panel.Pixel(area.left + (area.Width() - 1) * x / 100, area.bottom - (area.Height() - 1) * y / 200);
    };
    EXPECT_EQ(at(50, 50), Curve().pointColor.value);
    EXPECT_EQ(at(90, 150), Curve().pointColor.value);
    // (70, 100) is halfway between (50, 50) and (90, 150), so a line joining the points would
    // colour it.
    EXPECT_NE(at(70, 100), Curve().pointColor.value) << "points alone";
}

TEST_F(XyCurvesTest, OkAgainAndAgainChangesNothingMore)
{
    Insert(kTool, [](CUser& user) { user.Tab("Pick").SetChecked("Share buffer", false).Type("Data Count", "50"); });
    EXPECT_EQ(SubPart<CUnitActVar>(Part(0), {1, -1}).count, 20) << "a chunk at most";
    // Without a shared buffer the Y axis links to a block of its own; ticking the box again at the
    // end must drop that link.
    ASSERT_NE(Curve().yAxis.pickData.link.GetContainUnit(), nullptr);
    // A copy taken before the repeated edits. Ten rounds make anything that piles up with each OK
    // visible, and the number of published entries is compared separately.
    const UnitPtr once = Part(0).Clone();
    for (int ok = 0; ok < 10; ++ok)
        Edit(0, [](CUser& user) { user.VisitTabs(); });
    EXPECT_TRUE(Part(0).IsEqualTo(*once));
    EXPECT_EQ(Part(0).published.size(), once->published.size());

    Edit(0, [](CUser& user) { user.Tab("Pick").SetChecked("Share buffer", true); });
    EXPECT_EQ(Curve().yAxis.pickData.link.GetContainUnit(), nullptr);
}

TEST_F(XyCurvesTest, OnlyAThinLineIsDashed)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Graph").Click("Dash").Choose("Width", "2");
        // Dash was chosen before the width grew, so the dialog has to move the choice to Solid
        // itself as well as disable the button.
        EXPECT_FALSE(user.IsEnabled("Dash"));
        EXPECT_TRUE(user.IsChecked("Solid"));
        user.Choose("Width", "1");
        EXPECT_TRUE(user.IsEnabled("Dash"));
        user.Choose("Width", "2");
        user.Tab("Pick").Open("X Parameter Set", [](CUser& range) {
            EXPECT_FALSE(range.IsEnabled("Float"));
            range.Cancel();
        });
    });
    EXPECT_EQ(Curve().lineStyle, PenStyle::Solid);
    EXPECT_EQ(Curve().lineWidth, 2);
}

// Each axis's walk starts at a register of the map, which moves with the points of its copy and keeps its place among
// them, also where it doesn't start at their first register.
TEST_F(XyCurvesTest, ACopyInABatchWalksThroughItsOwnPoints)
{
    struct Copying
    {
        bool shared;
        const char* direction;
        int interval;
        /// Of the original's walk past its first point.
        int walkOffset;
        // One entry for each copy, in part order: how far its points lie from those of part 0.
        std::vector<int> shifts;
    };
    // Hor Add counts the parts in their order. Ver Add at 20 counts the third part second and the
    // second part third, hence 0, 40, 20, 60. An interval of 0 leaves all four copies on the same
    // registers.
    const Copying kCopyings[]{
        {true, "Hor Add", 40, 0, {0, 40, 80, 120}},
        {false, "Ver Add", 20, 0, {0, 20 * 2, 20, 20 * 3}},
        {true, "Hor Add", 40, 2, {0, 40, 80, 120}},
        {false, "Hor Add", 0, 0, {0, 0, 0, 0}},
    };
    for (const Copying& copying : kCopyings) {
        SCOPED_TRACE(testing::Message() << copying.direction << " " << copying.interval << " " << copying.walkOffset);
        // BatchCopy expects exactly four parts afterwards, so no round may start with those of the
        // round before.
        UseModel("RH20", "RH700");
        Insert(kTool, [&](CUser& user) { user.Tab("Pick").SetChecked("Share buffer", copying.shared); });
        // Set on the axes directly, after the dialog has closed, so that the walk no longer begins
        // at the block's first register.
        for (XyAxis* axis : {&Curve().xAxis, &Curve().yAxis})
            axis->registerCode += uint32_t(copying.walkOffset);
        BatchCopy(2, 2, copying.direction, copying.interval);
        for (int copy = 0; copy < PartCount(); ++copy) {
            for (const XyAxis CUnitXyCurveEx::*axis : {&CUnitXyCurveEx::xAxis, &CUnitXyCurveEx::yAxis}) {
                const auto* points = (Curve(copy).*axis).pickData.link.GetContainUnit<CUnitActVar>();
                // Checks both directions: a shared buffer leaves Y without points, and in the
                // other cases a missing link is a failure.
                ASSERT_EQ(points == nullptr, copying.shared && axis == &CUnitXyCurveEx::yAxis);
                if (!points)
                    continue;
                const int first = (Curve(0).*axis).pickData.link.GetContainUnit<CUnitActVar>()->address.value;
                EXPECT_EQ(points->address.value, first + copying.shifts[copy]) << copy;
                // With an offset of 2 and an interval of 40, copy 1 has its points at first + 40
                // and starts its walk at first + 42.
                EXPECT_EQ(int((Curve(copy).*axis).registerCode), points->address.value + copying.walkOffset) << copy;
            }
        }
    }
}

// Four maps of twenty pairs each, copied along a row from 4x0 on: the round asks for each map's own forty registers,
// however it joins them into requests.
TEST_F(XyCurvesTest, InTheRuntimeEachCopyInABatchReadsItsOwnPoints)
{
    CModbusServer plc;
    ShowPcProject();
    Project().ApplyPortDeviceChange(kFirstNetLink, *LoopbackPort(plc.Port()));
    Insert(kTool);
    // The interval equals the forty registers of one map, so the four blocks lie end to end from 0
    // to 159.
    BatchCopy(1, 4, "Hor Add", 40);
    constexpr int kReadHoldingRegisters = 3;
    std::vector<int> asked;
    for (const auto& [request, times] : RequestsOfARoundInTheProgram(plc)) {
        EXPECT_EQ(request.function, kReadHoldingRegisters);
        for (int offset = 0; offset < request.count; ++offset)
            asked.push_back(request.address + offset);
    }
    // Sorting removes the order and grouping of the requests but keeps duplicates, so a register
    // covered by two different requests fails the comparison just as a missing one does.
    std::ranges::sort(asked);
    std::vector<int> own(4 * 40);
    std::iota(own.begin(), own.end(), 0);
    EXPECT_EQ(asked, own);
}

// A replace that moves an axis's points moves the start of its walk as far, so that it keeps its place among them.
TEST_F(XyCurvesTest, AReplacedRunOfPointsTakesItsWalkAlong)
{
    UseModel("RH20", "RH700");
    Insert(kTool, [](CUser& user) { user.Tab("Pick").SetChecked("Share buffer", false); });
    constexpr int kWalkOffset = 2;
    for (XyAxis* axis : {&Curve().xAxis, &Curve().yAxis})
        axis->registerCode += uint32_t(kWalkOffset);
    const auto pointsOf = [](const XyAxis& axis) { return axis.pickData.link.GetContainUnit<CUnitActVar>(); };
    // Both links are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(pointsOf(Curve().xAxis) && pointsOf(Curve().yAxis));
    const int from = pointsOf(Curve().xAxis)->address.value;
    DriveDialog([this] { Run(Command::Replace); },
                [&](CUser& user) {
                    user.Choose("Object Type", "Register Group")
                        .Open("Find what", Register("PSW", from))
                        .Open("Replace with", Register("PSW", from + 1000))
                        .Type("Object Num", "1");
                    user.Click("Whole Screen").Click("Replace");
                    // The replacement is already made by now; Cancel only closes the dialog.
                    user.Cancel();
                });
    ASSERT_EQ(pointsOf(Curve().xAxis)->address.value, from + 1000);
    // Each start is compared with the present address of its own axis's points, not with a fixed
    // register.
    for (const XyAxis* axis : {&Curve().xAxis, &Curve().yAxis})
        EXPECT_EQ(int(axis->registerCode), pointsOf(*axis)->address.value + kWalkOffset);
}

} // namespace

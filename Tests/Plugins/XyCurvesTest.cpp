#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/parts/UnitActVar.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

namespace {

class XyCurvesTest : public PluginTest
{
protected:
    CUnitXyCurveEx& Curve() { return SubPart<CUnitXyCurveEx>(Part(0), {1}); }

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
    EXPECT_EQ(block.count, 6);

    RunOnPanel();
    for (const auto& [pair, x, y] : {std::tuple{0, 10, 100}, {1, 50, 50}, {2, 90, 150}}) {
        m_panel.Psw().SetWord(400 + 2 * pair, uint16_t(x));
        m_panel.Psw().SetWord(401 + 2 * pair, uint16_t(y));
    }
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "xy-curve-points");
    const Rect area = Curve().GetRect();
    const auto at = [&](int x, int y) {
        return m_panel.Pixel(area.left + (area.Width() - 1) * x / 100, area.bottom - (area.Height() - 1) * y / 200);
    };
    EXPECT_EQ(at(50, 50), Curve().pointColor.value);
    EXPECT_EQ(at(90, 150), Curve().pointColor.value);
    EXPECT_NE(at(70, 100), Curve().pointColor.value) << "points alone";
}

TEST_F(XyCurvesTest, OkAgainAndAgainChangesNothingMore)
{
    Insert(kTool, [](CUser& user) { user.Tab("Pick").SetChecked("Share buffer", false).Type("Data Count", "50"); });
    EXPECT_EQ(SubPart<CUnitActVar>(Part(0), {1, -1}).count, 20) << "a chunk at most";
    ASSERT_NE(Curve().yAxis.pickData.link.GetContainUnit(), nullptr);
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

} // namespace

#include "PlavEx/display/charts/TimeTrendLayout.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

using namespace std::chrono_literals;

namespace {

class TimeTrendTest : public PluginTest
{
protected:
    CUnitTimeChart& Chart() { return SubPart<CUnitTimeChart>(Part(0), {1}); }

    std::vector<int> Sampled()
    {
        std::vector<int> addresses;
        for (const STRUCT_DATA& member : ring::CSampler(*Part(0).GetFirstAttachedPart()).Record().members)
            addresses.push_back(member.value.link.GetContainUnit<CUnitActVar>()->address.value);
        return addresses;
    }

    /// The rows of the plot in which a colour shows, in its middle column or `across` of its width.
    std::vector<int> Rows(ColorRef color, double across = 0.5)
    {
        const Rect plot = Chart().GetRect();
        std::vector<int> rows;
        for (int y = plot.top; y < plot.bottom; ++y) {
            if (m_panel.Pixel(plot.left + int(plot.Width() * across), y) == color)
                rows.push_back(y);
        }
        return rows;
    }

    static constexpr const char* kTool = "Time Trend Control";
};

TEST_F(TimeTrendTest, ATrendFromTheToolbarDrawsTwoSampledRegisters)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Trend").Choose("Lines", 0).Open("Modify", [](CUser& line) {
            line.Open("Register", Register("PSW", 300));
            EXPECT_TRUE(line.Ok());
        });
        user.Open("Batch Add", [](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", "1").Ok()); });
    });
    EXPECT_EQ(Sampled(), (std::vector{300, 301, 30, 31, 32, 33, 34, 35}));
    ASSERT_EQ(Chart().lines.size(), 2u);
    Chart().lines[1].color = kRed;

    RunOnPanel();
    m_panel.Psw().SetWord(300, 75);
    m_panel.Psw().SetWord(301, 25);
    m_panel.Advance(40s);
    SaveScreenshot(m_panel.Picture(), "time-trend-from-toolbar");
    const std::vector<int> high = Rows(Chart().lines[0].color);
    const std::vector<int> low = Rows(kRed);
    ASSERT_FALSE(high.empty());
    ASSERT_FALSE(low.empty());
    EXPECT_LT(high.front(), low.front());
}

TEST_F(TimeTrendTest, AnOkWithoutTimeLabelsKeepsTheFirstOneHidden)
{
    Insert(kTool);
    Edit(0, [](CUser& user) { user.Tab("View").Type("Scale Section", "0"); });
    ASSERT_NE(Part(0).GetChild<CUnitText>(1), nullptr);
    EXPECT_FALSE(Part(0).GetChild(1)->visible);
    Edit(0, [](CUser& user) { user.Tab("View").Type("Scale Section", "2").Type("Time Section", "4"); });
    EXPECT_TRUE(Part(0).GetChild(1)->visible);
    // Marks 0, 2 and 4, then the six labels of the value axis.
    EXPECT_EQ(Part(0).children.size(), 1u + 3u + 6u);
}

TEST_F(TimeTrendTest, APeriodThatNeverSamplesOrOverflowsIsRefused)
{
    Insert(kTool);
    Edit(0, [](CUser& user) {
        user.Type("Period", "1").Choose("Period unit", "Day");
        EXPECT_FALSE(user.Ok());
        user.Choose("Period unit", "Second");
    });
}

TEST_F(TimeTrendTest, ATriggeredTrendTakesARecordAtEachRiseOfItsBit)
{
    Insert(kTool, [](CUser& user) {
        user.Click("Pick Feel").Open("Trigger", Register("PSB", 300));
        user.Tab("Trend").Choose("Lines", 0).Open("Modify", [](CUser& line) {
            line.Open("Register", Register("PSW", 300));
            EXPECT_TRUE(line.Ok());
        });
    });
    EXPECT_EQ(Chart().samplingMode, SamplingMode::Triggered);
    RunOnPanel();
    const auto head = [this] { return m_panel.Psw().GetWord(Chart().baseAddress.value); };
    const int empty = head();
    m_panel.Advance(3s);
    EXPECT_EQ(head(), empty) << "no record without a rise";
    for (const int value : {20, 80}) {
        m_panel.Psw().SetWord(300, uint16_t(value));
        m_panel.Psb().SetBit(300, true);
        m_panel.Advance(2s);
        m_panel.Psb().SetBit(300, false);
        m_panel.Advance(2s);
    }
    EXPECT_EQ(head(), empty + 2 * 7);
    SaveScreenshot(m_panel.Picture(), "time-trend-triggered");
    // The window begins with the oldest record, and the records lie four seconds apart on its 30.
    EXPECT_FALSE(Rows(Chart().lines[0].color, 0.07).empty());
    EXPECT_TRUE(Rows(Chart().lines[0].color, 0.5).empty());
}

TEST_F(TimeTrendTest, WithoutSamplingTheTrendDrawsTheTableThatTheProjectFills)
{
    Insert(kTool, [](CUser& user) { user.Click("full stop"); });
    EXPECT_EQ(Part(0).GetAttachedCount(), 0);
    EXPECT_EQ(Chart().storageMode, StorageMode::FullStop);
    RunOnPanel();
    // Each record is the value, then hour, minute and second since the record before.
    const int base = Chart().baseAddress.value;
    for (int record = 0; record < 10; ++record) {
        m_panel.Psw().SetWord(base + 4 * record, 60);
        m_panel.Psw().SetWord(base + 4 * record + 3, 5);
    }
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "time-trend-table");
    const std::vector<int> rows = Rows(Chart().lines[0].color);
    ASSERT_FALSE(rows.empty());
    const Rect plot = Chart().GetRect();
    EXPECT_NEAR(rows.front(), plot.bottom - 5 - 0.6 * (plot.Height() - 5), 3);
}

TEST_F(TimeTrendTest, AStoppingTrendKeepsItsFirstRecordsOnceTheRingIsFull)
{
    Insert(kTool, [](CUser& user) { user.Type("Storage Size", "3").Click("Stop"); });
    Edit(0, [](CUser& user) { EXPECT_TRUE(user.IsChecked("Stop")); });
    RunOnPanel();
    const auto head = [this] { return m_panel.Psw().GetWord(Chart().baseAddress.value); };
    const int first = m_panel.Psw().GetWord(Chart().baseAddress.value + ring::kTailOffset);
    m_panel.Advance(10s);
    // Three records in four slots, and then no more.
    EXPECT_EQ(head(), first + 3 * 7);
    EXPECT_EQ(m_panel.Psw().GetWord(Chart().baseAddress.value + ring::kTailOffset), first);
}

TEST_F(TimeTrendTest, ThePickCtrlBitStopsAndStartsTheSampling)
{
    Insert(kTool, [](CUser& user) {
        user.SetChecked("Pick Ctrl", true).Open("Pick Ctrl register", Register("PSB", 300));
        EXPECT_FALSE(user.IsEnabled("Trigger"));
    });
    Edit(0, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Pick Ctrl"));
        EXPECT_EQ(user.Text("Pick Ctrl register"), "PSB300");
    });
    RunOnPanel();
    const auto head = [this] { return m_panel.Psw().GetWord(Chart().baseAddress.value); };
    m_panel.Advance(3s);
    const int idle = head();
    EXPECT_EQ(idle, m_panel.Psw().GetWord(Chart().baseAddress.value + ring::kTailOffset)) << "nothing while it is off";
    m_panel.Psb().SetBit(300, true);
    m_panel.Advance(3s);
    const int sampled = head();
    EXPECT_GE(sampled, idle + 3 * 7);
    m_panel.Psb().SetBit(300, false);
    m_panel.Advance(3s);
    EXPECT_EQ(head(), sampled) << "and nothing once it is off again";
}

TEST_F(TimeTrendTest, ARegisterCanGiveThePeriod)
{
    Insert(kTool, [](CUser& user) {
        user.SetChecked("Variable Mode", true).Open("Variable Mode register", Register("PSW", 400));
        EXPECT_FALSE(user.IsEnabled("Stop"));
    });
    Edit(0, [](CUser& user) { EXPECT_TRUE(user.IsChecked("Variable Mode")); });
    RunOnPanel();
    m_panel.Psw().SetWord(400, 3);
    const auto head = [this] { return m_panel.Psw().GetWord(Chart().baseAddress.value); };
    m_panel.Advance(1s);
    const int first = head();
    m_panel.Advance(6s);
    EXPECT_EQ(head(), first + 2 * 7) << "a record every three seconds";
}

TEST_F(TimeTrendTest, EveryLabelTakesTheFontOfTheFirstTimeLabel)
{
    Insert(kTool);
    auto& first = *Part(0).GetChild<CUnitText>(1);
    first.font.height = -20;
    Edit(0, [](CUser& user) {
        user.Tab("View").Open("Font", [](CUser& font) { EXPECT_TRUE(font.Ok()); });
        user.Type("Time Section", "3");
    });
    ASSERT_EQ(Part(0).children.size(), 1u + 4u + 6u);
    for (size_t label = 1; label < Part(0).children.size(); ++label)
        EXPECT_EQ(Part(0).GetChild<CUnitText>(int(label))->font.height, -20) << label;
}

TEST_F(TimeTrendTest, EventButtonsScrollAndZoomTheDrawnWindow)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Trend").Choose("Lines", 0).Open("Modify", [](CUser& line) {
            line.Open("Register", Register("PSW", 300));
            EXPECT_TRUE(line.Ok());
        });
    });
    const auto button = [this](const char* function) {
        const int index = Insert("Event Button", [function](CUser& user) {
            user.Click("Trend Type > Time Trend").Choose("Time function", function);
        });
        Part(index).MoveTo({600, 20 + 80 * (index - 1)});
        return index;
    };
    const int back = button("Left (Wide)");
    const int reset = button("Reset");
    const int narrow = button("Zoom Out(Wide)");
    const ColorRef color = Chart().lines[0].color;
    const auto high = [&](double across) {
        const std::vector<int> rows = Rows(color, across);
        const Rect plot = Chart().GetRect();
        return !rows.empty() && rows.front() < (plot.top + plot.bottom) / 2;
    };

    RunOnPanel();
    // Twenty records high, then twenty low; the 30 s window follows the newest.
    m_panel.Psw().SetWord(300, 80);
    m_panel.Advance(20s);
    m_panel.Psw().SetWord(300, 20);
    m_panel.Advance(20s);
    SaveScreenshot(m_panel.Picture(), "time-trend-newest");
    EXPECT_TRUE(high(0.1));
    EXPECT_FALSE(high(0.5));

    Tap(back);
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "time-trend-scrolled-back");
    EXPECT_TRUE(high(0.5)) << "the window begins with the oldest record";
    EXPECT_FALSE(high(0.9));

    Tap(reset);
    m_panel.Step();
    EXPECT_TRUE(high(0.25));
    Tap(narrow);
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "time-trend-narrowed");
    // Seventeen seconds that end six records before the newest: three high, then low.
    EXPECT_TRUE(high(0.05));
    EXPECT_FALSE(high(0.3));
}

} // namespace

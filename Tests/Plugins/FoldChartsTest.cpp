/*
 * Inserts column charts through their sheets, then checks the registers they store and the pixels
 * the running panel draws for them. Members reads the charted addresses back in list order, and
 * Rows measures a column by its colour. For the drawing checks the order matters: start the panel,
 * write the registers, step once, and only then look at the picture.
 */
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

namespace {

class FoldChartsTest : public PluginTest
{
protected:
    // Each member's value must be linked to a variable, whose address is taken in the order of the
    // members.
    std::vector<int> Members(int index)
    {
        std::vector<int> addresses;
        for (const STRUCT_DATA& member : SubPart<CUnitActStruct>(Part(index), {1}).members)
            addresses.push_back(member.value.link.GetContainUnit<CUnitActVar>()->address.value);
        return addresses;
    }

    /// The rows in which the chart shows its colour in a column of the panel's picture.
    std::vector<int> Rows(int x, ColorRef color)
    {
        // The picture only gives the height. The colour must match exactly, so a blended edge
        // pixel doesn't count.
        std::vector<int> rows;
        const QImage picture = m_panel.Picture();
        for (int y = 0; y < picture.height(); ++y) {
            if (m_panel.Pixel(x, y) == color)
                rows.push_back(y);
        }
        return rows;
    }

    static constexpr const char* kFoldChart = "Discrete Column Map";
    static constexpr const char* kContinuousChart = "Continue Column Map";
};

TEST_F(FoldChartsTest, AFoldChartDrawsItsRegistersInListOrderAndKeepsThatOrder)
{
    Insert(kFoldChart, [](CUser& user) {
        user.Choose("Display Object Table", 0).Open("Modify", Register("PSW", 400));
        user.Choose("Display Object Table", 2).Open("Modify", Register("PSW", 300));
        user.Tab("Display").Click("Column").Type("Full", "1000");
        PickColor(user, "Fold color", kRed);
    });
    // Only entries 0 and 2 were given an address; 257, 259 and 260 came with the chart. Nothing is
    // sorted, so 400 stays ahead of 257.
    EXPECT_EQ(Members(0), (std::vector{400, 257, 300, 259, 260}));
    // The second round opens what the first one stored, so an order that shifts on loading or
    // saving would show up here.
    for (int edit = 0; edit < 2; ++edit) {
        Edit(0, [](CUser& user) {
            EXPECT_EQ(user.Entries("Display Object Table"),
                      (QStringList{"0  PSW[400]", "1  PSW[257]", "2  PSW[300]", "3  PSW[259]", "4  PSW[260]"}));
        });
        EXPECT_EQ(Members(0), (std::vector{400, 257, 300, 259, 260}));
    }

    RunOnPanel();
    m_panel.Psw().SetWord(400, 1000);
    m_panel.Psw().SetWord(300, 500);
    m_panel.Step();
    const Rect area = SubPart(Part(0), {2}).GetRect();
    const auto columnHeight = [&](int value) {
        // Five values share the width less 10 at either side, so neighbours lie a quarter of it
        // apart. With a width of 220, value 2 is at left + 10 + 2 * 200 / 4, which is left + 110.
        const int x = area.left + 10 + value * (area.Width() - 20) / 4;
        return int(Rows(x, kRed).size());
    };
    // Full is 1000, so 1000 fills the height and 500 half of it. Value 1 belongs to register 257,
    // which the test doesn't write.
    EXPECT_NEAR(columnHeight(0), area.Height(), 2);
    EXPECT_NEAR(columnHeight(2), area.Height() / 2, 2);
    EXPECT_LE(columnHeight(1), 2);
    SaveScreenshot(m_panel.Picture(), "fold-chart-columns");
}

TEST_F(FoldChartsTest, TheLastRegisterStaysAndABitOrAnInvertedRangeIsRefused)
{
    Insert(kFoldChart);
    Edit(0, [](CUser& user) {
        // Four of the five registers go; the fifth click has to be refused and leaves 260.
        for (int deleted = 0; deleted < 4; ++deleted)
            user.Click("Delete");
        user.Click("Delete");
        EXPECT_EQ(user.Entries("Display Object Table").size(), 1);
    });
    EXPECT_EQ(LastMessage(), "At least one data can not be deleted");
    EXPECT_EQ(Members(0), (std::vector{260}));

    // The bit is put on the stored part directly, past the sheet, which then refuses its OK and
    // must leave the bit alone.
    SubPart<CUnitActVar>(Part(0), {1, -1}).SetBitObject(kLocalLink);
    Inspect(0, [](CUser& user) { EXPECT_FALSE(user.Ok()); });
    EXPECT_TRUE(SubPart<CUnitActVar>(Part(0), {1, -1}).kind == ObjectKind::Bit);

    // Back to a word, or the next OK would be refused for the bit and say nothing about the range.
    SubPart<CUnitActVar>(Part(0), {1, -1}).SetWordObject(kLocalLink);
    Edit(0, [](CUser& user) {
        // A zero of 11 above a full of 10 is refused, while two equal ends of 10 are accepted and
        // stored.
        user.Tab("Display").Type("Full", "10").Type("Zero", "11");
        EXPECT_FALSE(user.Ok());
        user.Type("Zero", "10");
    });
    EXPECT_EQ(SubPart<CUnitActConvert>(Part(0), {2, -1}).source.low.value, 10u);
}

TEST_F(FoldChartsTest, AContinuousChartFollowsItsFirstRegisterByTheWidthOfItsValues)
{
    Insert(kContinuousChart, [](CUser& user) {
        user.Tab("Object").Choose("Data Type", "DWord").Type("Address", "500");
        user.Tab("Display").Type("Number", "5");
    });
    // A double word takes two words, so the addresses step by 2 from 500 to 508.
    EXPECT_EQ(Members(0), (std::vector{500, 502, 504, 506, 508}));
    EXPECT_EQ(SubPart<CUnitTrend>(Part(0), {2}).dataType.value, TrendDataType::DWord);
    Inspect(0, [](CUser& user) {
        EXPECT_FALSE(user.Type("Number", "128").Ok());
        EXPECT_EQ(user.CurrentTab(), "Display");
    });
    EXPECT_EQ(LastMessage(), "The data count is more than 127!");
    EXPECT_EQ(Members(0).size(), 5u);

    RunOnPanel();
    m_panel.Psw().SetDWord(504, 100);
    m_panel.Step();
    const Rect area = SubPart(Part(0), {2}).GetRect();
    // 504 is the third of five registers, so its column stands halfway across the chart.
    EXPECT_FALSE(Rows(area.left + 10 + (area.Width() - 20) / 2, SubPart<CUnitTrend>(Part(0), {2}).color.value).empty());
}

TEST_F(FoldChartsTest, AContinuousChartOpensOnItsValuesAndRefusesAFirstRegisterItCantStep)
{
    Insert(kContinuousChart, [](CUser& user) { EXPECT_EQ(user.CurrentTab(), "Display"); });
    const std::pair<const char*, std::function<void(CUnitActVar&)>> firsts[] = {
        {"a bit", [](CUnitActVar& first) { first.SetBitObject(kLocalLink); }},
        {"a register of no object", [](CUnitActVar& first) { first.objectType = 250; }},
    };
    for (const auto& [name, make] : firsts) {
        // A plain word first, so that the bit of the first case doesn't carry over into the
        // second.
        SubPart<CUnitActVar>(Part(0), {1, -1}).SetWordObject(kLocalLink);
        make(SubPart<CUnitActVar>(Part(0), {1, -1}));
        // Cloned after the part was changed, so the comparison shows only what the refused OK did.
        // A list already cut to 3 registers would fail it.
        const UnitPtr before = Part(0).Clone();
        Inspect(0, [](CUser& user) { EXPECT_FALSE(user.Type("Number", "3").Ok()); });
        EXPECT_TRUE(LastMessage().endsWith("can't be charted: a chart draws bytes, words and double words.")) << name;
        EXPECT_TRUE(Part(0).IsEqualTo(*before)) << name;
    }
}

} // namespace

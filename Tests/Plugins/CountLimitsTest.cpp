#include "PlavEx/parts/EventHistory.h"
#include "Plugins/PluginTest.h"

namespace {

/// A part whose sheet takes counts, made with the largest that its sheet takes.
struct LargestPart
{
    const char* name;
    const char* tool;
    CUser::Script settings;
};

void PrintTo(const LargestPart& part, std::ostream* out)
{
    *out << part.name;
}

class CountLimitsTest : public PluginTest, public testing::WithParamInterface<LargestPart>
{};

// Each saves, opens again, goes to the panel and draws there.
TEST_P(CountLimitsTest, TheLargestThatASheetTakesSavesOpensCompilesAndDraws)
{
    Insert(GetParam().tool, GetParam().settings);
    EXPECT_EQ(m_messages.Take(), QStringList());
    RunOnPanel();
    EXPECT_EQ(m_messages.Take(), QStringList());
    const QImage shown = OnPanel(0);
    EXPECT_LT(CountPixels(shown, kWhite), shown.width() * shown.height()) << "something on the panel";
}

INSTANTIATE_TEST_SUITE_P(
    Parts, CountLimitsTest,
    testing::Values(
        LargestPart{"GridOfTheMostShownWords", "Common Grid Control",
                    [](CUser& user) { user.Tab("Common").Type("Total Rows", "16383").Type("Visible lines", "16383"); }},
        // Groups past the end of every area: the panel finds none of them, as of any group past the end.
        LargestPart{"RecipeOfTheMostGroups", "Down Recipe",
                    [](CUser& user) {
                        user.Type("Recipe data > Address", "0").Type("Recipe data > Single words", "1");
                        user.Tab("Recipe").Type("Count", "2147483647");
                    }},
        LargestPart{"RealTimeEventsOfTheMostRows", "Display Real Time Event",
                    [](CUser& user) { user.Tab("Aspect").Type("Rows", "1000"); }},
        // Strings of 127 and 126 registers, with their lengths a record of 255 words, and 129 records shown: 65274
        // bytes.
        LargestPart{"ExtendedGridOfTheMostShownRegisters", "Grid",
                    [](CUser& user) {
                        for (const auto& [column, registers] : {std::pair{0, "127"}, {1, "126"}}) {
                            user.Tab("Column").Choose("Columns", column).Open("Modify", [registers](CUser& string) {
                                string.Choose("Type", "String").Type("Number of registers", registers);
                                EXPECT_TRUE(string.Ok());
                            });
                        }
                        user.Tab("Common").Type("Total Rows", "129").Type("Visible lines", "129");
                    }}),
    [](const testing::TestParamInfo<LargestPart>& info) { return info.param.name; });

using HistoryLimitTest = PluginTest;

// Each row of an event history is twenty parts on the panel, where a link names its part in 16 bits.
TEST_F(HistoryLimitTest, RowsThatThePanelCantNumberAreRefused)
{
    Insert("Display Histroy Event");
    Inspect(0, [](CUser& user) {
        user.Tab("Aspect").Type("Rows per page", "3276");
        EXPECT_FALSE(user.Ok());
        EXPECT_TRUE(user.Tab("Aspect").Type("Rows per page", "3275").Ok());
    });
    EXPECT_EQ(m_messages.Take(),
              QStringList("An event history goes to the panel as 65535 parts at most; 3276 rows take 65543."));
    EXPECT_EQ(history::CHistoryList(Part(0)).RowCount(), 3275);
}

} // namespace

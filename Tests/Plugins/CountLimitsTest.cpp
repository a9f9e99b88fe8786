#include "EditorSupport/InUserMode.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/parts/EventHistory.h"
#include "Plugins/PluginTest.h"

namespace {

/// A part whose sheet takes counts, made with the largest that its sheet takes.
struct LargestPart
{
    const char* name;
    const char* tool;
    CUser::Script settings;
    /// A part without a picture of its own shows nothing when its sheet leaves it so.
    bool shows = true;
    /// What else the panel's picture must show.
    std::function<void(const QImage& panel)> onPanel = {};
};

void PrintTo(const LargestPart& part, std::ostream* out)
{
    *out << part.name;
}

class CountLimitsTest : public PluginTest, public testing::WithParamInterface<LargestPart>
{
protected:
    /// It saves, opens again, goes to the panel and draws there.
    void ExpectItRuns()
    {
        EXPECT_EQ(m_messages.Take(), QStringList());
        RunOnPanel();
        EXPECT_EQ(m_messages.Take(), QStringList());
        if (!GetParam().shows)
            return;
        m_panel.Step();
        m_panel.Step();
        // Of a part larger than the panel, what lies on it.
        const Rect place = Part(0).GetRect().Normalized();
        const QImage& picture = m_panel.Picture();
        const QImage shown = picture.copy(QRect(place.left, place.top, place.Width(), place.Height()) & picture.rect());
        EXPECT_LT(CountPixels(shown, kWhite), shown.width() * shown.height()) << "something on the panel";
        if (GetParam().onPanel)
            GetParam().onPanel(picture);
    }
};

TEST_P(CountLimitsTest, TheLargestThatASheetTakesSavesOpensCompilesAndDraws)
{
    Insert(GetParam().tool, GetParam().settings);
    ExpectItRuns();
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
        LargestPart{
            "ExtendedGridOfTheMostShownRegisters", "Grid",
            [](CUser& user) {
                for (const auto& [column, registers] : {std::pair{0, "127"}, {1, "126"}}) {
                    user.Tab("Column").Choose("Columns", column).Open("Modify", [registers = registers](CUser& string) {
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

/// A table is drawn with an advanced tool, and then given its sheet.
class TableCountLimitsTest : private InUserMode<1>, public CountLimitsTest
{};

TEST_P(TableCountLimitsTest, TheLargestThatASheetTakesSavesOpensCompilesAndDraws)
{
    Draw(GetParam().tool, Rect::FromSize(100, 20, 200, 100));
    Edit(0, GetParam().settings);
    ExpectItRuns();
}

INSTANTIATE_TEST_SUITE_P(
    Parts, TableCountLimitsTest,
    testing::Values(
        // Too many cells to lay out as frames: the editor draws its placeholder, and the panel, which draws a table's
        // cells, nothing.
        LargestPart{"TableOfTheMostRecordsAndFields", "Table",
                    [](CUser& user) {
                        user.Type("All Fields", "65535").Type("All Records", "65535").Type("Page Records", "65535");
                    },
                    false},
        LargestPart{"TableOfTheMostFramedCells", "Table",
                    [](CUser& user) {
                        user.Type("All Fields", "64").Type("All Records", "64").Type("Page Records", "64");
                        user.Type("Cell Height", "1");
                    }},
        // Far past a 16-bit panel's coordinates on the left, which the panel cuts to its range: the sheet keeps the
        // table's right edge on the page, and its static column, scaled with it, ends on the panel. Its left edge, at
        // -65236, would be 300 in the low 16 bits.
        LargestPart{"TableWiderThanAPanelCoordinate", "Table",
                    [](CUser& user) {
                        user.Type("All Fields", "1").Type("All Records", "1").Type("Page Records", "1");
                        user.Type("Cell Height", "50").Click("Static Field").Type("Static Field width", "199");
                        user.Tab("Position").Type("Width", "66036");
                    },
                    true,
                    [](const QImage& panel) {
                        EXPECT_NE(FromQColor(panel.pixelColor(300, 45)), kBlack) << "the left edge stays off the panel";
                    }}),
    [](const testing::TestParamInfo<LargestPart>& info) { return info.param.name; });

class TableLimitTest : private InUserMode<1>, public PluginTest
{};

// The panel counts a table's records, and those of its page, in 16 bits.
TEST_F(TableLimitTest, RecordsThatThePanelCantCountAreRefused)
{
    Draw("Table", Rect::FromSize(100, 20, 200, 100));
    for (const char* field : {"All Records", "Page Records"}) {
        SCOPED_TRACE(field);
        Inspect(0, [field](CUser& user) {
            EXPECT_FALSE(user.Type(field, "65536").Ok());
            EXPECT_FALSE(user.Type(field, "-1").Ok());
        });
        EXPECT_EQ(m_messages.Take(), QStringList(2, "Please enter an integer between 0 and 65535."));
    }
    Edit(0, [](CUser& user) { user.Type("All Records", "65535").Type("Page Records", "65535"); });
    const auto& table = dynamic_cast<const CUnitTable&>(Part(0));
    EXPECT_EQ(std::pair(table.allRecords, table.pageRecords), std::pair(65535, 65535));
}

} // namespace

/*
 * These tests set up trend charts through their dialogs, run the project on a simulated panel and
 * look for the curves among its pixels. A chart keeps its lines as children and their samplers as
 * attached parts; a sampler writes a register's values into a ring, and the line draws from the
 * ring at its base address. So the tests check both that the two sides agree on the ring and that
 * no two lines share one. Registers are set once the panel runs, and time must advance before
 * samples exist to draw.
 */
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/editing/PartClipboard.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

using namespace std::chrono_literals;

namespace {

class RealTrendTest : public PluginTest
{
protected:
    CUnitTrend& Line(int index) { return *Part(0).GetChild<CUnitTrend>(index); }

    /// The topmost row of a column of the panel that shows the colour; -1 if none.
    int TopOf(int x, ColorRef color)
    {
        const Rect area = Line(0).GetRect();
        for (int y = area.top; y < area.bottom; ++y) {
            if (m_panel.Pixel(x, y) == color)
                return y;
        }
        // No row can be -1, so callers can tell a missing curve from one at the top edge.
        return -1;
    }

    /// The first line draws PSW300, and keeps ten samples in a ring where its Save page has it.
    static void FirstLineOfPsw300(CUser& user)
    {
        user.Choose("Lines", 0).Open("Modify", [](CUser& line) {
            line.Choose("ObjType", "PSW").Type("Address", "300");
            line.Tab("Trend Map").Type("Count", "10");
            // With this off the ring has a fixed place, the case where a copied line could end up
            // on the ring of its source.
            line.Tab("Save").SetChecked("Auto locate", false);
            EXPECT_TRUE(line.Ok());
        });
    }

    static constexpr const char* kTool = "Real Trend Map";
};

TEST_F(RealTrendTest, ThreeBatchAddedLinesDrawThreeCurvesFromRingsOfTheirOwn)
{
    Insert(kTool, [](CUser& user) {
        FirstLineOfPsw300(user);
        // The count is of lines added to the existing one: 1 + 2 gives three, on consecutive
        // registers.
        user.Open("Batch Add", [](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", "2").Ok()); });
        EXPECT_EQ(user.Entries("Lines"), (QStringList{"0  PSW300", "1  PSW301", "2  PSW302"}));
    });
    ASSERT_EQ(Part(0).GetAttachedCount(), 3);
    // A set drops duplicates, so two lines sharing a ring would leave fewer than three addresses.
    std::set<int> rings;
    for (int line = 0; line < 3; ++line)
        rings.insert(SubPart<CUnitActQueuePick>(Line(line), {-1}).baseAddress.value);
    EXPECT_EQ(rings.size(), 3u);

    const ColorRef colors[] = {kRed, kBlue, Rgb(0, 160, 0)};
    // TopOf finds a curve by its exact colour, so each line needs a different one.
    for (int line = 0; line < 3; ++line)
        Line(line).color.value = colors[line];
    RunOnPanel();
    // PSW300, 301 and 302 get 20, 50 and 80, far enough apart to keep the curves separate.
    for (int line = 0; line < 3; ++line)
        m_panel.Psw().SetWord(300 + line, uint16_t(20 + 30 * line));
    m_panel.Advance(12s);
    SaveScreenshot(m_panel.Picture(), "real-trend-three-lines");

    const Rect area = Line(0).GetRect();
    const int x = area.left + area.Width() / 2;
    std::vector<int> tops;
    for (const ColorRef color : colors)
        tops.push_back(TopOf(x, color));
    // Rows count downwards, so the larger value has the smaller row.
    EXPECT_GT(tops[0], tops[1]);
    EXPECT_GT(tops[1], tops[2]);
    EXPECT_GT(tops[2], area.top);
}

TEST_F(RealTrendTest, APastedTrendWhoseLineKeepsItsRingInPlaceSamplesAndDrawsFromARingOfItsOwn)
{
    Insert(kTool, FirstLineOfPsw300);
    View().Select({View().GetNode().GetPartNodes().front()});
    ASSERT_TRUE(CopyParts(View()));
    PasteParts(View());
    ASSERT_EQ(PartCount(), 2);
    const auto ringOf = [this](int part) {
        return ring::CSampler(*Part(part).GetAttachedPart(0)).Head().address.value;
    };
    const int first = ringOf(0);
    const int second = ringOf(1);
    // The ring's pointers, and eleven slots of one word.
    EXPECT_EQ(second, first + ring::kRecordsOffset + 11);
    // The line must read where its own sampler writes, or the pasted chart would draw the first
    // one's samples.
    EXPECT_EQ(SubPart<CUnitActQueuePick>(*Part(1).GetChild<CUnitTrend>(0), {-1}).baseAddress.value, second);

    RunOnPanel();
    m_panel.Psw().SetWord(300, 50);
    m_panel.Advance(5s);
    SaveScreenshot(m_panel.Picture(), "real-trend-pasted");
    // A ring's first word holds the register address of a slot; less the ring's start and the
    // offset of the records, it gives the slot's index, such as 5 after five samples from slot 0.
    const auto records = [this](int ring) { return (m_panel.Psw().GetWord(ring) - ring - ring::kRecordsOffset); };
    EXPECT_GE(records(first), 5) << "a record a second";
    EXPECT_EQ(records(second), records(first));
    const CUnitTrend& pasted = *Part(1).GetChild<CUnitTrend>(0);
    const Rect area = pasted.GetRect();
    bool drawn = false;
    for (int y = area.top; y < area.bottom && !drawn; ++y)
        drawn = m_panel.Pixel(area.left + area.Width() / 4, y) == pasted.color.value;
    EXPECT_TRUE(drawn);
}

TEST_F(RealTrendTest, ANewTrendDrawsItsRegisterAndKeepsItsLastLine)
{
    Insert(kTool, [](CUser& user) { EXPECT_FALSE(user.IsEnabled("Delete")); });
    EXPECT_EQ(Part(0).GetAttachedCount(), 1);
    RunOnPanel();
    m_panel.Psw().SetWord(kFirstUserRegister, 50);
    m_panel.Advance(5s);
    const Rect area = Line(0).GetRect();
    EXPECT_NE(TopOf(area.left + 20, Line(0).color.value), -1);
}

TEST_F(RealTrendTest, AddOnATrendWithoutLinesGivesItALineWithARingOfItsOwn)
{
    Insert(kTool);
    std::erase_if(Part(0).children, [](const UnitPtr& child) { return child->Is(InsertCommand::Trend); });
    // The samplers are held apart from the lines, so both must go for a trend without lines.
    Part(0).ClearAttached();
    Edit(0, [](CUser& user) {
        EXPECT_TRUE(user.Entries("Lines").isEmpty());
        user.Click("Add");
        EXPECT_EQ(user.Entries("Lines"), QStringList{"0  PSW256"});
    });
    // Add must bring a sampler along with the line, or there would be nothing to draw.
    ASSERT_EQ(Part(0).GetAttachedCount(), 1);
    RunOnPanel();
    m_panel.Psw().SetWord(kFirstUserRegister, 50);
    m_panel.Advance(5s);
    const Rect area = Line(0).GetRect();
    EXPECT_NE(TopOf(area.left + 20, Line(0).color.value), -1);
}

} // namespace

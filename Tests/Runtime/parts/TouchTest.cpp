/*
 * Touches keys and tables of a compiled project at given points and checks which part reacts,
 * through registers that the actions write. Keys count presses and releases in PSW300 and PSW301,
 * so a test can tell a missing release from a doubled one. Tables write the touched cell into the
 * same registers and its text from PSW304 on. A table's children must come in a fixed order: first
 * the actions, then the cells column by column, with the title cell at the head of each column.
 */
#include "RuntimeSupport/RigTest.h"

#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "RuntimeSupport/Compiled.h"

namespace {

class TouchTest : public testing::Test, public kestrum::CRig
{
protected:
    // Left, top, right and bottom, the last two exclusive: the key covers x from 10 to 49 and y
    // from 10 to 29.
    static constexpr Rect kBox{10, 10, 50, 30};
    static constexpr QPoint kInside{20, 20};

    /// Counts its presses in PSW300 and its releases in PSW301.
    std::unique_ptr<CUnitKey> CountingKey()
    {
        return GreyKey(m_project, kBox, Incrementing(m_project, 300), Incrementing(m_project, 301));
    }
    CUnitKey& AddCountingKey()
    {
        // The screen takes ownership of the key, and the reference stays for further settings. The
        // cast is unchecked and holds because CountingKey makes a CUnitKey.
        return static_cast<CUnitKey&>(*m_project.Screen(1).AddNewUnit(CountingKey()).GetPart());
    }
    // Presses first, then releases. In the table test the same registers hold the record and the
    // field of the touched cell.
    std::pair<int, int> Counts() { return {Psw().GetWord(300), Psw().GetWord(301)}; }

    /// Touchable, of 20 records and 5 rows 18 high a page, below a title row 20 high, with a text of 4 bytes; PSW320
    /// holds how many records are valid.
    CUnitTable& AddTable(const Rect& box, std::vector<int32_t> columnWidths)
    {
        // The box has to fit the parts: 20 for the title and 5 rows of 18 make its height of 110,
        // and 40 for the added column plus the given widths make its width, such as 40 + 50 + 60 =
        // 150.
        auto& table = m_project.Add<CUnitTable>(m_project.Screen(1), box);
        table.allRecords = 20;
        table.pageRecords = 5;
        table.titleRow = true;
        table.titleHeight.value = 20;
        // The column that is added at the left, 40 wide, has a cell for each row of a page.
        table.autoAddField = true;
        table.autoAddFieldWidth = 40;
        table.cellHeight.value = 18;
        table.columnWidths = std::move(columnWidths);
        table.hitCellTextLength.value = 4;
        table.hitEnabled = true;
        table.AttachContained(table.validRecord.link, m_project.Psw(320));
        return table;
    }

    CTestProject m_project;
};

TEST_F(TouchTest, AKeyShowsItsLookBeepsAndRunsBothLists)
{
    AddCountingKey();
    Start(m_project.Compile());
    Tap({50, 20});
    EXPECT_EQ(Counts(), std::pair(0, 0)) << "the right edge lies outside";
    Press(kInside);
    EXPECT_EQ(Counts(), std::pair(1, 0));
    EXPECT_EQ(Pixel(20, 20), kPressedGrey);
    Release();
    EXPECT_EQ(Counts(), std::pair(1, 1));
    EXPECT_EQ(Pixel(20, 20), kReleasedGrey);
    // One beep for the press on the key; neither the tap outside nor the release adds one.
    EXPECT_EQ(beeps.size(), 1U);
}

TEST_F(TouchTest, TheTopmostVisibleKeyTakesTheTouch)
{
    // Added first, this key lies below the counting key in the same box.
    m_project.Screen(1).AddNewUnit(GreyKey(m_project, kBox, Incrementing(m_project, 302)));
    CUnitKey& top = AddCountingKey();
    // While PSB300 is off the upper key is hidden, so the first tap reaches the one below and
    // PSW302 becomes 1. Once the bit is on and a step has applied it, the second tap goes to the
    // upper key alone.
    top.AttachContained(top.control.link, m_project.Psb(300));
    Start(m_project.Compile());
    Tap(kInside);
    Psb().SetBit(300, true);
    Step();
    Tap(kInside);
    EXPECT_EQ(Counts(), std::pair(1, 1));
    EXPECT_EQ(Psw().GetWord(302), 1);
}

TEST_F(TouchTest, ALockedKeyIgnoresAPressButOneLockedWhilePressedStillReleases)
{
    CUnitKey& key = AddCountingKey();
    key.AttachContained(key.operating.link, m_project.Psb(300));
    Start(m_project.Compile());
    Press(kInside);
    // The lock comes between press and release. The release still runs its list, or the key's
    // effect would stay on; the tap after it counts nothing, so both counts stay at 1.
    Psb().SetBit(300, true);
    Release();
    Tap(kInside);
    EXPECT_EQ(Counts(), std::pair(1, 1));
}

TEST_F(TouchTest, AHoldTimeDropsAShortPressAndRunsBothListsAfterALongOne)
{
    AddCountingKey().delayTime.value = 1000;
    Start(m_project.Compile());
    Press(kInside);
    Advance(kestrum::Milliseconds(300));
    Release();
    // 1300 ms have now passed since the press, more than the hold time, so a timer that outlived
    // the early release would show up here.
    Advance(kestrum::Milliseconds(1000));
    EXPECT_EQ(Counts(), std::pair(0, 0));

    Press(kInside);
    Advance(kestrum::Milliseconds(999));
    EXPECT_EQ(Counts(), std::pair(0, 0));
    // The press list runs as the 1000 ms are reached, with the key still down; the release list
    // waits for the release.
    Advance(kestrum::Milliseconds(1));
    EXPECT_EQ(Counts(), std::pair(1, 0));
    Release();
    EXPECT_EQ(Counts(), std::pair(1, 1));
}

TEST_F(TouchTest, AMomentaryBitIsClearedOnceByAScreenChangeALostReleaseOrTheEndOfTheRun)
{
    AddCountingKey();
    auto& toSecond = m_project.Add<CUnitAlterIf>(m_project.Screen(1));
    // Switching PSB300 on jumps to screen 2, which takes the pressed key away.
    toSecond.AttachContained(toSecond.current.link, m_project.Psb(300));
    toSecond.AddChild(m_project.Make<CUnitActJump>()).operand.value = 2;
    auto clearRetained = m_project.Psw<CUnitActVarWrite>(300);
    // Turns the write to PSW300 into one to PFW300, which the last part of the test checks.
    clearRetained->objectType = kObjectPfw;
    clearRetained->data.value = "0";
    m_project.Screen(2).AddNewUnit(GreyKey(m_project, kBox, nullptr, std::move(clearRetained)));
    Start(m_project.Compile());
    Press(kInside);
    // A second press without a release between them: the first key is released, while the new
    // place, which holds no key, adds no count.
    Press({400, 400});
    EXPECT_EQ(Counts(), std::pair(1, 1));

    Press(kInside);
    Psb().SetBit(300, true);
    Step();
    EXPECT_EQ(Counts(), std::pair(2, 2));
    // The screen change has already run the release list, so the real release must not run it
    // again.
    Release();
    EXPECT_EQ(Counts(), std::pair(2, 2));

    Pfw().SetWord(300, 1);
    // Screen 2 is showing now, so this presses its key, which has nothing to run on a press. Load
    // then ends the run with the key still down, and its release list replaces the 1 by 0.
    Press(kInside);
    Load();
    EXPECT_EQ(Pfw().GetWord(300), 0);
}

TEST_F(TouchTest, AKeyInAMovedGroupInAWindowIsHitWhereItIsDrawn)
{
    // The window's corner is at (200, 100), and its size of 130 x 50 ends it at x = 330.
    auto& open = m_project.Add<CUnitActWindow>(m_project.Screen(1), Rect::FromSize({200, 100}, {1, 1}));
    open.operand.value = 1;
    auto& moved = m_project.Add<CUnitGroup>(m_project.Window(1, {130, 50}));
    moved.AttachContained(moved.x.link, m_project.Psw(310));
    moved.AddChild(CountingKey());
    Start(m_project.Compile());
    Psw().SetWord(310, 100);
    Step();
    EXPECT_EQ(Pixel(320, 120), kReleasedGrey);
    // The group moves the key by 100, so it would span x from 310 to 349, of which the window
    // shows up to 329. 220 is where the key was before the move, 320 lies in the visible part, and
    // 340 in the part cut off.
    for (const QPoint point : {QPoint(220, 120), QPoint(320, 120), QPoint(340, 120)})
        Tap(point);
    EXPECT_EQ(Counts(), std::pair(1, 1)) << "not at its old place, nor where the window cuts it off";
}

TEST_F(TouchTest, ATableReportsTheTouchedCellAndItsText)
{
    // The table's properties that its parts follow.
    constexpr int kCurrentRecord = 5;
    constexpr int kHittingRecord = 9;
    constexpr int kHittingField = 10;
    constexpr int kCellX = 11;
    constexpr int kCellY = 12;
    constexpr int kHitCellText = 16;
    constexpr int kRows = 5;
    constexpr QSize kCell{50, 18};

    CHstyScreen& screen = m_project.Screen(1);
    auto& table = AddTable({0, 0, 150, 110}, {50, 60});

    // Makes a write take its value from a property of the table, so that it stores what the table
    // reports for the touch.
    const auto reporting = [&](std::unique_ptr<CUnitActVarWrite> write, int property) {
        write->SetLink(write->data.link, table, property);
        return write;
    };
    auto text = m_project.Psw<CUnitActVarWrite>(0);
    text->SetMultiWordObject(kLocalLink);
    text->address.value = 304;
    text->count = 4;
    // The actions of a touch are the table's first child; the cells follow.
    table.AddChild(Together(m_project, PartList(reporting(m_project.Psw<CUnitActVarWrite>(300), kHittingRecord),
                                                reporting(m_project.Psw<CUnitActVarWrite>(301), kHittingField),
                                                reporting(m_project.Psw<CUnitActVarWrite>(302), kCellX),
                                                reporting(m_project.Psw<CUnitActVarWrite>(303), kCellY),
                                                reporting(std::move(text), kHitCellText))));
    // Placeholders for the column added at the left: one for its title and one for each row.
    for (int cell = 0; cell < 1 + kRows; ++cell)
        table.AddChild(m_project.Make<CUnitNop>());
    const auto number = [&](QPoint at) {
        auto shown = m_project.Make<CUnitText>(Rect::FromSize(at, kCell));
        shown->displayMode = TextMode::Number;
        shown->SetDigits(5, 0);
        return shown;
    };
    for (int column = 0; column < 2; ++column) {
        table.AddChild(m_project.Make<CUnitNop>());
        for (int row = 0; row < kRows; ++row) {
            // The places are those on the page, past the 40 of the added column and the 20 of the
            // title. The first column shows PSW310 in every row, the second the number of its
            // record.
            auto& cell = table.AddChild(number({40 + 50 * column, 20 + 18 * row}));
            if (column == 0)
                cell.AttachContained(cell.text.link, m_project.Psw(310));
            else
                cell.SetLink(cell.text.link, table, kCurrentRecord);
        }
    }
    // A reference outside the table, in the size of a cell, that shows the 3 expected in row 3.
    auto& three = static_cast<CUnitText&>(*screen.AddNewUnit(number({300, 300})).GetPart());
    three.AttachContained(three.text.link, m_project.Psw(340));
    Start(m_project.Compile());
    // Four valid records fill rows 0 to 3, so row 4 must look like the bare screen.
    Psw().SetWord(320, 4);
    Psw().SetWord(340, 3);
    Step();
    const QImage picture = Picture();
    const auto cell = [&](int row) { return picture.copy(QRect({90, 20 + 18 * row}, kCell)); };
    EXPECT_EQ(cell(3), picture.copy(QRect({300, 300}, kCell))) << "the row's number";
    EXPECT_EQ(cell(4), picture.copy(QRect({300, 400}, kCell))) << "nothing beyond the valid rows";

    Psw().SetWord(310, 123);
    Step();
    // At the border of the columns x = 90 still belongs to the first and 91 to the second. y = 60
    // is row (60 - 20) / 18 = 2. The last two points, in the added column and below the table,
    // leave the previous report in place.
    const std::tuple<QPoint, int, int> touches[] = {{{60, 30}, 0, 0},  {{90, 30}, 0, 0}, {{91, 30}, 0, 1},
                                                    {{140, 60}, 2, 1}, {{30, 30}, 2, 1}, {{60, 115}, 2, 1}};
    for (const auto& [point, row, column] : touches) {
        Tap(point);
        EXPECT_EQ(Counts(), std::pair(row, column)) << point.x() << ", " << point.y();
    }
    // PSW302 holds the x of the touched cell's corner, 40 + 50 = 90, and PSW303 its y, 20 + 2 * 18
    // = 56.
    EXPECT_EQ(Psw().GetDWord(302), 56U << 16 | 90);
    // The four bytes are the digit, a zero and two spaces, without the spaces that would pad the
    // number to five digits.
    EXPECT_EQ(Psw().GetWord(304), '2');
    EXPECT_EQ(Psw().GetWord(305), ' ' << 8 | ' ') << "nothing is left of the 123 that was touched before";
}

/// Where a table lies whose cells are cut by the page's edge, and where it is touched.
struct CutTable
{
    const char* name;
    int left;
    /// Where its corner's link puts it, for a touch.
    std::optional<int> linkedLeft;
    /// As much narrower than their columns as a data grid makes them.
    int narrowing;
    HorAlign align;
    // Every touch lies at y = 61, which is row (61 - 20) / 18 = 2; hence the one expected text for
    // all cases.
    QPoint touch;
};

const CutTable kCutTables[] = {
    // The second data column runs from 790 to 890, and its text lies past the right edge.
    {"right edge beside right-aligned text", 690, {}, 0, HorAlign::Right, {795, 61}},
    {"right edge beside centred text", 690, {}, 0, HorAlign::Center, {795, 61}},
    // The first data column runs from -59 to 1, its cells only to -3: the page shows two pixels of the column alone.
    {"left edge past the cell, in its column", -99, {}, 3, HorAlign::Right, {1, 61}},
    // The cells are drawn where they were placed, past the edge, but touched where the link puts the table.
    {"cells past the edge of a table linked onto the page", 900, 100, 0, HorAlign::Right, {205, 61}},
};

// GoogleTest finds this by the type's namespace and prints the name in its messages instead of the
// raw bytes.
void PrintTo(const CutTable& cut, std::ostream* out)
{
    *out << cut.name;
}

class TouchedCutTableTest : public TouchTest, public testing::WithParamInterface<CutTable>
{};

/// The cells show the number of the row that they are drawn for.
TEST_P(TouchedCutTableTest, ACellTouchedWhereThePageShowsItGivesItsCurrentText)
{
    constexpr int kCurrentRecord = 5;
    constexpr int kHitCellText = 16;
    constexpr int kRows = 5;
    const CutTable& cut = GetParam();

    auto& table = AddTable({cut.left, 0, 200, 110}, {60, 100});
    if (cut.linkedLeft)
        table.AttachContained(table.x.link, m_project.Psw(330));

    auto text = m_project.Psw<CUnitActVarWrite>(0);
    text->SetMultiWordObject(kLocalLink);
    text->address.value = 304;
    text->count = 4;
    text->SetLink(text->data.link, table, kHitCellText);
    table.AddChild(Together(m_project, PartList(std::move(text))));
    for (int cell = 0; cell < 1 + kRows; ++cell)
        table.AddChild(m_project.Make<CUnitNop>());
    // x moves on by the width of the column just finished, and then the column is counted up. With
    // the table at 690 the cells begin at 730 and 790.
    for (int column = 0, x = cut.left + 40; column < 2; x += table.columnWidths[column++]) {
        table.AddChild(m_project.Make<CUnitNop>());
        for (int row = 0; row < kRows; ++row) {
            auto shown = m_project.Make<CUnitText>(
                Rect::FromSize(QPoint(x, 20 + 18 * row), {table.columnWidths[column] - cut.narrowing, 18}));
            shown->displayMode = TextMode::Number;
            shown->SetDigits(3, 0);
            shown->SetAlignment(cut.align, VerAlign::Top);
            auto& cell = table.AddChild(std::move(shown));
            cell.SetLink(cell.text.link, table, kCurrentRecord);
        }
    }
    Start(m_project.Compile());
    Psw().SetWord(320, 4);
    // Cases without a link write 0 here, which their table doesn't read.
    Psw().SetWord(330, uint16_t(cut.linkedLeft.value_or(0)));
    Step();
    Step();
    Tap(cut.touch);
    // The first character is in the low byte; what follows it in the word is not checked.
    EXPECT_EQ(Psw().GetWord(304) & 0xFF, '2') << "the touched row's number, as the cell would show it";
}

INSTANTIATE_TEST_SUITE_P(, TouchedCutTableTest, testing::ValuesIn(kCutTables), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest allows letters, digits and underscores in these names, so spaces, commas and
    // hyphens are replaced, and the results must stay distinct. The cast keeps a negative char
    // from reaching isalnum, where it would be undefined.
    std::ranges::replace_if(
        name, [](char c) { return !std::isalnum(uint8_t(c)); }, '_');
    return name;
});

} // namespace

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
    static constexpr Rect kBox{10, 10, 50, 30};
    static constexpr QPoint kInside{20, 20};

    /// Counts its presses in PSW300 and its releases in PSW301.
    std::unique_ptr<CUnitKey> CountingKey()
    {
        return GreyKey(m_project, kBox, Incrementing(m_project, 300), Incrementing(m_project, 301));
    }
    CUnitKey& AddCountingKey()
    {
        return static_cast<CUnitKey&>(*m_project.Screen(1).AddNewUnit(CountingKey()).GetPart());
    }
    std::pair<int, int> Counts() { return {Psw().GetWord(300), Psw().GetWord(301)}; }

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
    EXPECT_EQ(beeps.size(), 1U);
}

TEST_F(TouchTest, TheTopmostVisibleKeyTakesTheTouch)
{
    m_project.Screen(1).AddNewUnit(GreyKey(m_project, kBox, Incrementing(m_project, 302)));
    CUnitKey& top = AddCountingKey();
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
    Advance(kestrum::Milliseconds(1000));
    EXPECT_EQ(Counts(), std::pair(0, 0));

    Press(kInside);
    Advance(kestrum::Milliseconds(999));
    EXPECT_EQ(Counts(), std::pair(0, 0));
    Advance(kestrum::Milliseconds(1));
    EXPECT_EQ(Counts(), std::pair(1, 0));
    Release();
    EXPECT_EQ(Counts(), std::pair(1, 1));
}

TEST_F(TouchTest, AMomentaryBitIsClearedOnceByAScreenChangeALostReleaseOrTheEndOfTheRun)
{
    AddCountingKey();
    auto& toSecond = m_project.Add<CUnitAlterIf>(m_project.Screen(1));
    toSecond.AttachContained(toSecond.current.link, m_project.Psb(300));
    toSecond.AddChild(m_project.Make<CUnitActJump>()).operand.value = 2;
    auto clearRetained = m_project.Psw<CUnitActVarWrite>(300);
    clearRetained->objectType = kObjectPfw;
    clearRetained->data.value = "0";
    m_project.Screen(2).AddNewUnit(GreyKey(m_project, kBox, nullptr, std::move(clearRetained)));
    Start(m_project.Compile());
    Press(kInside);
    Press({400, 400});
    EXPECT_EQ(Counts(), std::pair(1, 1));

    Press(kInside);
    Psb().SetBit(300, true);
    Step();
    EXPECT_EQ(Counts(), std::pair(2, 2));
    Release();
    EXPECT_EQ(Counts(), std::pair(2, 2));

    Pfw().SetWord(300, 1);
    Press(kInside);
    Load();
    EXPECT_EQ(Pfw().GetWord(300), 0);
}

TEST_F(TouchTest, AKeyInAMovedGroupInAWindowIsHitWhereItIsDrawn)
{
    auto& open = m_project.Add<CUnitActWindow>(m_project.Screen(1), Rect::FromSize({200, 100}, {1, 1}));
    open.operand.value = 1;
    auto& moved = m_project.Add<CUnitGroup>(m_project.Window(1, {130, 50}));
    moved.AttachContained(moved.x.link, m_project.Psw(310));
    moved.AddChild(CountingKey());
    Start(m_project.Compile());
    Psw().SetWord(310, 100);
    Step();
    EXPECT_EQ(Pixel(320, 120), kReleasedGrey);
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
    auto& table = m_project.Add<CUnitTable>(screen, {0, 0, 150, 110});
    table.allRecords = 20;
    table.pageRecords = kRows;
    table.titleRow = true;
    table.titleHeight.value = 20;
    // The column that is added at the left has a cell for each row of a page.
    table.autoAddField = true;
    table.autoAddFieldWidth = 40;
    table.cellHeight.value = kCell.height();
    table.columnWidths = {50, 60};
    table.hitCellTextLength.value = 4;
    table.hitEnabled = true;
    table.AttachContained(table.validRecord.link, m_project.Psw(320));

    const auto reporting = [&](std::unique_ptr<CUnitActVarWrite> write, int property) {
        write->SetLink(write->data.link, table, property);
        return write;
    };
    auto text = m_project.Psw<CUnitActVarWrite>(0);
    text->SetMultiWordObject(kLocalLink);
    text->address.value = 304;
    text->count = 4;
    table.AddChild(Together(m_project, PartList(reporting(m_project.Psw<CUnitActVarWrite>(300), kHittingRecord),
                                                reporting(m_project.Psw<CUnitActVarWrite>(301), kHittingField),
                                                reporting(m_project.Psw<CUnitActVarWrite>(302), kCellX),
                                                reporting(m_project.Psw<CUnitActVarWrite>(303), kCellY),
                                                reporting(std::move(text), kHitCellText))));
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
            auto& cell = table.AddChild(number({40 + 50 * column, 20 + 18 * row}));
            if (column == 0)
                cell.AttachContained(cell.text.link, m_project.Psw(310));
            else
                cell.SetLink(cell.text.link, table, kCurrentRecord);
        }
    }
    auto& three = static_cast<CUnitText&>(*screen.AddNewUnit(number({300, 300})).GetPart());
    three.AttachContained(three.text.link, m_project.Psw(340));
    Start(m_project.Compile());
    Psw().SetWord(320, 4);
    Psw().SetWord(340, 3);
    Step();
    const QImage picture = Picture();
    const auto cell = [&](int row) { return picture.copy(QRect({90, 20 + 18 * row}, kCell)); };
    EXPECT_EQ(cell(3), picture.copy(QRect({300, 300}, kCell))) << "the row's number";
    EXPECT_EQ(cell(4), picture.copy(QRect({300, 400}, kCell))) << "nothing beyond the valid rows";

    Psw().SetWord(310, 123);
    Step();
    const std::tuple<QPoint, int, int> touches[] = {{{60, 30}, 0, 0},  {{90, 30}, 0, 0}, {{91, 30}, 0, 1},
                                                    {{140, 60}, 2, 1}, {{30, 30}, 2, 1}, {{60, 115}, 2, 1}};
    for (const auto& [point, row, column] : touches) {
        Tap(point);
        EXPECT_EQ(Counts(), std::pair(row, column)) << point.x() << ", " << point.y();
    }
    EXPECT_EQ(Psw().GetDWord(302), 56U << 16 | 90);
    EXPECT_EQ(Psw().GetWord(304), '2');
    EXPECT_EQ(Psw().GetWord(305), ' ' << 8 | ' ') << "nothing is left of the 123 that was touched before";
}

} // namespace

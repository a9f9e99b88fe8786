#include "RuntimeSupport/RigTest.h"

#include "PlavEx/display/containers/UnitAlter.h"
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

} // namespace

namespace kestrum {
namespace {

using HandTouchTest = CRigTest;

TEST_F(HandTouchTest, ATableReportsTheTouchedCellAndItsText)
{
    const auto counts = [this] { return std::pair<int, int>(Psw().GetWord(300), Psw().GetWord(301)); };

    const auto param = [](int number) { return Field::Param("table", number); };
    Records children{Group({WritePsw(300, param(9)), WritePsw(301, param(10)), WritePsw(302, param(11)),
                            WritePsw(303, param(12)), WritePsw(304, param(16), DataType::Block)})};
    children.insert(children.end(), 1 + 5, CRecord(PanelCode::Nop));
    for (int column = 0; column < 2; ++column) {
        children.emplace_back(PanelCode::Nop);
        for (int row = 0; row < 5; ++row)
            children.push_back(
                NumberDisplay({40 + 50 * column, 20 + 18 * row}, column == 0 ? Field(ReadPsw(310)) : param(5)));
    }
    CRecord table = CRecord(PanelCode::TouchTable).Named("table").Children(children).U16(0).U16(0);
    table.Bytes(Hex("6e00 9600 1400 0500  01 1400  01 2800  00 0000  00 1200  0200 3200 3c00"));
    Start(OneScreen({table.U16(CRecord(PanelCode::DataValue).I32(4)).Raw(4, 2).Raw(1)}));
    EXPECT_EQ(Shown(20 + 18 * 3, 90), "3");
    EXPECT_EQ(Shown(20 + 18 * 4, 90), "") << "beyond the valid rows";

    Psw().SetWord(310, 123);
    Step();
    const std::tuple<QPoint, int, int> touches[] = {{{60, 30}, 0, 0},  {{90, 30}, 0, 0}, {{91, 30}, 0, 1},
                                                    {{140, 60}, 2, 1}, {{30, 30}, 2, 1}, {{60, 115}, 2, 1}};
    for (const auto& [point, row, column] : touches) {
        Tap(point);
        EXPECT_EQ(counts(), std::pair(row, column)) << point.x() << ", " << point.y();
    }
    EXPECT_EQ(Psw().GetDWord(302), 56U << 16 | 90);
    EXPECT_EQ(Psw().GetWord(304), '2');
    EXPECT_EQ(Psw().GetWord(305), ' ' << 8 | ' ') << "nothing is left of the 123 that was touched before";
}

} // namespace
} // namespace kestrum

#include "RuntimeSupport/RigTest.h"

namespace kestrum {
namespace {

class TouchTest : public CRigTest
{
protected:
    static constexpr Rect kBox{10, 10, 50, 30};
    static constexpr QPoint kInside{20, 20};

    /// Counts its presses in PSW300 and its releases in PSW301.
    static CRecord CountingKey(const KeyOptions& options = {})
    {
        return Key(kBox, {IncrementPsw(300)}, {IncrementPsw(301)}, options);
    }
    std::pair<int, int> Counts() { return {Psw().GetWord(300), Psw().GetWord(301)}; }
};

TEST_F(TouchTest, AKeyShowsItsLookBeepsAndRunsBothLists)
{
    Start(OneScreen({CountingKey()}));
    Tap({50, 20});
    EXPECT_EQ(Counts(), std::pair(0, 0)) << "the right edge lies outside";
    Press(kInside);
    EXPECT_EQ(Counts(), std::pair(1, 0));
    EXPECT_EQ(Pixel(20, 20), kPressedKey);
    Release();
    EXPECT_EQ(Counts(), std::pair(1, 1));
    EXPECT_EQ(Pixel(20, 20), kReleasedKey);
    EXPECT_EQ(beeps.size(), 1U);
}

TEST_F(TouchTest, TheTopmostVisibleKeyTakesTheTouch)
{
    Start(OneScreen({Key(kBox, {IncrementPsw(302)}), CountingKey({.visible = ReadPsb(300)})}));
    Tap(kInside);
    Psb().SetBit(300, true);
    Step();
    Tap(kInside);
    EXPECT_EQ(Counts(), std::pair(1, 1));
    EXPECT_EQ(Psw().GetWord(302), 1);
}

TEST_F(TouchTest, ALockedKeyIgnoresAPressButOneLockedWhilePressedStillReleases)
{
    Start(OneScreen({CountingKey({.locked = ReadPsb(300)})}));
    Press(kInside);
    Psb().SetBit(300, true);
    Release();
    Tap(kInside);
    EXPECT_EQ(Counts(), std::pair(1, 1));
}

TEST_F(TouchTest, AHoldTimeDropsAShortPressAndRunsBothListsAfterALongOne)
{
    Start(OneScreen({CountingKey({.holdTime = 1000})}));
    Press(kInside);
    Advance(Milliseconds(300));
    Release();
    Advance(Milliseconds(1000));
    EXPECT_EQ(Counts(), std::pair(0, 0));

    Press(kInside);
    Advance(Milliseconds(999));
    EXPECT_EQ(Counts(), std::pair(0, 0));
    Advance(Milliseconds(1));
    EXPECT_EQ(Counts(), std::pair(1, 0));
    Release();
    EXPECT_EQ(Counts(), std::pair(1, 1));
}

TEST_F(TouchTest, AMomentaryBitIsClearedOnceByAScreenChangeALostReleaseOrTheEndOfTheRun)
{
    const CRecord clearRetained = WriteRegister(Area::Pfw, DataType::Word, 300, 0);
    Start(HandProject{{{1, {CountingKey(), If(ReadPsb(300), {GoTo(2)})}}, {2, {Key(kBox, {}, {clearRetained})}}}}
              .RunData());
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
    const CRecord moved =
        CRecord(PanelCode::Group).Children({CountingKey()}).U16(ReadPsw(310)).U16(0).U16(0).U16(0).Link();
    Start(HandProject{.screens = {{1, {OpenWindow(1, {200, 100})}}}, .windows = {{1, {{130, 50}, {moved}}}}}.RunData());
    Psw().SetWord(310, 100);
    Step();
    EXPECT_EQ(Pixel(320, 120), kReleasedKey);
    for (const QPoint point : {QPoint(220, 120), QPoint(320, 120), QPoint(340, 120)})
        Tap(point);
    EXPECT_EQ(Counts(), std::pair(1, 1)) << "not at its old place, nor where the window cuts it off";
}

TEST_F(TouchTest, ATableReportsTheTouchedCellAndItsText)
{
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
        EXPECT_EQ(Counts(), std::pair(row, column)) << point.x() << ", " << point.y();
    }
    EXPECT_EQ(Psw().GetDWord(302), 56U << 16 | 90);
    EXPECT_EQ(Psw().GetWord(304), '2');
    EXPECT_EQ(Psw().GetWord(305), ' ' << 8 | ' ') << "nothing is left of the 123 that was touched before";
}

} // namespace
} // namespace kestrum

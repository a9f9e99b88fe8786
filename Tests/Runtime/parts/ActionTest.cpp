#include "RuntimeSupport/RigTest.h"

#include "PlavEx/parts/actions/UnitActOpenpassword.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "ProjectSupport/TestProject.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

namespace {

TEST(CompiledActionTest, APasswordGrantsItsLevelAndThoseBelowUntilALogOut)
{
    CTestProject project;
    CHstyScreen& screen = project.Screen(1);
    const auto writeBit = [&](int address, UnitPtr source) {
        auto write = project.Psb<CUnitActVarWrite>(address);
        write->AttachContained(write->data.link, std::move(source));
        screen.AddNewUnit(std::move(write));
    };
    auto login = project.Make<CUnitActOpenpassword>();
    login->AttachContained(login->operand.link, project.Psw(300));
    writeBit(310, std::move(login));
    for (const int level : {0, 1, 3, 4, 10}) {
        auto granted = project.Make<CUnitActPassword>();
        granted->operand.value = level;
        writeBit(320 + level, std::move(granted));
    }

    kestrum::CRig rig;
    rig.Start(project.Compile());
    rig.Pfw().SetDWord(64, 1234);
    const std::tuple<int, bool, int> attempts[] = {
        {99, false, 0b1}, {1234, true, 0b1011}, {99, false, 0b1011}, {0, false, 0b1}};
    for (const auto& [password, accepted, levels] : attempts) {
        rig.Psw().SetWord(300, password);
        rig.Step();
        EXPECT_EQ(rig.Psb().GetBit(310), accepted);
        EXPECT_EQ(rig.Psb().GetWord(320), levels);
    }
}

} // namespace

namespace kestrum {
namespace {

class ActionTest : public CRigTest
{
protected:
    static CRecord CornerKey(const Records& press) { return Key({0, 0, 9, 9}, press); }
    static CRecord Code(int number) { return CRecord(PanelCode::Code).Raw(number, 4); }

    void InstallCode() const
    {
        ASSERT_TRUE(
            QFile::copy(QCoreApplication::applicationDirPath() + "/SampleCode.so", DataFolder() + "/StdMacro.so"));
    }
};

TEST_F(ActionTest, AScreenJumpEndsItsListOnlyWhenItLeadsSomewhere)
{
    const Records first{CornerKey({OpenWindow(1, {}), GoTo(ReadPsw(300)), IncrementPsw(301)})};
    const Records second{If(ReadPsb(2), {IncrementPsw(302)}), WritePsb(300, CRecord(PanelCode::WindowStatus).U16(1)),
                         CornerKey({GoTo(65535)})};
    Start(HandProject{.screens = {{1, first}, {60001, second}}, .windows = {{1, {{1, 1}}}}}.RunData());
    for (const int screen : {0, 1, 9, 60001}) {
        Psw().SetWord(300, screen);
        Tap({5, 5});
    }
    EXPECT_EQ(Psw().GetWord(301), 3);
    EXPECT_EQ(Psw().GetDWord(1), 1U << 16 | 60001);
    EXPECT_EQ(Psw().GetWord(302), 1) << "PSB2 lasts one pass";
    EXPECT_FALSE(Psb().GetBit(300)) << "the windows have closed";
    EXPECT_THAT(LogText().toStdString(), testing::HasSubstr("no screen 9"));

    Tap({5, 5});
    EXPECT_EQ(exitFailed, false);
}

TEST_F(ActionTest, ACalledWindowFollowsItsConditionAndRunsOnceHoweverOftenItIsListed)
{
    const auto call = [](int bit) { return CRecord(PanelCode::CallWindow).U16(20).U16(0).U16(1).U8(ReadPsb(bit)); };
    Start(HandProject{.screens = {{1, {call(300), call(301)}}},
                      .windows = {{1, {{9, 9}, {IncrementPsw(300), FilledBox({0, 0, 9, 9}, kRed)}}}}}
              .RunData());
    for (const auto& [first, second, runs] : {std::tuple{true, true, 1}, {false, true, 2}, {false, false, 2}}) {
        Psb().SetBit(300, first);
        Psb().SetBit(301, second);
        Step();
        EXPECT_EQ(Psw().GetWord(300), runs);
        EXPECT_EQ(Pixel(20, 0), second ? kRed : kWhite);
    }
}

TEST_F(ActionTest, AHiddenWindowRunsWithoutBeingSeenOrTouchedUntilItClosesItself)
{
    const CRecord close = If(ReadPsb(300), {CRecord(PanelCode::WindowClose).U16(1)});
    Start(HandProject{.screens = {{1, {If(ReadPsb(31), {OpenWindow(1, {}, 0)})}}},
                      .windows = {{1, {{9, 9}, {CornerKey({WritePsb(301, 1)}), IncrementPsw(300), close}}}}}
              .RunData());
    Psb().SetBit(300, true);
    Tap({5, 5});
    EXPECT_EQ(Psw().GetWord(300), 2);
    EXPECT_FALSE(Psb().GetBit(301));
    EXPECT_EQ(pictureChanges, 1);
}

TEST_F(ActionTest, APopUpIsPlacedWhereItFitsBest)
{
    const auto place = [this](int top, int size) {
        return ValueOf(CRecord(PanelCode::WindowCoord).Box({0, top, 9, top + 30}).U16(272).U16(size).Raw(1));
    };
    EXPECT_EQ(place(100, 120), 135);
    EXPECT_EQ(place(200, 120), 75);
    EXPECT_EQ(place(100, 150), 119);
    EXPECT_EQ(place(140, 150), 3);
}

TEST_F(ActionTest, BeepsNeedTheirEnableAndASetClockWordLastsUntilTheNextSecond)
{
    const auto beep = [](int mode, int enable) { return CRecord(PanelCode::Beep).Raw(mode).U8(enable); };
    Start(OneScreen(
        {If(ReadPsb(31), {Group({beep(0, 0), beep(1, 1), beep(2, 1), CRecord(PanelCode::SetRTC).Raw(4).U8(0x30)})})}));
    EXPECT_EQ(beeps, std::vector{BeepKind::Continuous});
    Advance(Milliseconds(980));
    EXPECT_EQ(Psw().GetWord(34), 0x30);
    Advance(Milliseconds(20));
    EXPECT_EQ(Psw().GetWord(34), 0x08);
}

TEST_F(ActionTest, ACodePartReachesAllThreeAreasAndAMissingOneIsLogged)
{
    InstallCode();
    Start(OneScreen({WritePsw(300, 41), WritePsb(300, 1), Code(9), Code(1)}));
    EXPECT_EQ(Psw().GetWord(301), 42);
    EXPECT_EQ(Psw().GetDWord(303), 0x12345678U);
    EXPECT_EQ(Pfw().GetWord(400), 8);
    EXPECT_TRUE(Psb().GetBit(321));
    EXPECT_THAT(LogText().toStdString(), testing::HasSubstr("Code part 9"));
}

TEST_F(ActionTest, ALongCodePartDoesNotHoldUpThePasses)
{
    InstallCode();
    Start(OneScreen({CornerKey({Code(2), WritePsb(302, 1)}), WritePsb(301, ReadPsb(300))}));
    Runtime().StartDrawing();
    Runtime().Press({5, 5});
    EXPECT_TRUE(QTest::qWaitFor([this] {
        Runtime().Press({5, 5}); // asks for a pass, since the rig's clock stands still
        return Psb().GetBit(302);
    }));
    EXPECT_TRUE(Runtime().Stop());
}

} // namespace
} // namespace kestrum

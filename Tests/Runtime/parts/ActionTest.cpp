/*
 * Runs action parts on a rig and reads what they did from registers, pixels, beeps and the log.
 * The first half compiles projects as the editor would, with CompiledActions as fixture, and works
 * them by setting registers, stepping and tapping a key in the corner. The second half uses
 * ActionTest and writes the panel's records by hand, for what a compiled project cannot bring
 * about here, such as an unknown mode or a ready code library.
 */
#include "RuntimeSupport/RigTest.h"

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/special/UnitWindow.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActOpenpassword.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "PlavEx/parts/actions/UnitActRtc.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/panel/UnitActBeep.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/Rig.h"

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
    // The login is put on the page before the level checks, so that the levels seen in a pass are
    // those its own login has left.
    auto login = project.Make<CUnitActOpenpassword>();
    login->AttachContained(login->operand.link, project.Psw(300));
    writeBit(310, std::move(login));
    for (const int level : {0, 1, 3, 4, 10}) {
        auto granted = project.Make<CUnitActPassword>();
        granted->operand.value = level;
        // Each level has the bit 320 plus its number, so word 320 shows them together: 0b1011 is
        // levels 0, 1 and 3.
        writeBit(320 + level, std::move(granted));
    }

    kestrum::CRig rig;
    rig.Start(project.Compile());
    // The password is the double word at PFW64, and the second attempt shows that it grants level
    // 3.
    rig.Pfw().SetDWord(64, 1234);
    // In turn: a wrong password leaves level 0 alone, the right one grants up to 3, a wrong one
    // after it is refused but takes nothing away, and 0 logs out.
    const std::tuple<int, bool, int> attempts[] = {
        {99, false, 0b1}, {1234, true, 0b1011}, {99, false, 0b1011}, {0, false, 0b1}};
    for (const auto& [password, accepted, levels] : attempts) {
        rig.Psw().SetWord(300, password);
        rig.Step();
        EXPECT_EQ(rig.Psb().GetBit(310), accepted);
        EXPECT_EQ(rig.Psb().GetWord(320), levels);
    }
}

class CompiledActions : public testing::Test, public kestrum::CRig
{
protected:
    // Screen 1 is there from the outset, and its white ground is what the pixel checks expect
    // where no window lies.
    CompiledActions() { m_project.Screen(1).SetBackColor(kWhite); }

    /// A key in the top left corner of the page that runs the actions.
    void AddCornerKey(CHstyPic& page, std::vector<UnitPtr> actions)
    {
        page.AddNewUnit(GreyKey(m_project, {0, 0, 9, 9}, Together(m_project, std::move(actions))));
    }

    // The operand is set as a fixed number. A test that wants it from a register attaches a link
    // afterwards, as the first jump below does.
    template <class Unit>
    std::unique_ptr<Unit> Acting(int operand, QPoint at = {})
    {
        auto action = m_project.Make<Unit>(Rect::FromSize(at, {1, 1}));
        action->operand.value = operand;
        return action;
    }
    std::unique_ptr<CUnitActWindow> Window(WindowAct act, int number, WindowOpenMode mode = WindowOpenMode::Show)
    {
        auto action = Acting<CUnitActWindow>(number);
        action->act = act;
        action->mode.value = mode;
        return action;
    }
    std::unique_ptr<CUnitActJump> JumpTo(int screen) { return Acting<CUnitActJump>(screen); }

    /// Runs the parts while the bit is on.
    CUnitAlterIf& AddWhile(CHstyPic& page, int bit)
    {
        auto& branch = m_project.Add<CUnitAlterIf>(page);
        branch.AttachContained(branch.current.link, m_project.Psb(bit));
        return branch;
    }

    CTestProject m_project;
};

TEST_F(CompiledActions, AScreenJumpEndsItsListOnlyWhenItLeadsSomewhere)
{
    m_project.Window(1, {1, 1});
    auto linkedJump = JumpTo(0);
    linkedJump->AttachContained(linkedJump->operand.link, m_project.Psw(300));
    // The count comes after the jump in the list, so PSW301 goes up only when the jump has let the
    // list go on.
    AddCornerKey(m_project.Screen(1),
                 PartList(Window(WindowAct::Open, 1), std::move(linkedJump), Incrementing(m_project, 301)));
    CHstyScreen& second = m_project.Screen(60001);
    AddWhile(second, 2).AddChild(Incrementing(m_project, 302));
    auto status = m_project.Psb<CUnitActVarWrite>(300);
    status->AttachContained(status->data.link, Window(WindowAct::Hold, 1));
    second.AddNewUnit(std::move(status));
    AddCornerKey(second, PartList(JumpTo(65535)));
    Start(m_project.Compile());
    for (const int screen : {0, 1, 9, 60001}) {
        Psw().SetWord(300, screen);
        Tap({5, 5});
    }
    // The jumps to 0, to screen 1 that is already shown, and to the missing 9 each let the count
    // run. The one to 60001 ended the list before it.
    EXPECT_EQ(Psw().GetWord(301), 3);
    EXPECT_EQ(Psw().GetDWord(1), 1U << 16 | 60001);
    EXPECT_EQ(Psw().GetWord(302), 1) << "PSB2 lasts one pass";
    EXPECT_FALSE(Psb().GetBit(300)) << "the windows have closed";
    EXPECT_THAT(LogText().toStdString(), testing::HasSubstr("no screen 9"));

    // Screen 60001 is shown now, so this tap meets its own key, whose jump to 65535 leaves the
    // runtime.
    Tap({5, 5});
    EXPECT_EQ(exitFailed, false);
}

TEST_F(CompiledActions, ACalledWindowFollowsItsConditionAndRunsOnceHoweverOftenItIsListed)
{
    for (const int bit : {300, 301}) {
        auto& call = m_project.Add<CUnitActCall>(m_project.Screen(1), Rect::FromSize({20, 0}, {1, 1}));
        call.operand.value = 1;
        call.AttachContained(call.popUp.link, m_project.Psb(bit));
    }
    CHstyWindow& window = m_project.Window(1, {9, 9});
    window.AddNewUnit(Incrementing(m_project, 300));
    window.AddNewUnit(ColouredBox(m_project, {0, 0, 9, 9}, kestrum::kRed));
    Start(m_project.Compile());
    // With both calls on, the window runs once and not twice. With one on it runs once more, and
    // with none the count stays at 2.
    for (const auto& [first, second, runs] : {std::tuple{true, true, 1}, {false, true, 2}, {false, false, 2}}) {
        Psb().SetBit(300, first);
        Psb().SetBit(301, second);
        Step();
        EXPECT_EQ(Psw().GetWord(300), runs);
        // In these three rows `second` is on whenever either call is, so it alone tells whether
        // the window shows.
        EXPECT_EQ(Pixel(20, 0), second ? kestrum::kRed : kWhite);
    }
}

TEST_F(CompiledActions, AHiddenWindowRunsWithoutBeingSeenOrTouchedUntilItClosesItself)
{
    AddWhile(m_project.Screen(1), 31).AddChild(Window(WindowAct::Open, 1, WindowOpenMode::Hide));
    CHstyWindow& window = m_project.Window(1, {9, 9});
    AddCornerKey(window, PartList(Writing(m_project.Psb<CUnitActVarWrite>(301), "1")));
    window.AddNewUnit(Incrementing(m_project, 300));
    // The closing part stands after the count on the page, so the pass that closes the window is
    // still counted, and the number stays at 2 from then on.
    AddWhile(window, 300).AddChild(Window(WindowAct::Close, 1));
    Start(m_project.Compile());
    Psb().SetBit(300, true);
    Tap({5, 5});
    EXPECT_EQ(Psw().GetWord(300), 2);
    EXPECT_FALSE(Psb().GetBit(301));
    // The one change is the first picture of the screen. Neither opening nor closing the hidden
    // window made another.
    EXPECT_EQ(pictureChanges, 1);
}

TEST_F(CompiledActions, APopUpIsPlacedWhereItFitsBest)
{
    // The editor places a window of a known size itself; a size from a register leaves it to the panel.
    const auto place = [](int top, int size) {
        // Each call has a project and a rig of its own, so no placing depends on the one before.
        CTestProject project;
        auto place = project.Make<CUnitWindow>({0, top, 9, top + 30});
        place->direction = WindowDirection::Vertical;
        place->totalLength.value = 272;
        place->AttachContained(place->windowLength.link, project.Psw(310));
        auto write = project.Psw<CUnitActVarWrite>(900);
        write->dataType = DataType::DWord;
        write->AttachContained(write->data.link, std::move(place));
        project.Screen(1).AddNewUnit(std::move(write));
        kestrum::CRig rig;
        rig.Start(project.Compile());
        // The size is set after Start, so the pass of the Step is the first to place the window
        // with it.
        rig.Psw().SetWord(310, size);
        rig.Step();
        return int32_t(rig.Psw().GetDWord(900));
    };
    // The button ends at 100 + 30 = 130, and the window goes 5 below it, since 135 + 120 fits into
    // 272.
    EXPECT_EQ(place(100, 120), 135);
    // Below, 235 + 120 would pass 272, so it goes 5 above the button: 200 - 5 - 120 = 75.
    EXPECT_EQ(place(200, 120), 75);
    // 150 fits on neither side. There is more room below, 142 against 100, so the window is held 3
    // from the bottom: 272 - 150 - 3 = 119.
    EXPECT_EQ(place(100, 150), 119);
    // Here there is more room above, 140 against 102, so it is held 3 from the top.
    EXPECT_EQ(place(140, 150), 3);
}

TEST_F(CompiledActions, BeepsNeedTheirEnableAndASetClockWordLastsUntilTheNextSecond)
{
    std::vector<UnitPtr> atStart;
    for (const auto& [mode, enable] : {std::pair{BeepMode::Once, 0}, {BeepMode::Continuous, 1}}) {
        auto beep = Acting<CUnitActBeep>(enable);
        beep->mode = mode;
        atStart.push_back(std::move(beep));
    }
    auto clock = Acting<CUnitActRtc>(0x30);
    clock->item = ClockItem::Minute;
    atStart.push_back(std::move(clock));
    // PSB31 lets the parts run in the first pass only. If the minute were written in every pass,
    // the clock's own value could not come back.
    AddWhile(m_project.Screen(1), 31).AddChild(Together(m_project, std::move(atStart)));
    Start(m_project.Compile());
    EXPECT_EQ(beeps, std::vector{kestrum::BeepKind::Continuous});
    // 980 ms stay within the second, so the written 0x30 still stands; the next 20 ms complete it
    // and the clock writes its minute 0x08 again.
    Advance(kestrum::Milliseconds(980));
    EXPECT_EQ(Psw().GetWord(34), 0x30);
    Advance(kestrum::Milliseconds(20));
    EXPECT_EQ(Psw().GetWord(34), 0x08);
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
        // QFile::copy does not write over a file that exists, so a folder that has the library
        // already fails here. A failed ASSERT leaves only this function, and the calling test goes
        // on.
        ASSERT_TRUE(
            QFile::copy(QCoreApplication::applicationDirPath() + "/SampleCode.so", DataFolder() + "/StdMacro.so"));
    }
};

// The editor writes no beep of another mode.
TEST_F(ActionTest, ABeepOfAnUnknownModeIsSilent)
{
    Start(OneScreen({If(ReadPsb(31), {CRecord(PanelCode::Beep).Raw(2).U8(1)})}));
    EXPECT_TRUE(beeps.empty());
}

// The editor compiles every code part into the library and needs a compiler; a ready library stands in for both.
TEST_F(ActionTest, ACodePartReachesAllThreeAreasAndAMissingOneIsLogged)
{
    InstallCode();
    // The missing part 9 stands before part 1, so the results below also show that it does not end
    // the pass.
    Start(OneScreen({WritePsw(300, 41), WritePsb(300, 1), Code(9), Code(1)}));
    EXPECT_EQ(Psw().GetWord(301), 42);
    EXPECT_EQ(Psw().GetDWord(303), 0x12345678U);
    EXPECT_EQ(Pfw().GetWord(400), 8);
    EXPECT_TRUE(Psb().GetBit(321));
    EXPECT_THAT(LogText().toStdString(), testing::HasSubstr("Code part 9"));
}

// A ready library stands in for the compiler here too.
TEST_F(ActionTest, ALongCodePartDoesNotHoldUpThePasses)
{
    InstallCode();
    // PSB302 stands after the code part in the key's list and turns on only once that part has
    // returned. PSB301 takes over PSB300 in each pass, apart from the key.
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

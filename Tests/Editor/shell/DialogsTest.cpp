/*
 * Works the editor's own dialogs: options, window properties, register replacement, batch copy and
 * the advance tree. Most tests open a dialog through its command on the frame and let a script act
 * in it; a few build the dialog directly, to pass arguments of their own. Afterwards they check
 * the parts, the project, the undo state or the source options. The options are a singleton and
 * outlive a test, so tests set the values they depend on, and what one dialog stores there can be
 * seen by the next.
 */
#include "EditorSupport/EditorTest.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "PlavEx/editing/dialogs/DlgDatchCopy.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/tracking/TrackerBase.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyWindow.h"
#include "PlavEx/shell/dialogs/DlgReplaceVar.h"
#include "PlavEx/shell/panes/ProjectPanel.h"

#include <QTest>
#include <QTreeWidget>

namespace {

class Dialogs : public EditorTest
{
protected:
    CSourceOptionDat& Options() const { return CSourceOptionDat::Instance(); }

    // Adds a variable on the local link to the open screen. The order of the calls gives the index
    // by which Bit finds it again.
    void AddBit(int address, DataType dataType = DataType::Bit)
    {
        auto variable = std::make_unique<CUnitActVarRead>(Project());
        variable->SetBitObject(kLocalLink);
        variable->address.value = address;
        variable->dataType = dataType;
        View().GetNode().AddNewUnit(std::move(variable));
    }

    // The cast is unchecked, so the index must be that of a part made by AddBit.
    const CUnitActVar& Bit(int index) const { return static_cast<const CUnitActVar&>(Part(index)); }

    /// Works the properties dialog of the user window with this number, or of a new one for 0.
    void EditWindow(int number, const CUser::Script& script)
    {
        // Both commands act on the tree's selection: the group of user windows for a new window,
        // or the window itself for its properties.
        CProjectTree& tree = m_frame.GetTree();
        if (number == 0)
            tree.SelectItem(Project().GetUserWindows());
        else
            tree.SelectItem(*Project().FindWindowByNumber(number));
        DriveDialog([&] { Run(number == 0 ? Command::NewNode : Command::NodeProperty); }, script);
    }
};

} // namespace

TEST_F(Dialogs, OptionsKeepAFittingPeriodAndADragStepOfTwoToFifty)
{
    SaveAndReopen();
    Options().SetSavePeriod(7 * 60'000);
    Options().SetDefaultCom({});
    DriveDialog([&] { Run(Command::Option); },
                [](CUser& user) {
                    user.Open("Set up Download Communication",
                              [](CUser& sheet) { sheet.VisitTabs("editor/download-communication").Cancel(); });
                    user.Cancel();
                });
    // An empty default port reads as COM1 after the visit, even though both dialogs were
    // cancelled.
    EXPECT_EQ(Options().GetDefaultCom(), "COM1");
    EXPECT_EQ(Options().GetSavePeriod(), 7 * 60'000);

    DriveDialog([&] { Run(Command::Option); },
                [this](CUser& user) {
                    // The second character is the letter O, so the text is not a number. The
                    // refused OK must not store the other fields either, which is why the period
                    // is checked next.
                    EXPECT_FALSE(user.Type("Move Grid", "1O").Ok());
                    EXPECT_EQ(Options().GetSavePeriod(), 7 * 60'000);
                    EXPECT_TRUE(user.Type("Move Grid", "51").Ok());
                });
    // Seven minutes is not kept by an accepted OK and turns into one hour, while Cancel and the
    // refused OK left it alone.
    EXPECT_EQ(Options().GetSavePeriod(), 3'600'000);
    // The number is stored as typed, even outside the range; it is replaced only when a step is
    // worked out.
    EXPECT_EQ(Options().GetGridRadio(), 51);
    // Any other step than 2..50 gives 5: a move of 3 snaps to 5, where a step of 10 would keep it in place.
    EXPECT_EQ(SnapStep(0, 3), 5);
    // An untouched flag leaves no step to undo, and the project unchanged.
    EXPECT_FALSE(IsEnabled(Command::Undo) || Project().IsModified());

    // The factory step comes last, for the tests that follow.
    const struct
    {
        const char* typed;
        // Where a move of 3 ends. Step 1 is out of range and counts as 5, which gives 5; step 2
        // rounds to 4; steps 50 and 10 pull it back to 0.
        int moved;
    } steps[] = {{"1", 5}, {"2", 4}, {"50", 0}, {"10", 0}};
    for (const auto& step : steps) {
        DriveDialog([&] { Run(Command::Option); },
                    [&](CUser& user) { EXPECT_TRUE(user.Type("Move Grid", step.typed).Ok()); });
        EXPECT_EQ(SnapStep(0, 3), step.moved) << step.typed;
    }
}

TEST_F(Dialogs, ARestartStopsWhenTheProjectIsNotLetGo)
{
    // Makes the project modified, so that the restart has to ask about saving and can be cancelled
    // there.
    Draw("Rectangle", {20, 20, 60, 60});
    // A recognisable layout: it would be gone if the factory interface were restored although the
    // restart was stopped.
    m_frame.GetProfile().SetLayout("layout");
    const int mode = Options().GetUserMode();
    for (const char* button : {"Restore factory interface", "User mode"}) {
        // Yes to the restart, Cancel to saving the changed project.
        m_messages.answers = {Answer::Yes, Answer::Cancel};
        DriveDialog([&] { Run(Command::Option); }, [&](CUser& user) { user.Click(button); });
        // Gives the event loop time to carry out a restart that was only queued by the click.
        QTest::qWait(10);
        EXPECT_TRUE(m_frame.isVisible() && m_frame.GetProject());
        EXPECT_EQ(m_frame.GetProfile().GetLayout(), "layout");
        // The second message, after the question about the restart. If it never came, value gives
        // an empty string and the comparison fails without a crash.
        EXPECT_EQ(m_messages.Take().value(1), "Project has been modified to save the file?");
    }
    // The mode is stored before the question, and comes into effect only at the next start.
    EXPECT_NE(Options().GetUserMode() != 0, mode != 0);
}

TEST_F(Dialogs, UntickingAutoSaveStopsIt)
{
    SaveAndReopen();
    // A stored period other than 0 makes the box start ticked, so the click below turns it off.
    Options().SetSavePeriod(60'000);
    // Sets the running timer apart from the stored period and very short, so that an auto save
    // still active would fall into the wait below.
    m_frame.SetAutoSavePeriod(1);
    DriveDialog([&] { Run(Command::Option); }, [](CUser& user) { EXPECT_TRUE(user.Click("Auto Save").Ok()); });
    EXPECT_EQ(Options().GetSavePeriod(), 0);
    Draw("Rectangle", {20, 20, 60, 60});
    // Agrees to any question in advance, so that a save isn't held back by a missing answer and
    // wrongly taken for a stopped timer.
    m_messages.answers = {Answer::Ok};
    QTest::qWait(20);
    // A save would have cleared the flag, so a project that is still modified shows that none took
    // place.
    EXPECT_TRUE(Project().IsModified());
}

TEST_F(Dialogs, TheOptimizationFlagIsOneStepThatMarksTheProject)
{
    // A freshly opened project is unmodified and has no steps, so what follows comes from the flag
    // alone.
    SaveAndReopen();
    const bool optimized = Project().GetOptimize();
    DriveDialog([&] { Run(Command::Option); }, [](CUser& user) { EXPECT_TRUE(user.Click("Optimization").Ok()); });
    EXPECT_EQ(Project().GetOptimize(), !optimized);
    EXPECT_TRUE(Project().IsModified());
    // One undo restores the flag and uses up the history, so the dialog recorded exactly one step.
    Run(Command::Undo);
    EXPECT_EQ(Project().GetOptimize(), optimized);
    EXPECT_FALSE(IsEnabled(Command::Undo));
}

TEST_F(Dialogs, ANewWindowIsNumberedAndNamedAndAnOldOneKeepsItsNumber)
{
    EditWindow(0, [](CUser& user) {
        EXPECT_EQ(user.Text("ID"), "1");
        EXPECT_EQ(user.Text("Name"), "Window1");
        // A window of no size is the engineer's business.
        EXPECT_TRUE(user.Type("Width", "0").Type("Height", "-5").Ok());
    });
    EditWindow(0, [](CUser& user) {
        // The name is proposed when the dialog opens and doesn't follow the number: the window
        // gets ID 5 below but is still called Window2.
        EXPECT_EQ(user.Text("Name"), "Window2");
        // Number 1 belongs to the first window. After the refusal the dialog stays open for
        // another number.
        EXPECT_FALSE(user.Type("ID", "1").Ok());
        EXPECT_TRUE(user.Type("ID", "5").Ok());
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"Invalid ID of screen, please re-set!"});
    ASSERT_TRUE(Project().FindWindowByNumber(5));
    EXPECT_EQ(Project().FindWindowByNumber(5)->GetName(), "Window2");
    EXPECT_EQ(Project().FindWindowByNumber(1)->GetSize(), QSize(0, -5));

    EditWindow(5, [](CUser& user) {
        // The number is fixed once the window exists; the name can still change.
        EXPECT_FALSE(user.IsEnabled("ID"));
        EXPECT_TRUE(user.Type("Name", "Valve").Ok());
    });
    EXPECT_EQ(Project().FindWindowByNumber(5)->GetName(), "Valve");
}

TEST_F(Dialogs, AWindowMayFillTheTurnedPanelButNoMore)
{
    // The panel of 1024 by 600 is turned, so a window may now be 600 wide and 1024 high. A check
    // against the unturned size would accept 601 and refuse 1024.
    Project().ChangePanelModel("RA20", "RA1010", true, ScaleMode::SameSize);
    // Drops whatever the change of model reported, so that the list at the end holds only the
    // refusals of the window dialog.
    m_messages.Take();
    EditWindow(0, [](CUser& user) {
        // Each refused size is too large by one pixel in one direction, which tests both limits
        // separately.
        EXPECT_FALSE(user.Type("Width", "601").Type("Height", "1024").Ok());
        EXPECT_FALSE(user.Type("Width", "600").Type("Height", "1025").Ok());
        EXPECT_TRUE(user.Type("Width", "600").Type("Height", "1024").Ok());
    });
    // A list with the same text twice, one for each refusal.
    EXPECT_EQ(m_messages.Take(), QStringList(2, "Window's size is bigger than panel"));
}

TEST_F(Dialogs, ReplacingDownwardsMovesEachRegisterOnceAndKeepsItsDataType)
{
    // The first three form the range to be replaced. The fourth already sits on the new start
    // address, outside the range, and must stay there.
    for (const int address : {305, 306, 307, 303})
        AddBit(address, address == 306 ? DataType::Word : DataType::Bit);
    const auto choose = [](const char* address) {
        return [=](CUser& page) { EXPECT_TRUE(page.Type("Address", address).Ok()); };
    };
    DriveDialog([&] { Run(Command::Replace); },
                [&](CUser& user) {
                    // Three registers from 305 move down by two: 305, 306 and 307 become 303, 304
                    // and 305. The last result lies in the searched range again, so a second pass
                    // over it would wrongly move it on to 303.
                    user.Open("Find what", choose("305")).Open("Replace with", choose("303")).Type("Object Num", "3");
                    user.Click("Current Screen").Click("Replace");
                    EXPECT_FALSE(user.IsEnabled("Replace"));
                });
    EXPECT_THAT((std::array{Bit(0).address.value, Bit(1).address.value, Bit(2).address.value, Bit(3).address.value}),
                testing::ElementsAre(303, 304, 305, 303));
    // Only the address is replaced: the variable with the word type keeps it, although the
    // register chosen in the dialog is a bit.
    EXPECT_EQ(Bit(1).dataType, DataType::Word);

    // The dialog comes back as it was left; the whole replacement is one step.
    DriveDialog([&] { Run(Command::Replace); },
                [&](CUser& user) {
                    EXPECT_EQ(user.Text("Find what"), "PSB305");
                    EXPECT_EQ(user.Text("Replace with"), "PSB303");
                    EXPECT_EQ(user.Text("Object Num"), "3");
                    EXPECT_TRUE(user.IsChecked("Current Screen"));
                    // Both counts lie outside the permitted range, and each brings one message and
                    // no replacement.
                    user.Type("Object Num", "1025").Click("Replace").Type("Object Num", "0").Click("Replace");
                });
    EXPECT_EQ(m_messages.Take().size(), 2);
    // A single undo brings back all three addresses, so the refused attempts left no step of their
    // own.
    Run(Command::Undo);
    EXPECT_THAT((std::array{Bit(0).address.value, Bit(1).address.value, Bit(2).address.value}),
                testing::ElementsAre(305, 306, 307));
}

TEST_F(Dialogs, ReplacingInTheCurrentScreenNeedsOneAndTheWholeProjectReachesEveryScreen)
{
    AddBit(400);
    const auto choose = [](const char* address) {
        return [=](CUser& page) { EXPECT_TRUE(page.Type("Address", address).Ok()); };
    };
    // Built directly with a null screen, which the command wouldn't give while a screen is open in
    // the view.
    CDlgReplaceVar dialog(Project(), nullptr, &m_frame);
    CUser user(dialog);
    user.Open("Find what", choose("400")).Open("Replace with", choose("410")).Type("Object Num", "1");
    user.Click("Current Screen").Click("Replace");
    // Without a screen the narrower scope is refused with a message, and the part keeps its
    // address.
    EXPECT_EQ(m_messages.Take(), QStringList{"Lack Active Screen!"});
    EXPECT_EQ(Bit(0).address.value, 400);

    user.Click("Whole Screen").Click("Replace");
    EXPECT_EQ(Bit(0).address.value, 410);
    EXPECT_TRUE(user.IsOpen());
    // A finished replacement disables the button, so that the same one isn't run twice by a second
    // click.
    EXPECT_FALSE(user.IsEnabled("Replace"));
    // Opening a register page is enough to enable the button again, even if the page is cancelled.
    user.Open("Find what", [](CUser& page) { page.Cancel(); });
    EXPECT_TRUE(user.IsEnabled("Replace"));
}

TEST_F(Dialogs, BatchCopyOffersMultiplesOfThePartsAddressesAndRemembersItsDistances)
{
    {
        // The block closes this dialog before the second one is built, which then has to take its
        // values from what was remembered.
        CDlgDatchCopy dialog(4, &m_frame);
        CUser user(dialog);
        const QStringList intervals = user.Entries("Interval");
        // The list runs from 0 to 31 times the part's address count: 31 * 4 = 124. The count
        // itself is the proposal, so that copies lie side by side without a gap.
        EXPECT_EQ(intervals.size(), 32);
        EXPECT_EQ(intervals.mid(0, 3), (QStringList{"0", "4", "8"}));
        EXPECT_EQ(intervals.back(), "124");
        EXPECT_EQ(user.Text("Interval"), "4");
        user.Type("Rows", "3").Type("Columns", "2").Type("Row distance", "7").Type("Column distance", "9");
        // Copies need a distance of at least 1 between rows; the refusal keeps the dialog open.
        EXPECT_FALSE(user.Type("Row distance", "0").Ok());
        // The interval may be typed freely: 10 is not a multiple of 4 and is taken as it is.
        EXPECT_TRUE(user.Type("Row distance", "7").Type("Interval", "10").Click("Ver Add").Ok());
        EXPECT_EQ(dialog.GetResult().interval, 10);
    }
    // A part without addresses has nothing to count on; the rest is as it was left.
    CDlgDatchCopy dialog(0, &m_frame);
    CUser user(dialog);
    // With a count of 0 there are no addresses to advance, so the direction and the interval are
    // locked, though the direction still shows the remembered choice.
    EXPECT_FALSE(user.IsEnabled("Hor Add") || user.IsEnabled("Ver Add") || user.IsEnabled("Interval"));
    EXPECT_EQ(user.Text("Interval"), "0");
    EXPECT_EQ(user.Text("Rows"), "3");
    EXPECT_EQ(user.Text("Columns"), "2");
    EXPECT_TRUE(user.IsChecked("Ver Add"));
    EXPECT_EQ(user.Text("Row distance"), "7");
    EXPECT_EQ(user.Text("Column distance"), "9");
    EXPECT_TRUE(user.Ok());
    // The 10 of the first dialog is not carried over, as this part has no addresses to shift.
    EXPECT_EQ(dialog.GetResult().interval, 0);
    EXPECT_EQ(Options().GetDefaultUnitColSpace(), 9);
}

TEST(BatchCopyPlan, AddressesCountAlongTheRowsOrDownTheColumns)
{
    const struct
    {
        bool byColumns;
        int belowFirst;
        int rightOfFirst;
    } cases[] = {{false, 8, 4}, {true, 4, 12}};
    for (const auto& test : cases) {
        // Three rows of two copies, 4 apart. Along the rows, the copy to the right is 4 on and the
        // one below is a full row on, 2 * 4 = 8. Down the columns, the copy below is 4 on and the
        // one to the right is a full column on, 3 * 4 = 12.
        const BatchCopyPlan plan{.rows = 3, .columns = 2, .interval = 4, .byColumns = test.byColumns};
        EXPECT_EQ(plan.AddressShift(1, 0), test.belowFirst);
        EXPECT_EQ(plan.AddressShift(0, 1), test.rightOfFirst);
    }
}

TEST_F(Dialogs, TheAdvanceDialogOffersOnlyWhatFitsTheSelection)
{
    Draw("Rectangle", {100, 100, 200, 200});
    Run(Command::SelectAll);
    DriveDialog([&] { Run(Command::Advance); },
                [](CUser& user) {
                    // The tree is addressed by a path of indexes from the top, and the call
                    // returns the text of the node that it picks.
                    EXPECT_EQ(PickInAdvanceTree(user, {0}), "Rect0_(0)");
                    // A single part has no other part to go into and no place to move to, so these
                    // actions are hidden and not just disabled.
                    EXPECT_FALSE(user.IsShown("Insert Unit") || user.IsShown("Into the background components"));
                    EXPECT_FALSE(user.IsShown("Delete Unit") || user.IsShown("Move Up"));
                    PickInAdvanceTree(user, {0, 0, 0});
                    EXPECT_TRUE(user.IsShown("Property Link"));
                    EXPECT_FALSE(user.IsShown("Property Contain") || user.IsShown("Property Float"));
                    user.Click("OK");
                });

    Draw("Rectangle", {300, 100, 400, 200});
    Draw("Ellipse", {300, 300, 400, 400});
    // The two clicks select only the new shapes, the second adding to the first. The group
    // therefore leaves the first rectangle outside, and the screen has two top-level parts.
    Click({350, 150});
    Click({350, 350}, Qt::ShiftModifier);
    Run(Command::Group);
    Run(Command::SelectAll);
    DriveDialog([&] { Run(Command::Advance); },
                [](CUser& user) {
                    // The counter runs on through the members, in the order in which they are shown.
                    EXPECT_EQ(PickInAdvanceTree(user, {1, 0, 1}), "Ellipse/Circle0_(3)");
                    PickInAdvanceTree(user, {1});
                    user.Click("Insert Unit");
                    // A waiting action holds the dialog open, so that the edits made so far aren't dropped.
                    QTest::keyClick(&user.Window(), Qt::Key_Escape);
                    EXPECT_TRUE(user.IsOpen());
                    // The group waiting to be inserted can't go into itself or into one of its own
                    // members, as the tree would then contain a loop.
                    for (const std::vector<int>& ownTree : {std::vector{1}, std::vector{1, 0, 0}}) {
                        PickInAdvanceTree(user, ownTree);
                        EXPECT_FALSE(user.IsEnabled("Affirm Insert"));
                    }
                    // The first rectangle lies outside the moved group, so it can take it in. The
                    // group is then found below it and keeps counter 1.
                    PickInAdvanceTree(user, {0});
                    user.Click("Affirm Insert");
                    EXPECT_EQ(PickInAdvanceTree(user, {0, 0, 0}), "Group0_(1)");

                    // A name that is cleared leaves the tree as it was.
                    user.Open("Unit Name", [](CUser& input) { input.Type("Content", "Pump").Ok(); });
                    user.Open("Unit Name", [](CUser& input) { input.Type("Content", "").Ok(); });
                    EXPECT_EQ(PickInAdvanceTree(user, {0, 0, 0}), "Pump");
                    user.Click("OK");
                });
    // After OK the screen has one part, the rectangle, which holds the group, which in turn still
    // holds its two shapes.
    ASSERT_EQ(PartCount(), 1);
    ASSERT_EQ(Part(0).children.size(), 1);
    EXPECT_EQ(Part(0).children.front()->children.size(), 2);
    // The part's name really was cleared by the second input, although the tree went on showing
    // "Pump".
    EXPECT_EQ(Part(0).children.front()->userName, "");
}

TEST_F(Dialogs, TheAdvanceDialogComesBackWhereItWasClosed)
{
    // Erases the stored place and size, which an earlier test may have left behind, so that the
    // first opening shows the default size.
    for (const char* key : {"Advance_X", "Advance_Y", "Advance_W", "Advance_H"})
        Options().WriteInt("Position", key, -1);
    Draw("Rectangle", {100, 100, 200, 200});
    Run(Command::SelectAll);
    DriveDialog([&] { Run(Command::Advance); },
                [](CUser& user) {
                    EXPECT_EQ(user.Window().size(), QSize(640, 460));
                    // The geometry must be stored when the dialog closes, even by Cancel, which
                    // drops only the edits to the parts.
                    user.Window().setGeometry(30, 40, 500, 380);
                    user.Cancel();
                });
    DriveDialog([&] { Run(Command::Advance); },
                [](CUser& user) { EXPECT_EQ(user.Window().geometry(), QRect(30, 40, 500, 380)); });
}

/*
 * Drives pages, page lists and the parts on them through the calls an editor would make, then
 * checks tree texts, messages, pixels and undo lines. The fixture registers itself with one test
 * project as node editor and as history observer. A tree command thus reaches the replaceable
 * m_dialog, an opened page leaves its text in m_opened, and an undo leaves its line in m_line,
 * which Undo() returns. Pages fetched by number from the test project add no history step, so an
 * undo line comes from the command under test.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/Paint.h"
#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/special/UnitPrint.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/project/AlarmWindow.h"
#include "PlavEx/project/PicLists.h"
#include "PlavEx/project/PrintWindow.h"
#include "PlavEx/tree/NodeEditor.h"
#include "PlavEx/tree/UndoManager.h"
#include "ProjectSupport/TestProject.h"
#include "Support/MessageLog.h"

#include <QDir>
#include <QTemporaryDir>

using testing::ElementsAre;

namespace {

/// Plays the editor: answers the window dialog, and listens to the history.
class Pages : public testing::Test, public CNodeEditor, public CHstyObserver
{
protected:
    // The members already exist when this body runs, so the project can be handed a pointer to the
    // finished fixture parts.
    Pages()
    {
        m_project.SetNodeEditor(this);
        m_project.AddObserver(*this);
    }

    // The cast is unchecked: a test may only trigger the dialog for nodes that are pages. The
    // answer false stands for a cancelled dialog.
    bool ShowPropertyDialog(CHstyNode& node) override { return m_dialog(static_cast<CHstyPic&>(node)); }
    void OpenEditor(CHstyNode& node) override { m_opened = node.GetTreeText(); }
    void OnHistoryStep(const QString& line) override { m_line = line; }

    /// Undoes the last step and answers its line.
    QString Undo() { return m_project.GetUndoManager()->Undo() ? m_line : "nothing to undo"; }

    // Keeps the order of the tree children, so a comparison with ElementsAre checks the sorting as
    // well as the numbers and names.
    static QStringList Texts(const CPicList& list)
    {
        QStringList texts;
        for (const CHstyNode* page : list.GetTreeChildren())
            texts.append(page->GetTreeText());
        return texts;
    }

    /// A window that opens itself: a condition on a register around a window action.
    CUnitActWindow& GiveBackground(CBackWindow& window)
    {
        auto condition = m_project.Make<CUnitAlterIf>();
        // The reference is taken before the condition is moved into the node below, because the
        // caller still sets the action's operand afterwards.
        auto& action = condition->AddChild(m_project.Make<CUnitActWindow>());
        auto* edge = condition->AttachContained(condition->current.link, m_project.Make<CUnitActEdge>());
        // The edge's own link gets PSB 300, the variable that the paste test later reads back as
        // the window's trigger.
        edge->AttachContained(*edge->GetPropertyLink(0, ExPropType::Own), m_project.Psb(300));
        // The node has to be set first, since the next line fetches it from the window to give it
        // the part.
        window.SetBackgroundNode(MakeNode<CHstyUnit>(&m_project));
        window.GetBackgroundNode()->SetPart(std::move(condition));
        return action;
    }

    // Accepts without changing the page. Tests replace it to fill in values or to cancel.
    std::function<bool(CHstyPic&)> m_dialog = [](CHstyPic&) { return true; };
    QString m_opened;
    QString m_line;
    CMessageLog m_messages;
    // Declared last and so destroyed first: the dialog, the strings and the message log still
    // exist while the project goes away.
    CTestProject m_project;
};

} // namespace

TEST_F(Pages, AListStaysSortedAndUsesNoNumberTwice)
{
    CPicList& list = m_project.GetUserScreens();
    EXPECT_EQ(list.GetFreeNumber(), 1);
    // The numbers are added out of order and leave a gap: with 0, 1, 2, 4 and 5 in use, the lowest
    // free number is 3.
    for (const int number : {5, 1, 0, 2, 4})
        m_project.Screen(number);
    EXPECT_EQ(list.GetFreeNumber(), 3);
    // The clone brings along number 4, which is taken, so the list refuses it and answers with no
    // index.
    EXPECT_EQ(list.AddChild(m_project.Screen(4).Clone(&m_project)), CHstyList::kNoIndex);

    // Number 5 is taken, so the first change fails. Moving screen 1 to 3 then vacates 1, and only
    // therefore can screen 5 become 1. The names stay behind: Screen5 ends up first.
    EXPECT_FALSE(m_project.Screen(1).SetNumber(5));
    EXPECT_TRUE(m_project.Screen(1).SetNumber(3));
    EXPECT_TRUE(m_project.Screen(5).SetNumber(1));
    // Screen 0 was added too, yet it is not among the tree children, so four texts are expected
    // and not five.
    EXPECT_THAT(Texts(list), ElementsAre("[00001]Screen5", "[00002]Screen2", "[00003]Screen1", "[00004]Screen4"));

    // IsNumberFree asks whether a page could take the number. For 65000 it says no although no
    // such page was added here.
    EXPECT_TRUE(m_project.GetSysScreens().IsNumberFree(65001));
    EXPECT_FALSE(m_project.GetSysScreens().IsNumberFree(65000));
    // A page straight from CreatePage has no place in the list yet: its number is -1, and the sign
    // counts among the five characters.
    EXPECT_EQ(list.CreatePage()->GetTreeText(), "[-0001]");
}

TEST_F(Pages, AddingIsOneStepAndACancelledDialogIsNone)
{
    CPicList& list = m_project.GetUserWindows();
    m_project.Window(1);
    // Number 1 belongs to Window1, so this request fails and its result is ignored. The page ends
    // up as number 2 with the new name.
    m_dialog = [](CHstyPic& page) {
        page.SetName("Pump");
        page.SetNumber(1);
        return true;
    };
    list.OnTreeCommand(TreeCommand::Add);
    EXPECT_EQ(m_opened, "[00002]Pump");

    // This second Add is cancelled. The undo below must therefore meet the first Add, and after it
    // only Window1 is left.
    m_dialog = [](CHstyPic&) { return false; };
    list.OnTreeCommand(TreeCommand::Add);
    EXPECT_EQ(Undo(), "Undo : (Add : Pump[2])");
    EXPECT_THAT(Texts(list), ElementsAre("[00001]Window1"));
}

TEST_F(Pages, AFullRangeRefusesANewPage)
{
    // Fills the range completely: 60001 to 60999 are 999 windows. The Add must then end in a
    // message, with no 1000th page and no history step.
    for (int number = 60001; number <= 60999; ++number)
        m_project.Window(number);
    m_project.GetSysWindows().OnTreeCommand(TreeCommand::Add);

    EXPECT_EQ(m_project.GetSysWindows().GetChildCount(), 999);
    EXPECT_THAT(m_messages.Take(), ElementsAre("All numbers from 60001 to 60999 are in use."));
    EXPECT_EQ(Undo(), "nothing to undo");
}

TEST_F(Pages, ACutAlarmWindowIsPastedWithItsBackgroundUnderANewNumber)
{
    auto& window = static_cast<CAlarmWindow&>(m_project.Window(61005, {200, 90}));
    // The action names its own window's number. This is what shows later whether the reference
    // follows the window to its new number.
    GiveBackground(window).operand.value = 61005;
    window.OnTreeCommand(TreeCommand::Cut);
    CPicList& list = m_project.GetAlarmWindows();
    // What was cut can only go back into a list of its own kind: the alarm list offers Paste, the
    // list of user windows does not.
    EXPECT_THAT(list.GetTreeMenuCommands(), ElementsAre(TreeCommand::Add, TreeCommand::Paste));
    EXPECT_THAT(m_project.GetUserWindows().GetTreeMenuCommands(), ElementsAre(TreeCommand::Add));

    list.OnTreeCommand(TreeCommand::Paste);

    // The paste takes the first free number of the range, 61001, although 61005 is free again
    // after the cut. The default name changes with the number.
    ASSERT_THAT(Texts(list), ElementsAre("[61001]Warning window61001"));
    auto& pasted = static_cast<CAlarmWindow&>(m_project.Window(61001));
    EXPECT_EQ(pasted.GetSize(), QSize(200, 90));
    // The operand was 61005 before the cut. Had it been copied as it was, the pasted window would
    // open a window that no longer exists.
    EXPECT_EQ(pasted.GetBackgroundPart()->GetChild<CUnitActWindow>(0)->operand.value, 61001);
    EXPECT_EQ(pasted.GetTriggerVariable()->GetText(), "PSB300");
    // Paste and cut are separate steps, undone in reverse order. The second undo brings the window
    // back under its old number and name.
    EXPECT_EQ(Undo(), "Undo : (Paste : Warning window61001)");
    EXPECT_EQ(Undo(), "Undo : (Cut : Warning window61005)");
    EXPECT_THAT(Texts(list), ElementsAre("[61005]Warning window61005"));
}

TEST_F(Pages, EditsInThePropertyPaneAreDescribedStepsThatMarkTheProject)
{
    CHstyScreen& screen = m_project.Screen(12);
    CHstyWindow& window = m_project.Window(3);
    auto& alarm = static_cast<CAlarmWindow&>(m_project.Window(61001));
    GiveBackground(alarm);
    // The rectangle is given as left, top, right and bottom, so this part is 30 wide and 10 high.
    // The expected texts for the move and the width rest on that.
    m_project.Add<CUnitText>(window, {10, 20, 40, 30}).userName = "T";
    CHstyUnit& part = *window.GetPartNodes().front();
    // Read before any edit, because the expected step texts in the table are built from it.
    const QString name = part.GetAutoName();
    m_project.SetName("Plant");

    // Each row holds the node, the property, the new value and the expected step text. As the loop
    // undoes each edit, the rows don't build on one another: the width row still starts from 30 at
    // [10, 20].
    const std::tuple<CHsty*, int, QVariant, QString> edits[] = {
        {&screen, CHstyScreen::kName, "Main", "Modify Name : Screen12 -> Main"},
        {&screen, CHstyScreen::kBackColor, QColor(Qt::red), "Screen12 : Change background color"},
        {&screen, CHstyScreen::kDescription, "x", "Screen12 : Change the prompt message"},
        {&window, CHstyWindow::kName, "Main", "Window3 : Modify Name"},
        {&window, CHstyWindow::kHeight, 9, "Window3 : Change height"},
        {&window, CHstyWindow::kBorder, "Single frame", "Window3:Type of border"},
        {&alarm, CHstyWindow::kPopupCycle, "After 1 min", "Warning window61001 : Change the warning period"},
        {&part, CHstyUnit::kY, 25, "Move Unit : " + name + "[10, 20] -> [10, 25]"},
        {&part, CHstyUnit::kWidth, 50, "Change width : " + name + "[30] -> [50]"},
        {&m_project, CHstyProject::kAuthor, "Ann", "Edit : Plant"},
    };
    // Captures itself by reference in order to descend into nested items. The first valid value
    // with the id wins, and an invalid QVariant means that the id is nowhere in the grid.
    const std::function<QVariant(const PropertyGrid&, int)> find = [&find](const PropertyGrid& grid, int id) {
        for (const PropertyItem& item : grid) {
            if (const QVariant value = item.id == id ? item.value : find(item.children, id); value.isValid())
                return value;
        }
        return QVariant();
    };
    for (const auto& [node, id, value, description] : edits) {
        // Clears the modified state left by the previous row, so that IsModified() below can only
        // be true because of this edit.
        m_project.MarkSavedAll();
        node->OnPropertyChanged(id, value);
        // The grid is filled anew after the edit, so the value found in it comes from the node and
        // not from the table.
        PropertyGrid grid;
        node->FillPropertyGrid(grid);
        EXPECT_TRUE(find(grid, id) == value) << description.toStdString();
        EXPECT_TRUE(m_project.IsModified()) << description.toStdString();
        EXPECT_EQ(Undo(), "Undo : (" + description + ')');
    }

    // Undo has restored the width of 30, so the part stops at 70, where its right edge is at 100.
    // At the width of 50 from the table it would have to stop earlier.
    part.OnPropertyChanged(CHstyUnit::kX, 500);
    EXPECT_EQ(part.GetPosition(), QPoint(70, 20)) << "the part stays inside its window";
}

TEST_F(Pages, OnlyAScreenSnapsItsColourToThePanel)
{
    // A project of its own replaces the fixture's here, because the test needs another panel
    // model.
    CTestProject project("RH20", "RH570");
    const QColor odd(1, 2, 3);
    project.Screen().OnPropertyChanged(CHstyScreen::kBackColor, odd);
    project.Window(1).OnPropertyChanged(CHstyWindow::kBackColor, odd);
    // The same colour goes to both pages. The screen stores the nearest one that the panel offers,
    // black, while the window keeps 1, 2, 3 unchanged.
    EXPECT_EQ(project.Screen().GetBackColor(), kBlack);
    EXPECT_EQ(project.Window(1).GetBackColor(), Rgb(1, 2, 3));
}

TEST_F(Pages, GridDotsStandOutFromTheBackground)
{
    // The two greys lie on either side of the switch: at 128 the dots are still white, at 129 they
    // turn black.
    for (const auto& [back, dot] : {std::pair(Rgb(128, 128, 128), kWhite), std::pair(Rgb(129, 129, 129), kBlack)}) {
        m_project.Window(1).SetBackColor(back);
        CPaint paint({100, 75});
        m_project.Window(1).DrawBackground(paint.Painter());
        const QImage picture = paint.DetachBitmap();
        // The dot is looked for at (90, 70). The left edge at (0, 10) and the pixel at (11, 10)
        // must still show the background, so dots are single pixels and leave the edge free.
        EXPECT_EQ(FromQRgb(picture.pixel(90, 70)), dot);
        EXPECT_EQ(FromQRgb(picture.pixel(0, 10)), back);
        EXPECT_EQ(FromQRgb(picture.pixel(11, 10)), back);
    }
}

TEST_F(Pages, BitmapsAreExportedInsideTheirFolderWithTheGlobalScreenBeneath)
{
    // The banner lies on screen 0 but is looked for in the picture of screen 3, which has no such
    // part itself.
    auto& banner = m_project.Add<CUnitText>(m_project.Screen(0), {100, 100, 300, 140});
    banner.backColor.value = Rgb(0, 0, 200);
    auto& value = m_project.Add<CUnitText>(m_project.Screen(3), {100, 200, 300, 240});
    value.AttachContained(value.text.link, m_project.Psw(300));
    m_project.Add<CUnitGroup>(m_project.Screen(3), {400, 50, 420, 70}).SetKind(PartKind::FunctionField);
    m_project.Screen(3).SetName("Alarm");
    // The name tries to climb out of the folder. Its slash has to become an underscore, which
    // gives "4_.._up.bmp" inside the folder.
    m_project.Window(4).SetName("../up");

    const QTemporaryDir folder;
    ASSERT_TRUE(m_project.ExportBitmaps(folder.path()));

    // Screen 0 gets no file of its own: it only shows up beneath screen 3.
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), ElementsAre("3_Alarm.bmp", "4_.._up.bmp"));
    const QImage screen(folder.filePath("3_Alarm.bmp"));
    SaveScreenshot(screen, "exported-screen");
    EXPECT_EQ(screen.size(), QSize(800, 480));
    // This pixel lies within the banner's 100 to 300 by 100 to 140 and must have its blue.
    EXPECT_EQ(screen.pixel(102, 100), qRgb(0, 0, 200));

    // The target folder is not created on demand: the export fails and reports this once.
    EXPECT_FALSE(m_project.ExportBitmaps(folder.filePath("missing")));
    EXPECT_EQ(m_messages.Take().size(), 1);
}

TEST_F(Pages, ATrendTakesOnlyItsOwnSamplers)
{
    CHstyScreen& screen = m_project.Screen();
    // Kind and saveNumber together decide which sampler belongs to which part, so the parts below
    // vary the one and the other.
    const auto add = [&](PartKind kind, int saveNumber) -> CUnit& {
        auto& part = m_project.Add<CUnitGroup>(screen);
        part.SetKind(kind);
        part.saveNumber = saveNumber;
        return part;
    };
    const CUnit& sampler = add(PartKind::RealTrendPick, 7);
    const CUnit& trend = add(PartKind::HistoryTrend, 7);
    // Right kind but wrong number, and below it the right number but wrong kind: neither may go to
    // the trend.
    add(PartKind::RealTrendPick, 8);
    add(PartKind::XyCurvePick, 7);
    const CUnit& curve = add(PartKind::XyCurve, 9);
    add(PartKind::XyCurvePick, 9);
    add(PartKind::XyCurvePick, 9);
    const CUnit& events = add(PartKind::HistoryEvent, 1);

    // The screen is searched for samplers of its own parts, so a part can meet itself in the
    // search.
    screen.CheckSaveObjects(screen);

    EXPECT_THAT(trend.GetAttachedParts(), ElementsAre(&sampler));
    // Both samplers with number 9 are taken, but as the two children of one attached part.
    EXPECT_EQ(curve.GetFirstAttachedPart()->children.size(), 2u);
    EXPECT_EQ(events.GetAttachedCount(), 0) << "a part doesn't take itself";
    // Eight parts were added. The trend took one and the curve two, which leaves five.
    EXPECT_EQ(screen.GetChildCount(), 5);
}

TEST_F(Pages, ATimeTrendTakesASamplerOnlyIfThePanelSamplesForIt)
{
    // Neither part sets a saveNumber, so only the chart's modes differ between the refused and the
    // accepted call.
    m_project.Add<CUnitGroup>(m_project.Screen(2)).SetKind(PartKind::RealTrendPick);
    auto& trend = m_project.Add<CUnitGroup>(m_project.Screen(1));
    trend.SetKind(PartKind::TimeTrend);
    auto& chart = trend.AddChild(m_project.Make<CUnitTimeChart>());
    // The refusal must leave the sampler on screen 2, or the second call below would find nothing
    // to take.
    EXPECT_FALSE(m_project.Screen(2).InsertPartAsGroup(trend));

    chart.storageMode = StorageMode::RotateOverwrite;
    chart.samplingMode = SamplingMode::Triggered;
    EXPECT_TRUE(m_project.Screen(2).InsertPartAsGroup(trend));
}

TEST_F(Pages, EveryLineOfAnOldTrendKeepsItsSampler)
{
    const auto addSampler = [this](int width) {
        auto& sampler = m_project.Add<CUnitGroup>(m_project.Screen(2));
        // The samplers differ only in the width of the innermost group. That rectangle is what
        // ties a sampler to a line of the trend.
        sampler.AddChild(m_project.Make<CUnitGroup>()).AddChild(m_project.Make<CUnitGroup>({0, 0, width, 1}));
        return &sampler;
    };
    // The sampler for the trend's second line is created first, so matching by order of creation
    // would give the wrong pairs.
    const CUnit* second = addSampler(22);
    const CUnit* first = addSampler(11);
    addSampler(33);
    auto& trend = m_project.Add<CUnitGroup>(m_project.Screen(1));
    trend.SetKind(PartKind::RealTrend);
    // The lines repeat the widths 11 and 22. No line has 33, so that sampler is the one part left
    // on screen 2.
    for (const int width : {11, 22})
        trend.AddChild(trend.CreateSubUnit(PanelCode::Trend)).AddChild(m_project.Make<CUnitGroup>({0, 0, width, 1}));

    EXPECT_TRUE(m_project.Screen(2).InsertPartAsGroup(trend));

    // The attached parts follow the order of the lines, not the order in which the samplers lie on
    // the screen.
    EXPECT_THAT(trend.GetAttachedParts(), ElementsAre(first, second));
    EXPECT_EQ(m_project.Screen(2).GetChildCount(), 1);
}

TEST_F(Pages, ThePrintPartFollowsItsWindow)
{
    auto& window = static_cast<CPrintWindow&>(m_project.Window(62001, {300, 200}));
    auto& frame = m_project.Add<CUnitGroup>(window, {0, 0, 10, 10});
    frame.SetFlag(UnitFlag::System);
    auto& content = frame.AddChild(m_project.Make<CUnitGroup>());
    // The print part sits below two groups, the frame and its content, so setting and reading the
    // print settings must reach past the window's direct parts.
    const auto& print = content.AddChild(m_project.Make<CUnitPrint>());
    content.AddChild(m_project.Make<CUnitActWindow>());

    window.SetPrintSettings({PaperDirection::Vertical, true});

    // The size comes from the window's 300 by 200 and not from the frame, which is only 10 by 10.
    EXPECT_EQ(print.GetRect().Size(), QSize(300, 200));
    EXPECT_TRUE(window.GetPrintSettings().cut);
    EXPECT_EQ(window.GetPrintSettings().paperDirection, PaperDirection::Vertical);
}

TEST_F(Pages, TheCommonScreenOffersItsControlsAndDropsOldErrorParts)
{
    CHstyScreen& screen = *m_project.GetScreen(kCommonScreenNumber);
    // The first control is a condition with a variable write directly inside it.
    auto& time = m_project.Add<CUnitAlterIf>(screen);
    const auto& clock = time.AddChild(m_project.Psw<CUnitActVarWrite>(300));
    // The second control is nested deeper: an inner condition on PSW 301 holds a group, and the
    // group holds the write to the same register.
    auto& change = m_project.Add<CUnitAlterIf>(screen).AddChild(m_project.Make<CUnitAlterIf>());
    const auto& reset = change.AddChild(m_project.Make<CUnitGroup>()).AddChild(m_project.Psw<CUnitActVarWrite>(301));
    const auto* wanted = change.AttachContained(change.current.link, m_project.Psw(301));
    m_project.Add<CUnitAlterIf>(screen).AddChild(m_project.Make<CUnitActJump>());
    m_project.Add<CUnitGroup>(screen).userName = "Call_Commu_NG_Window";

    // The controls point into the parts themselves, for example at the value of a condition, so
    // they are compared before the clean-up below removes parts.
    const SystemControls controls = screen.FillObjectPages();
    EXPECT_EQ(controls.outputTime.branch, &time.current.value);
    EXPECT_EQ(controls.outputTime.variable, &clock);
    EXPECT_EQ(controls.changeScreen.variable, &reset);
    EXPECT_EQ(controls.changeScreen.nextVariable, wanted);
    // No part on the screen plays this role, and the control then stays null.
    EXPECT_EQ(controls.reportScreen.branch, nullptr);

    EXPECT_TRUE(screen.CleanCommonScreen());
    // Four parts were added to the screen, and the clean-up drops two of them.
    EXPECT_EQ(screen.GetChildCount(), 2);
}

TEST_F(Pages, OldFilesGateTheirFieldsOnTheVersion)
{
    // This beginning is common to all four forms. Only what follows it depends on the version.
    const QByteArray start = Hex("0100 4c 0000 00 0100  0200 5731 0100 64 00  09000000 28000000 1e000000");
    // Reading the rows downwards shows the limits: a frame is taken over from version 35 on and a
    // colour from 36 on. Older files get no frame and white.
    const std::tuple<uint32_t, const char*, WindowBorder, ColorRef> forms[] = {
        {4, "01 0000", WindowBorder::None, kWhite},
        {34, "0000", WindowBorder::None, kWhite},
        {35, "01 0000", WindowBorder::SingleFrame, kWhite},
        {36, "01 11223300 0000", WindowBorder::SingleFrame, Rgb(0x11, 0x22, 0x33)},
    };
    for (const auto& [version, rest, border, color] : forms) {
        // A separate list for each form, so a window from one round can't take the number of the
        // next.
        CUserWindowList list(&m_project);
        CTArchive in(start + Hex(rest), kPlainContext.OfVersion(version));
        list.LoadOldFormat(in);

        ASSERT_THAT(Texts(list), ElementsAre("[00009]W1")) << version;
        const auto& window = static_cast<CHstyWindow&>(*list.FindByNumber(9));
        // No bytes may be left over. A field read for the wrong version would leave some or run
        // past the end, even if the window looked right.
        EXPECT_EQ(std::tuple(window.GetSize(), window.GetBorder(), window.GetBackColor(), in.BytesLeft()),
                  std::tuple(QSize(40, 30), border, color, 0))
            << version;
    }
}

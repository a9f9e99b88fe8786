/*
 * Drives the editor's main window as a user would, through commands, scripted dialogs and mouse
 * events, and checks what reaches the project, the disk and the screen. SaveAndReopen leaves an
 * unmodified project in Saved.plx, which many tests take as their start. Answers put into
 * m_messages are used up in order by the questions that follow, so they must be queued before the
 * call that asks. Take returns the messages gathered since the previous Take and clears them, so a
 * stray message shows up in the next exact comparison.
 */
#include "EditorSupport/EditorTest.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Platform/Folders.h"
#include "Platform/Paths.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyWindow.h"
#include "PlavEx/shell/PlavExApp.h"
#include "PlavEx/shell/Simulator.h"
#include "PlavEx/shell/panes/ProjectPanel.h"
#include "PlavEx/shell/panes/PropertyWnd.h"
#include "PlavEx/tree/HstyPFW.h"

#include <QDirIterator>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

class MainFrame : public EditorTest
{
protected:
    // The left edge moves on by 50 for each part present, so rectangles 40 wide stay apart: the
    // first spans 20 to 60, the second 70 to 110.
    void Change() { Draw("Rectangle", Rect::FromSize(20 + 50 * PartCount(), 20, 40, 40)); }
    QString Path(const QString& name) const { return m_folder.filePath(name); }
};

TEST_F(MainFrame, EveryButtonFitsASmallDisplayWithAnIconAndATipOfItsOwn)
{
    Change();
    Run(Command::PropertyPane);
    // Layout and painting happen in the event loop; without this pass the visibility checks would
    // see toolbars that aren't laid out yet.
    QApplication::processEvents();
    SaveScreenshot(m_frame, "editor/main-frame");

    const auto bars = m_frame.findChildren<QToolBar*>();
    EXPECT_EQ(bars.size(), 9);
    // Shared by all the bars, so an icon used on two different toolbars fails as well as one used
    // twice on the same bar.
    QSet<QString> icons;
    for (const QToolBar* bar : bars) {
        for (QAction* action : bar->actions()) {
            const auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (!button)
                continue;
            SCOPED_TRACE(qPrintable(action->text()));
            // A toolbar that is too short hides the buttons that don't fit behind its extension
            // arrow, so a hidden button means the bar is too long for the window.
            EXPECT_TRUE(button->isVisible());
            // Icons are told apart by name. An icon without a name would pass once at most,
            // because the second empty name is already in the set.
            EXPECT_FALSE(action->icon().isNull() || action->toolTip().isEmpty()
                         || icons.contains(action->icon().name()));
            icons.insert(action->icon().name());
        }
    }
}

TEST_F(MainFrame, WithoutAProjectThePartToolsAreDisabledAndGrey)
{
    // The project is saved first, so that Close has no changes to ask about.
    SaveAndReopen();
    Run(Command::Close);
    const auto* bar = m_frame.findChild<QToolBar*>("Part");
    ASSERT_TRUE(bar && !m_frame.GetProject());
    for (const QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        EXPECT_FALSE(action->isEnabled()) << qPrintable(action->text());
        // allGray compares red, green and blue in each pixel, so a single coloured pixel in the
        // disabled picture fails.
        EXPECT_TRUE(action->icon().pixmap(16, QIcon::Disabled).toImage().allGray()) << qPrintable(action->text());
    }
}

TEST_F(MainFrame, AutoSaveWaitsUntilAGestureHasEnded)
{
    SaveAndReopen();
    Change();
    QTest::mousePress(&View(), Qt::LeftButton, {}, {300, 200});
    // Without a gesture in progress the wait below would prove nothing, hence the assertion.
    ASSERT_TRUE(View().IsTracking());
    m_messages.answers = {Answer::Ok};
    m_frame.SetAutoSavePeriod(1);
    // The wait runs the event loop, so the auto save timer gets its chance to fire while the
    // button is still down.
    QTest::qWait(20);
    EXPECT_TRUE(Project().IsModified());

    // Released where it was pressed, so the gesture changes nothing itself. The postponed save
    // must then come on its own; qWaitFor keeps the event loop running for up to five seconds.
    QTest::mouseRelease(&View(), Qt::LeftButton, {}, {300, 200});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Project().IsModified(); }));
}

TEST_F(MainFrame, AProjectIsSavedClosedAndOpenedAgain)
{
    Change();
    // The dot in the name is deliberate input: ".v2" must not be taken for the file's suffix, so
    // ".plx" is appended and the title drops just that.
    RunWithFile(Command::Save, Path("Line 1.v2"));
    EXPECT_EQ(m_frame.GetProjectPath(), Path("Line 1.v2.plx"));
    EXPECT_TRUE(m_frame.windowTitle().endsWith(" - Line 1.v2"));
    EXPECT_FALSE(IsEnabled(Command::Undo));

    Run(Command::Close);
    EXPECT_FALSE(m_frame.GetProject());
    EXPECT_FALSE(IsEnabled(Command::Save));
    RunWithFile(Command::Open, Path("Line 1.v2.plx"));
    // Change placed a 40 by 40 rectangle at 20, 20, which reads back as the edges 20, 20, 60, 60.
    EXPECT_EQ(PartRects(), (std::vector<Rect>{{20, 20, 60, 60}}));
    EXPECT_EQ(m_frame.GetProfile().GetRecentFiles().value(0), Path("Line 1.v2.plx"));
    Run(Command::Close);
    EXPECT_EQ(m_messages.Take(), QStringList());
}

TEST_F(MainFrame, CancelledAndFailedSavesLoseNothing)
{
    SaveAndReopen();
    Change();
    // An empty name stands for a file dialog that was cancelled.
    RunWithFile(Command::SaveAs, {});
    PutFile(Path("Locked.plx"), "locked");
    QFile::setPermissions(Path("Locked.plx"), QFile::ReadOwner);
    // Yes agrees to what is asked on the way, so the refusal that follows comes from the file
    // being read-only and not from the user.
    m_messages.answers = {Answer::Yes};
    RunWithFile(Command::SaveAs, Path("Locked"));
    EXPECT_THAT(m_messages.Take(),
                testing::Contains("This file exists and is read-only! Please use a different name."));
    // The folder "absent" doesn't exist, so no file can be created there. The project must keep
    // its old path after this failure too.
    EXPECT_FALSE(m_frame.SaveProjectAs(Path("absent/a.plx"), SaveMode::Plain));
    EXPECT_EQ(m_frame.GetProjectPath(), Path("Saved.plx"));
    // Drops what the failed save said, so that the exact list of three questions below holds.
    m_messages.Take();

    // One answer for each attempt: closing is cancelled, opening is cancelled, and the last Yes
    // saves before the file is opened again. The single part found afterwards therefore came from
    // the disk.
    m_messages.answers = {Answer::Cancel, Answer::Cancel, Answer::Yes};
    EXPECT_FALSE(m_frame.close());
    EXPECT_FALSE(m_frame.OpenProject(Path("Saved.plx")));
    EXPECT_TRUE(m_frame.OpenProject(Path("Saved.plx")));
    EXPECT_EQ(m_messages.Take(), QStringList(3, "Project has been modified to save the file?"));
    EXPECT_EQ(PartCount(), 1);

    // The file holds the word "locked" and no project. The project that was open has been closed
    // by then, so the frame ends up without one.
    EXPECT_FALSE(m_frame.OpenProject(Path("Locked.plx")));
    EXPECT_FALSE(m_frame.GetProject());
}

TEST_F(MainFrame, AProjectOfAWithdrawnSeriesIsNotOpened)
{
    SaveAndReopen();
    // An installation of links to the real one, in which the series is marked as withdrawn.
    const QTemporaryDir installation;
    // Read before the program folder is switched, since it is both the source of the links and the
    // value to restore.
    const QString installed = ProgramFolder();
    for (QDirIterator entry(installed, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        // The sliced path keeps its leading slash: with "/a" installed, "/a/Panel/x.ini" gives
        // "/Panel/x.ini", which is appended to the temporary folder.
        const QFileInfo link(installation.path() + entry.next().sliced(installed.size()));
        ASSERT_TRUE(QDir().mkpath(link.path()) && QFile::link(entry.filePath(), link.filePath()));
    }
    const QString series = installation.filePath("Panel/RH20/RH20.ini");
    const QByteArray description = FileBytes(series);
    // The entry is a link, and writing through it would change the real installation. It has to go
    // before a file of the same name is written, and after its text was read.
    ASSERT_TRUE(QFile::remove(series));
    PutFile(series, description + "\n[Panel]\nIsRemoved=1\n");
    SetProgramFolder(installation.path());
    // Runs even when an assertion leaves the test early. Being declared after the temporary
    // folder, it goes first, so the program folder never points to a deleted one.
    const auto restore = qScopeGuard([&] { SetProgramFolder(installed); });

    EXPECT_FALSE(m_frame.OpenProject(Path("Saved.plx")));
    EXPECT_EQ(m_messages.Take(),
              QStringList("The current serial is not supported. Please use the low version software!"));
    EXPECT_FALSE(m_frame.GetProject());
}

TEST_F(MainFrame, AnOldFileDoesNotReplaceTheNewOneUnasked)
{
    SaveAndReopen();
    QFile::copy(Path("Saved.plx"), Path("Saved.plw"));
    const QByteArray before = FileBytes(Path("Saved.plx"));
    ASSERT_TRUE(m_frame.OpenProject(Path("Saved.plw")));
    Change();
    // No answer is queued, so nobody agrees to replace the Saved.plx that lies next to the old
    // file; the save must report failure and leave its bytes alone.
    EXPECT_FALSE(m_frame.SaveProject());
    EXPECT_EQ(FileBytes(Path("Saved.plx")), before);

    m_messages.answers = {Answer::Yes};
    EXPECT_TRUE(m_frame.SaveProject());
    // After agreement the project moves from the .plw to the .plx file.
    EXPECT_EQ(m_frame.GetProjectPath(), Path("Saved.plx"));
}

TEST_F(MainFrame, AnEncryptedFileIsACopyAndIsNeverWrittenPlain)
{
    SaveAndReopen();
    Change();
    // The encrypted file is written beside the project: path, name and the modified state stay
    // those of Saved.plx.
    RunWithFile(Command::SaveEncrypt, Path("Locked.plx"));
    EXPECT_EQ(m_frame.GetProjectPath(), Path("Saved.plx"));
    EXPECT_EQ(Project().GetName(), "Saved");
    EXPECT_TRUE(Project().IsModified());

    m_messages.answers = {Answer::Ok};
    m_frame.SetAutoSavePeriod(1);
    // The auto save still goes to the project's own file. Waiting for it also leaves nothing to
    // ask about when the next file is opened.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Project().IsModified(); }));

    const QByteArray encrypted = FileBytes(Path("Locked.plx"));
    ASSERT_TRUE(m_frame.OpenProject(Path("Locked.plx")));
    m_messages.answers = {Answer::Ok};
    // The auto save period set above is still in force, so the timer has time to fire with the
    // encrypted project open.
    QTest::qWait(20);
    EXPECT_EQ(FileBytes(Path("Locked.plx")), encrypted);
    EXPECT_FALSE(IsEnabled(Command::Save) || IsEnabled(Command::Setting));
    EXPECT_TRUE(IsEnabled(Command::RunOffLine));
}

TEST_F(MainFrame, TheEncryptedCopyNeverReplacesTheProjectsOwnFile)
{
    SaveAndReopen();
    const QByteArray plain = FileBytes(Path("Saved.plx"));
    // Yes is queued to show that even consent doesn't let the encrypted copy take the place of the
    // project's own file. "Saved" is given without its suffix, yet must be recognised as
    // Saved.plx.
    m_messages.answers = {Answer::Yes};
    RunWithFile(Command::SaveEncrypt, Path("Saved"));
    EXPECT_THAT(m_messages.Take().join(' ').toStdString(), testing::HasSubstr("can't replace"));
    EXPECT_EQ(FileBytes(Path("Saved.plx")), plain);
}

TEST_F(MainFrame, AWindowIsAddedEditedAndUndoneThroughTheTree)
{
    CProjectTree& tree = m_frame.GetTree();
    tree.SelectItem(Project().GetUserWindows());
    EXPECT_FALSE(IsEnabled(Command::DeleteNode));
    // The first function opens the dialog and the second operates it. Ok returns whether the
    // dialog accepted the input; a refused dialog stays open with its fields as typed, so the ID 7
    // of the second try still counts in the third.
    DriveDialog([&] { Run(Command::NewNode); },
                [&](CUser& user) {
                    user.Screenshot("editor/window");
                    EXPECT_FALSE(user.Type("ID", "0").Ok());
                    // The limit is inclusive: 801 is refused here and 800 accepted below.
                    EXPECT_FALSE(user.Type("ID", "7").Type("Width", "801").Ok());
                    EXPECT_TRUE(user.Type("Width", "800").Type("Name", "Pump").Ok());
                });
    EXPECT_EQ(m_messages.Take(), (QStringList{"Screen ID can not be negative!", "Window's size is bigger than panel"}));
    const CHstyWindow* window = Project().FindWindowByNumber(7);
    ASSERT_TRUE(window);
    EXPECT_EQ(&View().GetNode(), window);

    const QAbstractItemModel& grid = *m_frame.GetPropertyPane().findChild<QTreeView*>()->model();
    // The property sits below a group and its label may have something before it, hence the
    // recursive search by ending, stopped at the first hit.
    const QModelIndexList name =
        grid.match(grid.index(0, 0), Qt::DisplayRole, "Name", 1, Qt::MatchRecursive | Qt::MatchEndsWith);
    ASSERT_FALSE(name.isEmpty());
    // Column 0 holds the label and column 1 the value. Setting it through the model takes the same
    // way as typing into the grid.
    const_cast<QAbstractItemModel&>(grid).setData(name.front().siblingAtColumn(1), "Valve");
    EXPECT_TRUE(tree.GetItem(*window)->text(0).endsWith("Valve"));
    EXPECT_TRUE(m_frame.GetViews().tabText(1).endsWith("Valve"));

    // The first Undo takes back the new name, the second the window itself, with its tab and its
    // tree item.
    Run(Command::Undo);
    Run(Command::Undo);
    EXPECT_EQ(m_frame.GetViews().count(), 1);
    EXPECT_EQ(tree.GetItem(Project().GetUserWindows())->childCount(), 0);
}

// A long name in the narrow pane is shown whole, the pane scrolling sideways to it, never cut short.
TEST_F(MainFrame, TheProjectPaneShowsALongScreenNameWhole)
{
    CProjectTree& tree = m_frame.GetTree();
    tree.SelectItem(Project().GetUserWindows());
    DriveDialog([&] { Run(Command::NewNode); },
                [](CUser& user) { EXPECT_TRUE(user.Type("ID", "7").Type("Name", "Common Screen of the pumps").Ok()); });
    m_frame.show();
    QCoreApplication::processEvents();
    const QTreeWidgetItem* item = tree.GetItem(*Project().FindWindowByNumber(7));
    ASSERT_TRUE(item);
    // The width the name needs: the item's left edge, which includes the indentation, plus the
    // text and the icon.
    const int needed = tree.visualItemRect(item).left() + tree.fontMetrics().horizontalAdvance(item->text(0))
                       + tree.iconSize().width();
    // The precondition of the two checks below: in a pane wide enough for the name there would be
    // nothing to scroll.
    EXPECT_LT(tree.viewport()->width(), needed) << "the pane is narrower than the name";
    EXPECT_GE(tree.header()->sectionSize(0), needed);
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0);
}

TEST_F(MainFrame, OptionsReachTheStoreAndTheProject)
{
    SaveAndReopen();
    CSourceOptionDat& options = CSourceOptionDat::Instance();
    options.SetSavePeriod(7 * 60'000);
    // Kept for the comparison after Undo, so the test holds whichever state the project starts
    // with.
    const bool optimized = Project().GetOptimize();
    DriveDialog([&] { Run(Command::Option); },
                [&](CUser& user) {
                    user.Screenshot("editor/option");
                    EXPECT_EQ(user.Text("Time"), "60");
                    // The clicks toggle. Auto Save goes off, which is stored as a period of 0, and
                    // the grid value goes to the options; the optimization belongs to the project,
                    // so that is what Undo can take back.
                    EXPECT_TRUE(user.Click("Auto Save").Click("Optimization").Type("Show Grid", "20").Ok());
                });
    EXPECT_EQ(options.GetSavePeriod(), 0);
    EXPECT_EQ(options.GetDrawRadio(), 20);
    EXPECT_TRUE(Project().IsModified());
    Run(Command::Undo);
    EXPECT_EQ(Project().GetOptimize(), optimized);
}

TEST_F(MainFrame, PfwRangesNeverOverlapAndKeepTheirValues)
{
    SaveAndReopen();
    DriveDialog([&] { Run(Command::PfwSet); },
                [&](CUser& user) {
                    user.Type("Start", "305").Type("End", "318").Click("Add").Screenshot("editor/pfw-ranges");
                    user.Open("Modify Data", [](CUser& values) {
                        QAbstractItemModel& grid = *static_cast<QTableView&>(values.Find("Values")).model();
                        values.Click("Set FF");
                        // Row 0 starts at register 300, so column 5 is register 305. The value
                        // wraps to 16 bits: 70000 - 65536 = 4464.
                        grid.setData(grid.index(0, 5), "70000");
                        values.Click("Hex").Screenshot("editor/pfw-values").Ok();
                    });
                    // Two refusals: 255 lies below the lowest start, and 300 to 320 overlaps the
                    // range 305 to 318 added before.
                    user.Type("Start", "255").Click("Add").Type("Start", "300").Type("End", "320").Click("Add");
                    m_messages.answers = {Answer::Yes};
                    user.Type("Start", "304").Type("End", "306").Click("Modify Range");
                });
    EXPECT_EQ(m_messages.Take().mid(0, 2), (QStringList{"The Start Index must more than 256!", "Range Inflect!"}));
    // Values stay with their registers, not with their positions. In the range 304 to 306,
    // register 304 is new and 0, 305 keeps 4464 and 306 keeps the 0xFFFF of Set FF.
    EXPECT_THAT(Project().GetPfw().GetRanges().at(1).values, testing::ElementsAre(0, 4464, 0xFFFF));
    EXPECT_TRUE(Project().IsModified());
}

TEST_F(MainFrame, ReplacingOverlappingRunsMovesEachRegisterOnce)
{
    for (const int address : {300, 302, 303}) {
        auto variable = std::make_unique<CUnitActVarRead>(Project());
        variable->SetBitObject(kLocalLink);
        variable->address.value = address;
        View().GetNode().AddNewUnit(std::move(variable));
    }
    const auto choose = [](const char* address) {
        return [=](CUser& page) { EXPECT_TRUE(page.Type("Address", address).Ok()); };
    };
    DriveDialog([&] { Run(Command::Replace); },
                [&](CUser& user) {
                    // Three registers from 300 move by 2, so 300 becomes 302 and 302 becomes 304,
                    // while 303 lies outside the run. The variable that has just become 302 must
                    // not be moved again to 304.
                    user.Open("Find what", choose("300")).Open("Replace with", choose("302")).Type("Object Num", "3");
                    user.Screenshot("editor/replace").Click("Replace");
                    EXPECT_FALSE(user.IsEnabled("Replace"));
                });
    const auto addressOf = [&](int index) { return static_cast<CUnitActVar&>(Part(index)).address.value; };
    EXPECT_THAT((std::array{addressOf(0), addressOf(1), addressOf(2)}), testing::ElementsAre(302, 304, 303));
    // One Undo takes back the whole replacement.
    Run(Command::Undo);
    EXPECT_THAT((std::array{addressOf(0), addressOf(1)}), testing::ElementsAre(300, 302));
}

TEST_F(MainFrame, WhatCannotBeDoneIsSaid)
{
    for (const Command command : {Command::Download, Command::FullDownload, Command::Upload}) {
        Run(command);
        EXPECT_TRUE(m_messages.Take().join(' ').contains("can't transfer"));
    }

    QFile::remove(UserDataFolder() + "/RunData.vom");
    // A folder of that name keeps the file from being written. A file left there has to be removed
    // first, or mkpath would fail.
    QDir().mkpath(UserDataFolder() + "/RunData.vom");
    EXPECT_FALSE(RunSimulator(Project(), RunMode::Offline));
    EXPECT_TRUE(m_messages.Take().join(' ').contains("RunData.vom"));
    // The user data folder outlives this test, so the name is given free again for later runs.
    QDir().rmdir(UserDataFolder() + "/RunData.vom");

    // Again a folder in the place of a file: the package can't put its program there and must say
    // so in a single message.
    QDir().mkpath(Path("Kestrum"));
    RunWithFile(Command::BuildScada, m_folder.path());
    EXPECT_THAT(m_messages.Take(),
                testing::ElementsAre(testing::Truly([](const QString& text) { return text.contains("incomplete"); })));
}

TEST(Application, MemoryLoadIsReadFromTheKernel)
{
    // Counted from MemAvailable, not MemFree: (1000 - 90) / 1000 is 91 percent. Text without any
    // figures gives 0 and no division by zero.
    EXPECT_EQ(CPlavExApp::GetMemoryLoad("MemTotal:  1000 kB\nMemFree: 5 kB\nMemAvailable:  90 kB\n"), 91);
    EXPECT_EQ(CPlavExApp::GetMemoryLoad({}), 0);
}

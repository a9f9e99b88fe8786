/*
 * Checks that the user guide matches the editor, and that the editor behaves as a user is told.
 * Menu paths, shortcuts and tree folders are read out of the guide's Markdown with regular
 * expressions and looked up in the running main frame. Other tests send mouse and key events to
 * the project tree and check the selection, the dialogs that open and the messages logged in
 * m_messages. Project() and m_folder come from the fixture, and several tests save into that
 * folder first because the result depends on where the project lies.
 */
#include "EditorSupport/EditorTest.h"

#include "Platform/Folders.h"
#include "Platform/Paths.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/shell/panes/ProjectPanel.h"
#include "PlavEx/shell/panes/PropertyWnd.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

// Gives "RunOffLine" and "Setting" for the two examples. The bracketed mnemonic must go before the
// lone '&', or "(M)" would be left behind.
QString Plain(QString text)
{
    // Such as "RunOffLine(&M)\tCtrl+M" or "Se&tting...".
    return text.section('\t', 0, 0).remove(QRegularExpression(R"(\(&\w\))")).remove('&').remove("...");
}

/// Whether the action opened a dialog or a menu, which is closed again.
bool OpensAWindow(const std::function<void()>& action)
{
    bool opened = false;
    // The timer is set before the action because a modal dialog or menu blocks inside action().
    // Its own event loop then fires the timer, which closes the window and lets action() return.
    QTimer::singleShot(0, [&] {
        QWidget* window =
            QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activePopupWidget();
        opened = window != nullptr;
        if (window)
            window->close();
    });
    action();
    // If nothing blocked, the timer fires here. It must not outlive this call, since it refers to
    // the local variable opened.
    QApplication::processEvents();
    return opened;
}

QString Guide()
{
    return QString::fromUtf8(FileBytes(ProgramPath("English/Help/Help.md")));
}

} // namespace

class UserGuide : public EditorTest
{
protected:
    // Compares the cleaned texts of the menu bar's titles and of the entries directly below them.
    // Submenus aren't searched, and null means that there is no such entry.
    QAction* MenuEntry(const QString& menu, const QString& entry) const
    {
        for (const QAction* title : m_frame.menuBar()->actions()) {
            if (title->menu() && Plain(title->text()) == menu) {
                for (QAction* action : title->menu()->actions()) {
                    if (Plain(action->text()) == entry)
                        return action;
                }
            }
        }
        return nullptr;
    }
    // The point is in viewport coordinates. The item has to be visible, as one under a collapsed
    // parent has no rectangle to click.
    QPoint ItemPoint(const CHsty& node) const
    {
        const CProjectTree& tree = m_frame.GetTree();
        return tree.visualItemRect(tree.GetItem(node)).center();
    }
    void DoubleClickItem(const CHsty& node) const
    {
        QTest::mouseDClick(m_frame.GetTree().viewport(), Qt::LeftButton, {}, ItemPoint(node));
    }
    void RightClickItem(const CHsty& node) const
    {
        CProjectTree& tree = m_frame.GetTree();
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, ItemPoint(node));
        // QTest's click sends only the press and the release. The context menu event, which the
        // window system would add, has to be sent by hand.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, ItemPoint(node),
                               tree.viewport()->mapToGlobal(ItemPoint(node)));
        QApplication::sendEvent(tree.viewport(), &menu);
    }
};

TEST_F(UserGuide, F1ShowsTheGuideOrSaysThatItIsMissing)
{
    Press(Qt::Key_F1);
    auto* guide = m_frame.findChild<QTextBrowser*>("Help");
    ASSERT_TRUE(guide && guide->isVisible());
    EXPECT_TRUE(guide->toPlainText().startsWith("PlavEx user guide"));
    SaveScreenshot(*guide, "editor/user-guide");
    QApplication::setActiveWindow(guide);
    QTest::keyClick(guide, Qt::Key_Escape);
    EXPECT_FALSE(guide->isVisible());
    // Escape only hides the window. Without this the frame would still find it as a child and the
    // last check of the test would fail.
    delete guide;

    const QTemporaryDir elsewhere;
    // The program folder is shared by the whole process, so the guard puts the old one back
    // however the test ends. The old path is captured here, before it is replaced.
    const auto restore = qScopeGuard([installed = ProgramFolder()] { SetProgramFolder(installed); });
    SetProgramFolder(elsewhere.path());
    Press(Qt::Key_F1);
    EXPECT_EQ(m_messages.Take(), QStringList("Help content cannot find!"));
    EXPECT_FALSE(m_frame.findChild<QTextBrowser*>("Help"));
}

TEST_F(UserGuide, NamesTheMenusShortcutsAndTreeOfTheEditor)
{
    const QString guide = Guide();
    // Such as **File > Setting** (Ctrl+T).
    const QRegularExpression path(R"(\*\*([^*>]+) > ([^*]+)\*\*(?: \(([^)]+)\))?)");
    int paths = 0;
    for (const QRegularExpressionMatch& match : path.globalMatch(guide)) {
        SCOPED_TRACE(match.captured(0).toStdString());
        const QAction* action = MenuEntry(match.captured(1), match.captured(2));
        ASSERT_TRUE(action);
        // For "**File > Setting** (Ctrl+T)" the three captures are "File", "Setting" and "Ctrl+T".
        // The third is optional, so a shortcut that the guide leaves out isn't checked.
        if (match.hasCaptured(3)) {
            EXPECT_EQ(action->shortcut().toString(), match.captured(3));
        }
        ++paths;
    }
    // Keeps the test from passing when the pattern finds nothing, for example after a change in
    // the guide's markup.
    EXPECT_GE(paths, 8);

    // The folders of the tree that the guide tells to right-click.
    const QString sentence = guide.section("Right-click *", 1).section('.', 0, 0).prepend('*');
    const QTreeWidgetItem& root = *m_frame.GetTree().topLevelItem(0);
    QStringList folders;
    for (int index = 0; index < root.childCount(); ++index)
        folders.append(root.child(index)->text(0));
    // Matches *text* but not **text**, as the lookarounds refuse a second asterisk on either side.
    // The sentence was split at its first asterisk, which is why that one is put back above.
    const QRegularExpression italic(R"((?<!\*)\*([^*]+)\*(?!\*))");
    for (const QRegularExpressionMatch& match : italic.globalMatch(sentence))
        EXPECT_THAT(folders, testing::Contains(match.captured(1)));
    EXPECT_THAT(sentence.toStdString(), testing::HasSubstr("*User Screen*"));
}

TEST_F(UserGuide, FileDialogsStartInTheProjectsFolderAndNeverInTheProgramsOwn)
{
    const auto startsIn = [this](Command command, const QString& folder) {
        DriveDialog(
            [&] { Run(command); },
            [&](CUser& user) { EXPECT_EQ(static_cast<QFileDialog&>(user.Window()).directory(), QDir(folder)); });
    };
    // The project has no file yet, so these two must come before SaveAndReopen, which moves the
    // starting folder to m_folder.
    startsIn(Command::Save, QDir::homePath());
    startsIn(Command::Open, QDir::homePath());

    SaveAndReopen();
    for (const Command command : {Command::SaveAs, Command::BuildScada, Command::ExportScreen})
        startsIn(command, m_folder.path());
    // The last folder is still remembered when no project is open.
    Run(Command::Close);
    startsIn(Command::Open, m_folder.path());
}

TEST_F(UserGuide, AFailedAutoSaveIsReported)
{
    QDir(m_folder.path()).mkdir("Line");
    ASSERT_TRUE(m_frame.SaveProjectAs(m_folder.filePath("Line/Saved.plx"), SaveMode::Plain));
    Draw("Rectangle", Rect::FromSize(20, 20, 40, 40));
    // The project is modified and its folder is gone, so the next automatic save has to fail.
    QDir(m_folder.filePath("Line")).removeRecursively();

    m_messages.answers = {Answer::Ok};
    m_frame.SetAutoSavePeriod(1);
    // Waits for two messages or more, since further failed saves may add to them. The first two
    // are checked: the notice about the directory and the one that names the file.
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_messages.texts.size() >= 2; }));
    m_frame.SetAutoSavePeriod(0);
    const QStringList said = m_messages.Take();
    EXPECT_EQ(said.front(), "File will be saved to an existing directory");
    EXPECT_THAT(said.at(1).toStdString(), testing::HasSubstr("Saved.plx"));
    // A failed save mustn't mark the project as saved, or the drawn rectangle could be lost
    // without a question.
    EXPECT_TRUE(Project().IsModified());
}

TEST_F(UserGuide, TheStatusBarShowsThePortsAndEveryTipWhole)
{
    QApplication::processEvents();
    int panes = 0;
    int firstPane = m_frame.width();
    for (const QLabel* pane : m_frame.statusBar()->findChildren<QLabel*>()) {
        if (pane->toolTip().isEmpty())
            continue;
        EXPECT_EQ(pane->text(), pane->toolTip());
        EXPECT_GE(pane->width(), pane->fontMetrics().horizontalAdvance(pane->text()));
        // Ends as the left edge of the leftmost pane. Tips are shown to the left of it: with panes
        // at 600 and 700, a tip may be up to 599 pixels wide.
        firstPane = std::min(firstPane, pane->x());
        ++panes;
    }
    EXPECT_GE(panes, 4);
    for (const QAction* action : m_frame.findChildren<QAction*>()) {
        EXPECT_LT(m_frame.statusBar()->fontMetrics().horizontalAdvance(action->statusTip()), firstPane)
            << qPrintable(action->statusTip());
    }
    SaveScreenshot(*m_frame.statusBar(), "editor/status-bar");
}

TEST_F(UserGuide, RightClickingTheTreeSelectsWhatIsUnderTheMouse)
{
    CProjectTree& tree = m_frame.GetTree();
    const QTreeWidgetItem* windows = tree.GetItem(Project().GetUserWindows());
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, tree.visualItemRect(windows).center());
    EXPECT_EQ(tree.GetSelectedNode(), &Project().GetUserWindows());
    EXPECT_TRUE(tree.hasFocus());

    // A point near the bottom, below the last item. A right click on empty space has to clear the
    // selection made above.
    QTest::mouseClick(tree.viewport(), Qt::RightButton, {},
                      {tree.viewport()->width() / 2, tree.viewport()->height() - 5});
    EXPECT_FALSE(tree.GetSelectedNode());
}

TEST_F(UserGuide, DoubleClickingAScreenInTheTreeRenamesItInOneStep)
{
    const CHstyScreen& screen = *Project().GetScreen(1);
    DriveDialog([&] { DoubleClickItem(screen); }, [](CUser& user) { EXPECT_TRUE(user.Type("Name", "Pump").Ok()); });
    EXPECT_EQ(m_frame.GetTree().GetItem(screen)->text(0), "[00001]Pump");

    Run(Command::Undo);
    EXPECT_EQ(m_frame.GetTree().GetItem(screen)->text(0), "[00001]Start");
    // This takes the first list widget in the frame, without a name, and reads its last line.
    const QListWidget& output = *m_frame.findChild<QListWidget*>();
    EXPECT_EQ(output.item(output.count() - 1)->text(), "Undo : (EditPump)");
}

TEST_F(UserGuide, AnEncryptedProjectsTreeShowsPropertiesButEditsNothing)
{
    // Shows first that a right click does open a menu in a project that isn't encrypted. Otherwise
    // the same check after locking would prove nothing.
    EXPECT_TRUE(OpensAWindow([&] { RightClickItem(Project().GetUserScreens()); }));
    RunWithFile(Command::SaveEncrypt, m_folder.filePath("Locked.plx"));
    m_messages.answers = {Answer::No};
    ASSERT_TRUE(m_frame.OpenProject(m_folder.filePath("Locked.plx")));
    const CHstyScreen& screen = *Project().GetScreen(1);
    // Starts from no open views, so that the count of 0 at the end shows that neither the double
    // click nor the click opened the screen.
    m_frame.GetViews().CloseAll();

    EXPECT_FALSE(OpensAWindow([&] { DoubleClickItem(screen); }));
    EXPECT_FALSE(OpensAWindow([&] { RightClickItem(Project().GetUserScreens()); }));
    // Its screens are not opened for editing at all, but a click still shows their properties.
    QTest::mouseClick(m_frame.GetTree().viewport(), Qt::LeftButton, {}, ItemPoint(screen));
    EXPECT_EQ(m_frame.GetPropertyPane().GetShownNode(), &screen);
    EXPECT_EQ(m_frame.GetViews().count(), 0);
}

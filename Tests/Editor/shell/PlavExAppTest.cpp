/*
 * Checks the ways out of the editor, by restart or by logging off, and the list of recent files.
 * Each question about unsaved changes uses up one queued answer, and whatever the user refuses
 * must leave window, project and list as they were.
 */
#include "EditorSupport/EditorTest.h"

#include <QGuiApplication>
#include <QMenu>
#include <QSessionManager>

using PlavExApp = EditorTest;

TEST_F(PlavExApp, ARestartStopsWhenTheUserCancelsTheClose)
{
    m_frame.GetProfile().AddRecentFile(m_folder.filePath("Line 1.plx"));
    const QStringList recentFiles = m_frame.GetProfile().GetRecentFiles();
    Draw("Rectangle", Rect::FromSize(20, 20, 40, 40));
    m_messages.answers = {Answer::Cancel};
    m_frame.Restart();
    EXPECT_EQ(m_messages.Take(), QStringList{"Project has been modified to save the file?"});
    EXPECT_TRUE(m_frame.isVisible());
    EXPECT_EQ(PartCount(), 1);
    EXPECT_EQ(m_frame.GetProfile().GetRecentFiles(), recentFiles);
}

TEST_F(PlavExApp, LoggingOffAsksForTheChangesAndTheUserCanRefuseIt)
{
    Draw("Rectangle", Rect::FromSize(20, 20, 40, 40));
    // Cancel keeps the session alive; No lets it end without saving. Neither closes the project,
    // so its part is still there afterwards.
    m_messages.answers = {Answer::Cancel, Answer::No};
    EXPECT_FALSE(m_frame.MayEndSession(true));
    EXPECT_TRUE(m_frame.MayEndSession(true));
    EXPECT_EQ(m_messages.Take(), QStringList(2, "Project has been modified to save the file?"));
    EXPECT_EQ(PartCount(), 1);

    // Where the session lets nobody ask, as here without a session manager, nothing is asked.
    emit qApp->commitDataRequest(*qApp->findChild<QSessionManager*>());
    EXPECT_TRUE(m_frame.MayEndSession(false));
    EXPECT_EQ(m_messages.Take(), QStringList());
}

TEST_F(PlavExApp, ARecentFileThatWasDeletedLeavesTheListWhenChosen)
{
    SaveAndReopen();
    const QString saved = m_frame.GetProjectPath();
    const QString deleted = m_folder.filePath("Deleted.plx");
    // Added last, so it stands before the saved project in the list.
    m_frame.GetProfile().AddRecentFile(deleted);

    const auto menus = m_frame.findChildren<QMenu*>();
    const auto found = std::ranges::find(menus, "Recent File", &QMenu::title);
    ASSERT_NE(found, menus.end());
    QMenu* menu = *found;
    // The entries are filled in when the menu is about to open, so the signal is sent by hand.
    emit menu->aboutToShow();
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries.append(action->text());
    EXPECT_EQ(entries.mid(0, 2), (QStringList{"&1 " + deleted, "&2 " + saved}));
    // The chosen file doesn't exist: its entry goes, the next one moves up, and the open project
    // stays.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(m_frame.GetProfile().GetRecentFiles().value(0), saved);
    EXPECT_EQ(m_frame.GetProjectPath(), saved);
}

/*
 * Adds a second screen to the test project and opens it as a view, then checks what the frame
 * makes current after the user picks a screen in the window list or closes the other tabs. Each
 * test first asserts its starting state, so a failure to open screen 2 isn't mistaken for a
 * failure of the step under test.
 */
#include "EditorSupport/EditorTest.h"

#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/PicList.h"
#include "PlavEx/shell/panes/PropertyWnd.h"

#include <QListWidget>
#include <QTest>

using ViewTabs = EditorTest;

TEST_F(ViewTabs, ADoubleClickInTheWindowListBringsThatScreenToTheFront)
{
    CPicList& screens = Project().GetUserScreens();
    auto screen = screens.CreatePage();
    screen->SetNumber(2);
    screens.AddChild(screen);
    m_frame.GetViews().Open(Project(), *Project().GetScreen(2));
    ASSERT_EQ(View().GetNode().GetNumber(), 2);

    DriveDialog([this] { Run(Command::WindowList); },
                [](CUser& user) {
                    auto& list = static_cast<QListWidget&>(user.Find("Select window"));
                    // An item's rectangle is given in the coordinates of the list's viewport, so
                    // the clicks must go to viewport() and not to the list itself.
                    const QRect first = list.visualItemRect(list.item(0));
                    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first.center());
                    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, first.center());
                    // The script presses no button, so the double click alone must have closed the
                    // dialog.
                    EXPECT_FALSE(user.IsOpen());
                });
    EXPECT_EQ(View().GetNode().GetNumber(), 1);
}

TEST_F(ViewTabs, TheScreenLeftByCloseAllButThisStaysInThePropertyPane)
{
    CPicList& screens = Project().GetUserScreens();
    auto screen = screens.CreatePage();
    screen->SetNumber(2);
    screens.AddChild(screen);
    m_frame.GetViews().Open(Project(), *Project().GetScreen(2));
    // The kept tab comes first, so the current tab doesn't change as the others go.
    m_frame.GetViews().Open(Project(), *Project().GetScreen(1));
    Run(Command::CloseOtherViews);
    ASSERT_EQ(m_frame.GetViews().count(), 1);
    EXPECT_EQ(m_frame.GetPropertyPane().GetShownNode(), Project().GetScreen(1));
}

/*
 * Checks when the splash screen comes up and what takes it away: a command line switch, a key, a
 * click or the passing of one second. The splash is turned on by a static switch that the main
 * frame obeys while it is made, so the switch has to be set before the frame exists. The Splash
 * fixture gets this order from its base classes, and the command line test does it by hand.
 */
#include "EditorSupport/EditorTest.h"

#include "Platform/Paths.h"
#include "PlavEx/shell/PlavExApp.h"
#include "PlavEx/shell/SplashWnd.h"
#include "PlavEx/shell/panes/ProjectPanel.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QSplashScreen>
#include <QTest>
#include <QTextBrowser>

namespace {

/// Comes before the frame, which shows the splash as it is made.
struct SplashEnabled
{
    SplashEnabled()
    {
        // An empty command line gives true, so the tests run with the program's own default.
        CSplashWnd::EnableSplashScreen(CPlavExApp::ParseCommandLine({}).showSplash);
        clock.start();
    }
    // The switch outlives the test, and without this the frames of later tests would bring up a
    // splash too.
    ~SplashEnabled() { CSplashWnd::EnableSplashScreen(false); }

    /// Started before the splash.
    QElapsedTimer clock;
};

// Gives null both for a splash that is hidden and for one that is already deleted, so callers
// needn't know which way it went.
QSplashScreen* ShownSplash(const QWidget& frame)
{
    auto* splash = frame.findChild<QSplashScreen*>();
    return splash && splash->isVisible() ? splash : nullptr;
}

} // namespace

// Bases are built in the order they are listed, so SplashEnabled must stay before EditorTest. They
// are destroyed in reverse, which turns the switch off after the frame is gone.
class Splash : private SplashEnabled, public EditorTest
{
protected:
    QSplashScreen* Shown() const { return ShownSplash(m_frame); }
    using SplashEnabled::clock;
};

TEST(SplashStart, TheCommandLineCanTurnTheSplashOff)
{
    using CommandLine = CPlavExApp::CommandLine;
    const auto parse = [](const QStringList& arguments) {
        const CommandLine line = CPlavExApp::ParseCommandLine(arguments);
        return std::pair(line.showSplash, line.file);
    };
    EXPECT_EQ(parse({}), std::pair(true, QString()));
    EXPECT_EQ(parse({"Line 1.plx"}), std::pair(true, QString("Line 1.plx")));
    EXPECT_EQ(parse({"-nologo", "Line 1.plx"}), std::pair(false, QString("Line 1.plx")));
    EXPECT_EQ(parse({"Line 1.plx", "/NoLogo"}), std::pair(false, QString("Line 1.plx")));

    CMessageLog messages;
    CSplashWnd::EnableSplashScreen(CPlavExApp::ParseCommandLine({"-nologo"}).showSplash);
    CMainFrame frame;
    frame.show();
    // Lets queued work run first, so that a splash shown with a delay would be found as well.
    QApplication::processEvents();
    EXPECT_FALSE(frame.findChild<QSplashScreen*>());
}

TEST_F(Splash, ItShowsTheLogoInTheMiddleOfTheScreen)
{
    QSplashScreen* splash = Shown();
    ASSERT_TRUE(splash);
    SaveScreenshot(*splash, "editor/splash");
    EXPECT_EQ(splash->size(), QPixmap(ProgramPath("logo.bmp")).size());
    EXPECT_EQ(splash->frameGeometry().center(), splash->screen()->geometry().center());
}

TEST_F(Splash, AKeyInTheFirstSecondClosesItAndDoesNothingElse)
{
    ASSERT_TRUE(Shown());
    const auto help = [this] { return m_frame.findChild<QTextBrowser*>("Help"); };
    // The key goes to the view, not to the splash, and must still close it. The same key is sent
    // again below to show that F1 opens the help once the splash is gone.
    QTest::keyClick(&View(), Qt::Key_F1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(help());

    QTest::keyClick(&View(), Qt::Key_F1);
    EXPECT_TRUE(help() && help()->isVisible());
}

TEST_F(Splash, AClickInTheFirstSecondClosesItAndDoesNothingElse)
{
    ASSERT_TRUE(Shown());
    CProjectTree& tree = m_frame.GetTree();
    const QTreeWidgetItem* windows = tree.GetItem(Project().GetUserWindows());
    const QPoint place = tree.visualItemRect(windows).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, place);
    EXPECT_FALSE(Shown());
    EXPECT_NE(tree.currentItem(), windows);

    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, place);
    EXPECT_EQ(tree.currentItem(), windows);
}

TEST_F(Splash, WithoutInputItGoesAfterOneSecond)
{
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Shown(); }, 3000));
    // The clock also counts the time it took to make the frame, so a splash that stays its full
    // second can't fall below 1000.
    EXPECT_GE(clock.elapsed(), 1000);
}

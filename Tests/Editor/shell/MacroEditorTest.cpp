#include "EditorSupport/EditorTest.h"

#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/shell/panes/ProjectPanel.h"

#include <QTest>

using MacroEditor = EditorTest;

TEST_F(MacroEditor, AFunctionIsWrittenWithRegistersAndProtected)
{
    CMacroFuncList& macros = Project().GetMacros();
    CProjectTree::RunCommand(macros, TreeCommand::Add);
    auto& function = *macros.Children<CMacroComFunc>().at(0);

    DriveDialog([&] { function.Activate(); },
                [](CUser& user) {
                    QWidget& text = user.Find("Source");
                    QTest::keyClicks(&text, "if (Unread() && Read");
                    DriveDialog([&] { QTest::keyClicks(&text, "("); },
                                [](CUser& page) { page.Type("Address", "301").Ok(); });
                    user.Screenshot("editor/macro").Ok();
                });
    EXPECT_THAT(function.GetSource().toStdString(), testing::MatchesRegex(R"(if \(Unread\(\) && Read\(.*301.*)"));

    DriveDialog(
        [&] { function.OnTreeCommand(TreeCommand::Encrypt); },
        [](CUser& user) { user.Click("Password").Type("Password text", "secret").Screenshot("editor/encrypt").Ok(); });
    DriveDialog([&] { function.Activate(); }, [](CUser& user) { user.Type("Please Input Password", "guess").Ok(); });
    EXPECT_EQ(m_messages.Take(), QStringList{"Password Error"});
}

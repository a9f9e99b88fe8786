/*
 * Works the project's macro functions the way a user does: adds them in the tree, writes them in a
 * modal editor, protects them with a password, and renames, copies, deletes and restores them. A
 * modal dialog blocks the call that opens it, so a script works it meanwhile: DriveDialog for one
 * dialog, DriveDialogs for several in a row. Results are then read from the project's objects, the
 * message log and the output lines. Replies are queued before the step that asks, and functions
 * are looked up again after SaveAndReopen.
 */
#include "EditorSupport/EditorTest.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/shell/panes/ProjectPanel.h"

#include <QDialog>
#include <QDockWidget>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

namespace {

/// Runs `open`, and each script on the next modal dialog that appears, as when a password dialog leads to the editor.
/// Fails the test on a dialog too many or too few.
void DriveDialogs(const std::function<void()>& open, const std::vector<CUser::Script>& scripts)
{
    // A dialog that is open already, as when this is called from another dialog's script, must not
    // take one of the scripts.
    const QWidget* before = QApplication::activeModalWidget();
    size_t next = 0;
    // Remembers the dialog that was worked last, so that a later tick doesn't spend a second
    // script on it. QPointer turns null when the dialog is deleted, so a new one at the same
    // address still counts as new.
    QPointer<QDialog> handled;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The script may close and even delete the dialog; a QPointer makes the check after it
        // possible.
        const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == before || dialog == handled)
            return;
        handled = dialog;
        if (next == scripts.size()) {
            ADD_FAILURE() << "Unexpected dialog: " << dialog->windowTitle().toStdString();
        } else {
            // An exception must not travel through Qt's event loop, so it is turned into a test
            // failure here.
            try {
                CUser user(*dialog);
                scripts.at(next++)(user);
            } catch (const std::exception& failure) {
                ADD_FAILURE() << failure.what();
            }
        }
        // Closes a dialog that its script left open or that nobody expected; otherwise open()
        // would not return and the test would hang.
        if (dialog && dialog->isVisible())
            dialog->reject();
    });
    // Started before open(), which blocks. The ticks arrive through the event loop that the modal
    // dialog runs.
    watch.start(1);
    open();
    EXPECT_EQ(next, scripts.size()) << "Too few dialogs were shown";
}

// The cast is unchecked, so this is for a dialog whose "Source" widget is the Scintilla editor.
QString TextOf(const CUser& user)
{
    return static_cast<QsciScintilla&>(user.Find("Source")).text();
}

class MacroEditor : public EditorTest
{
protected:
    CMacroFuncList& Macros() const { return Project().GetMacros(); }
    // The reference is to an object of the project that is open now, so one taken before
    // SaveAndReopen must not be used after it.
    CMacroComFunc& Function(int index) const { return *Macros().Children<CMacroComFunc>().at(index); }

    /// With the tree's New button, as the list is selected.
    CMacroComFunc& AddFunction()
    {
        // The New command works on the selected node, so the list is selected first. The new
        // function is its last child.
        m_frame.GetTree().SelectItem(Macros());
        Run(Command::NewNode);
        return Function(Macros().GetChildCount() - 1);
    }

    /// Double-clicks the function in the tree.
    void Open(const CMacroComFunc& function)
    {
        CProjectTree& tree = m_frame.GetTree();
        tree.SelectItem(function);
        // visualItemRect gives viewport coordinates, which is why the double click goes to the
        // viewport and not to the tree.
        const QPoint point = tree.visualItemRect(tree.GetItem(function)).center();
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, point);
    }

    /// Opens the function's editor, and works it.
    void Edit(const CMacroComFunc& function, const CUser::Script& script)
    {
        DriveDialog([&] { Open(function); }, script);
    }

    // For a function that has no protection yet: the protection page is then the first and single
    // dialog. A protected one asks for its password before that, which is what ProtectWithPassword
    // handles.
    void Protect(CMacroComFunc& function, bool on, const QString& password)
    {
        DriveDialog([&] { CProjectTree::RunCommand(function, TreeCommand::Encrypt); },
                    [&](CUser& user) { user.SetChecked("Password", on).Type("Password text", password).Ok(); });
    }

    /// Answers the password question that `open` asks, and works what opens after it.
    static void WithPassword(const std::function<void()>& open, const QString& password, const CUser::Script& next)
    {
        const CUser::Script answer = [&](CUser& user) { user.Type("Please Input Password", password).Ok(); };
        // An empty `next` means that nothing may open after the password question; a further
        // dialog then fails the test. This is how a wrong password is checked.
        DriveDialogs(open, next ? std::vector{answer, next} : std::vector{answer});
    }
    void OpenWithPassword(const CMacroComFunc& function, const QString& password, const CUser::Script& next)
    {
        WithPassword([&] { Open(function); }, password, next);
    }
    static void ProtectWithPassword(CMacroComFunc& function, const QString& password, const CUser::Script& next)
    {
        WithPassword([&] { CProjectTree::RunCommand(function, TreeCommand::Encrypt); }, password, next);
    }
};

} // namespace

TEST_F(MacroEditor, AFunctionIsWrittenWithRegistersAndKeptInTheProject)
{
    CMacroComFunc& function = AddFunction();
    EXPECT_EQ(AddFunction().GetName(), "Func2");
    EXPECT_EQ(m_frame.GetTree().GetItem(function)->text(0), "Func1");

    Edit(function, [&](CUser& user) {
        QWidget& text = user.Find("Source");
        QTest::keyClicks(&text, "if (Unread() && Read");
        // The parentheses typed so far open nothing, but one after Read opens the register page
        // and blocks the typing. So it is typed on its own, with a script for the page.
        DriveDialog([&] { QTest::keyClicks(&text, "("); }, [](CUser& page) { page.Type("Address", "301").Ok(); });
        QTest::keyClick(&text, ')');
        QTest::keyClick(&text, Qt::Key_Return);
        QTest::keyClicks(&text, "Writes");
        // The page is cancelled this time, so the text must end in the bare "Writes(".
        DriveDialog([&] { QTest::keyClicks(&text, "("); },
                    [](CUser& page) { page.Screenshot("editor/macro-register").Cancel(); });
        user.Screenshot("editor/macro");
        // Escape asks about the changes too.
        m_messages.answers = {Answer::Yes};
        QTest::keyClick(&text, Qt::Key_Escape);
        EXPECT_FALSE(user.IsOpen());
    });
    EXPECT_EQ(m_messages.Take(), QStringList{"Keep the changes to Func1?"});
    const QString source = function.GetSource();
    // Expects 301 as the middle one of Read's three arguments and leaves the outer two open. The
    // second line may have any indent, and nothing may follow its parenthesis.
    const QRegularExpression written(R"(^if \(Unread\(\) && Read\([^()]*, 301, [^()]*\)\n\s*Writes\($)");
    EXPECT_TRUE(written.match(source).hasMatch()) << qPrintable(source);

    // One Undo takes back the whole visit to the editor, not a single key. Redo then restores the
    // text for the saving below.
    Run(Command::Undo);
    EXPECT_EQ(function.GetSource(), "");
    EXPECT_EQ(OutputLines().last(), "Undo : (Edit : Func1)");
    Run(Command::Redo);

    SaveAndReopen();
    ASSERT_EQ(Macros().GetChildCount(), 2);
    EXPECT_EQ(Function(0).GetName(), "Func1");
    EXPECT_EQ(Function(0).GetSource(), source);
    EXPECT_EQ(Function(0).GetTypeName(), "MacroFunction");
    Edit(Function(0), [&](CUser& user) {
        EXPECT_EQ(TextOf(user), source);
        user.Cancel();
    });
    // An empty log shows that closing the unchanged text asked no question.
    EXPECT_EQ(m_messages.Take(), QStringList()) << "nothing was changed, so nothing is asked";
}

TEST_F(MacroEditor, ChangesAreKeptOnlyWhenTheUserSaysSo)
{
    CMacroComFunc& function = AddFunction();
    Edit(function, [&](CUser& user) {
        QTest::keyClicks(&user.Find("Source"), "Beep();");
        // One reply for each of the two Cancels: the first returns to the text, the second closes
        // the editor and drops it.
        m_messages.answers = {Answer::Cancel, Answer::No};
        user.Cancel();
        EXPECT_TRUE(user.IsOpen()) << "Cancel in the question goes back to the text";
        user.Cancel();
    });
    EXPECT_EQ(m_messages.Take().size(), 2);
    EXPECT_EQ(function.GetSource(), "");

    // With compiling on exit, a function that can't be built is kept only if the user wants to close anyway.
    CSourceOptionDat::Instance().SetMarcoExitBuild(true);
    Edit(function, [&](CUser& user) {
        QTest::keyClicks(&user.Find("Source"), "Beep();");
        // No keeps the editor open, so the first Ok returns false; Yes closes it and keeps the
        // text, though it can't be built.
        m_messages.answers = {Answer::No, Answer::Yes};
        EXPECT_FALSE(user.Ok());
        EXPECT_TRUE(user.Ok());
    });
    // The option belongs to a singleton and would otherwise stay on for later tests.
    CSourceOptionDat::Instance().SetMarcoExitBuild(false);
    const QStringList questions = m_messages.Take();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions.front().contains("cannot be built")) << qPrintable(questions.front());
    EXPECT_EQ(function.GetSource(), "Beep();");
}

TEST_F(MacroEditor, AProtectedFunctionOpensOnlyWithItsPassword)
{
    CMacroComFunc& function = AddFunction();
    Protect(function, true, "secret");
    // Setting the protection is a step of its own in the undo list. It is redone at once, as the
    // rest needs a protected function.
    Run(Command::Undo);
    EXPECT_FALSE(function.IsProtected());
    EXPECT_EQ(OutputLines().last(), "Undo : (Encrypt : Func1)");
    Run(Command::Redo);
    ASSERT_TRUE(function.IsProtected());

    // A wrong password opens neither the editor nor the protection.
    OpenWithPassword(function, "guess", {});
    // Differs from the password in the case of one letter, so the comparison has to be case
    // sensitive.
    ProtectWithPassword(function, "Secret", {});
    EXPECT_EQ(m_messages.Take(), (QStringList{"Password Error", "Password Error"}));

    // An empty field keeps the password.
    ProtectWithPassword(function, "secret", [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Password"));
        EXPECT_EQ(user.Text("Password text"), "");
        user.Ok();
    });
    SaveAndReopen();
    EXPECT_FALSE(FileBytes(m_folder.filePath("Saved.plx")).contains("secret"));
    // Fetched anew, because `function` belonged to the project before it was reopened.
    CMacroComFunc& reopened = Function(0);
    ASSERT_TRUE(reopened.IsProtected());
    OpenWithPassword(reopened, "secret", [](CUser& user) { user.Cancel(); });
    EXPECT_EQ(m_messages.Take(), QStringList());

    // Lifting the protection takes the password too.
    ProtectWithPassword(reopened, "secret", [](CUser& user) { user.SetChecked("Password", false).Ok(); });
    Edit(reopened, [](CUser& user) { user.Cancel(); });
    EXPECT_FALSE(reopened.IsProtected());
}

TEST_F(MacroEditor, FunctionsAreRenamedCopiedAndDeletedThroughTheTree)
{
    CMacroComFunc& first = AddFunction();
    CMacroComFunc& second = AddFunction();
    // Gives the function a text, so that the copy and the restored function can be told from empty
    // ones.
    Edit(first, [](CUser& user) {
        QTest::keyClicks(&user.Find("Source"), "Beep();");
        user.Ok();
    });

    // Parts call a function by its name, so two can't share one.
    m_frame.GetTree().SelectItem(second);
    // Two scripts for one command: the name Func1 is refused, and a second dialog comes up that
    // still has the refused name in its field.
    DriveDialogs([&] { Run(Command::NodeProperty); }, {[](CUser& user) { user.Type("Content", "Func1").Ok(); },
                                                       [](CUser& user) {
                                                           EXPECT_EQ(user.Text("Content"), "Func1");
                                                           user.Type("Content", "Mixer").Ok();
                                                       }});
    EXPECT_EQ(m_messages.Take(), QStringList{"A function needs a name of its own."});
    EXPECT_EQ(m_frame.GetTree().GetItem(second)->text(0), "Mixer");

    CProjectTree::RunCommand(first, TreeCommand::Copy);
    CProjectTree::RunCommand(Macros(), TreeCommand::Paste);
    ASSERT_EQ(Macros().GetChildCount(), 3);
    // Func1 is taken, but Func2 became free when the second function was renamed to Mixer, so the
    // copy gets it.
    EXPECT_EQ(Function(2).GetName(), "Func2");
    EXPECT_EQ(Function(2).GetSource(), "Beep();");

    m_frame.GetTree().SelectItem(first);
    Run(Command::DeleteNode);
    EXPECT_EQ(Macros().FindFunction("Func1"), CHstyList::kNoIndex);
    Run(Command::Undo);
    EXPECT_EQ(OutputLines().last(), "Undo : (Delete : Func1)");
    // Undo puts the function back in its old place at index 0, not at the end of the list.
    ASSERT_EQ(Macros().FindFunction("Func1"), 0);
    EXPECT_EQ(Function(0).GetSource(), "Beep();");
}

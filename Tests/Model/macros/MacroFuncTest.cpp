/*
 * Takes a macro function through adding, protecting, copying, pasting, deleting and undoing, with
 * tree commands sent to the list or to the function itself.
 */
#include "Support/Test.h"

#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/tree/HstyRoot.h"
#include "PlavEx/tree/UndoManager.h"
#include "Support/MessageLog.h"

TEST(MacroFunctions, APastedCopyGetsAFreeNameAndKeepsSourceAndProtection)
{
    CMessageLog messages;
    CHstyRoot project;
    const auto list = MakeNode<CMacroFuncList>(&project);
    project.AddChild(list);
    project.CreateUndoManager();
    QString reason;
    EXPECT_EQ(list->BuildDownloadCode(reason), QByteArray());

    list->OnTreeCommand(TreeCommand::AddFunction);
    CMacroFunc& first = *list->Children<CMacroFunc>().at(0);
    first.SetSource("PSW[300]++;");
    first.SetProtection(true, "secret");
    first.OnTreeCommand(TreeCommand::Copy);
    list->OnTreeCommand(TreeCommand::Paste);
    first.OnTreeCommand(TreeCommand::Delete);

    ASSERT_EQ(list->FindFunction("Func2"), 0);
    const CMacroFunc& copy = *list->Children<CMacroFunc>().at(0);
    EXPECT_EQ(copy.GetSource(), "PSW[300]++;");
    EXPECT_TRUE(copy.CheckPassword("secret"));
    EXPECT_FALSE(copy.CheckPassword("Secret"));
    EXPECT_EQ(messages.Take(), QStringList{"Password Error"});
    // The zero bytes are removed first, so that the password would also be found as UTF-16 text.
    EXPECT_FALSE(copy.GetStoredForm().replace('\0', "").contains("secret"));

    // A failure gives no code and a reason, unlike the empty list above, which gives an empty
    // code.
    EXPECT_FALSE(list->BuildDownloadCode(reason));
    EXPECT_FALSE(reason.isEmpty());
    // The deleted function comes back at index 0, before its copy.
    project.GetUndoManager()->Undo();
    EXPECT_EQ(list->FindFunction("Func2"), 1);
}

/*
 * Manages the macro functions as child nodes and gives new and pasted ones a name that is still
 * free. Both ways in meet in AddFunction, which settles the name first and then adds the node
 * within an undo scope.
 */
#include "PlavEx/macros/MacroFuncList.h"

#include "PlavEx/tree/UndoScope.h"

int CMacroFuncList::FindFunction(const QString& name) const
{
    for (const CMacroFunc* function : Children<CMacroFunc>()) {
        if (function->GetName() == name)
            return IndexOfChild(function);
    }
    return kNoIndex;
}

std::optional<QByteArray> CMacroFuncList::BuildDownloadCode(QString& message) const
{
    if (IsEmpty())
        return QByteArray();
    message = tr("The macro functions cannot be built: no compiler for the panel is installed.");
    return std::nullopt;
}

std::vector<TreeCommand> CMacroFuncList::GetTreeMenuCommands() const
{
    if (ClipboardHolds(CMacroFunc::GetClipboardFormatName()))
        return {TreeCommand::AddFunction, TreeCommand::Paste};
    return {TreeCommand::AddFunction};
}

bool CMacroFuncList::OnTreeCommand(TreeCommand command)
{
    const bool adds = command == TreeCommand::Add || command == TreeCommand::AddFunction;
    if (!adds && command != TreeCommand::Paste)
        return CHstyNode::OnTreeCommand(command);

    const auto function = MakeNode<CMacroFunc>(GetOwner());
    // If the clipboard cannot be loaded, the new node is dropped without entering the list, and
    // the command still counts as handled.
    if (adds)
        AddFunction(function, tr("Add"));
    else if (function->LoadFromClipboard(CMacroFunc::GetClipboardFormatName()))
        AddFunction(function, tr("Paste"));
    return true;
}

QString CMacroFuncList::GetFreeName() const
{
    // Takes the lowest free number: with Func1 and Func3 present it gives Func2.
    for (int number = 1;; ++number) {
        if (const QString name = QStringLiteral("Func%1").arg(number); FindFunction(name) == kNoIndex)
            return name;
    }
}

void CMacroFuncList::AddFunction(const CHstyPtr<CMacroFunc>& function, const QString& verb)
{
    // FindFunction answers the first match, so a duplicate name would hide the later function. The
    // check runs before AddChild, or the function would find itself.
    if (function->GetName().isEmpty() || FindFunction(function->GetName()) != kNoIndex)
        function->SetName(GetFreeName());
    const CUndoScope scope(this, verb + " : " + function->GetName());
    AddChild(function);
    function->SelectInTree();
}

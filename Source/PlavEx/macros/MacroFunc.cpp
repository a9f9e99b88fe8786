/*
 * Keeps a macro's source and password hash as a tree node and carries out its menu commands. Both
 * setters record the state before they change a field, so that undo gets the old value, and
 * deleting runs inside an undo scope. Commands not handled here go on to CHstyNode.
 */
#include "PlavEx/macros/MacroFunc.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Messages.h"
#include "Platform/Secrets.h"
#include "PlavEx/tree/NodeEditor.h"
#include "PlavEx/tree/UndoScope.h"

void CMacroComFunc::SetSource(const QString& source)
{
    // Unchanged text must not leave an undo step that does nothing.
    if (source == m_source)
        return;
    RecordState();
    m_source = source;
}

void CMacroComFunc::SetProtection(bool isProtected, const QString& password)
{
    RecordState();
    m_passwordHash = isProtected ? HashPassword(password) : QString();
}

bool CMacroComFunc::CheckPassword(const QString& entry) const
{
    // An unprotected function accepts any entry, even an empty one.
    if (!IsProtected() || PasswordMatches(entry, m_passwordHash))
        return true;
    ShowWarning(tr("Password Error"));
    return false;
}

std::vector<TreeCommand> CMacroComFunc::GetTreeMenuCommands() const
{
    return {TreeCommand::Copy, TreeCommand::Cut, TreeCommand::Property, TreeCommand::Delete, TreeCommand::Encrypt};
}

bool CMacroComFunc::OnTreeCommand(TreeCommand command)
{
    switch (command) {
    case TreeCommand::Copy: CopyToClipboard(GetClipboardFormatName()); return true;
    case TreeCommand::Cut:
        // The function is deleted only once the copy has succeeded, so a failed copy does not lose
        // it.
        if (CopyToClipboard(GetClipboardFormatName()))
            DeleteSelf(tr("Cut"));
        return true;
    case TreeCommand::Delete:
    case TreeCommand::EditorDelete: DeleteSelf(tr("Delete")); return true;
    default: return CHstyNode::OnTreeCommand(command);
    }
}

void CMacroComFunc::DeleteSelf(const QString& verb)
{
    const CUndoScope scope(this, verb + " : " + GetName());
    if (GetParent())
        GetParent()->DeleteChild(this);
}

bool CMacroComFunc::ShowPropertyDialog()
{
    return GetEditor().ShowPropertyDialog(*this);
}

bool CMacroComFunc::Activate()
{
    GetEditor().OpenEditor(*this);
    return false;
}

bool CMacroComFunc::Serialize(CTArchive& ar)
{
    CHstyNode::Serialize(ar);
    // The order of the fields, after those of the base, is the stored layout.
    ar.Fields(m_source, m_passwordHash);
    return true;
}

/*
 * Picks the dialog or action that fits a tree node by testing the node's class with dynamic_cast.
 * The three public functions cover a node's properties, its editing window and its tree commands,
 * and hand over to the helpers before them or to dialogs of other files. Opening a macro
 * function's source and changing its protection both go through MayOpen() first.
 */
#include "PlavEx/shell/dialogs/NodeDialogs.h"

#include "Platform/Messages.h"
#include "PlavEx/editing/PartTools.h"
#include "PlavEx/editing/dialogs/DlgEdit.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/pages/windows/WindowPages.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/ProjectFile.h"
#include "PlavEx/shell/dialogs/DlgWin.h"
#include "PlavEx/shell/dialogs/MacroFuncEditDlgEx.h"
#include "PlavEx/shell/dialogs/PasswordDialogs.h"
#include "PlavEx/tree/UndoScope.h"

#include <QFileDialog>

namespace {

// Gives the helpers below the translation context CMainFrame.
struct NodeTexts
{
    Q_DECLARE_TR_FUNCTIONS(CMainFrame)
};

// An unprotected function passes without a question. A cancelled password dialog counts like a
// wrong password: both give false, without a message.
bool MayOpen(const CMacroComFunc& function, QWidget* parent)
{
    if (!function.IsProtected())
        return true;
    CDlgPassword dialog(CDlgPassword::Mode::Text, parent);
    return dialog.DoModal() && function.CheckPassword(dialog.GetText());
}

// Asks for the old password first, and opens the Encrypt dialog only after MayOpen() agrees. A
// protected function that stays ticked with an empty password field is left alone, without an undo
// scope.
void ProtectFunction(CMacroComFunc& function, QWidget* parent)
{
    CEncryDialog dialog(parent);
    dialog.isProtected = function.IsProtected();
    // Only the hash of the old password is known, so an empty field keeps it.
    if (!MayOpen(function, parent) || !dialog.DoModal()
        || (dialog.isProtected && function.IsProtected() && dialog.password.isEmpty()))
        return;
    const CUndoScope scope(&function, CEncryDialog::tr("Encrypt") + " : " + function.GetName());
    function.SetProtection(dialog.isProtected, dialog.password);
}

// Asks again until the name is accepted or the dialog is cancelled. The unchanged name is let
// through before the search, which would otherwise find the function itself and refuse it.
bool RenameFunction(CMacroComFunc& function, QWidget* parent)
{
    for (QString name = function.GetName(); CDlgEdit::Edit(name, parent);) {
        // Parts call a function by its name.
        if (name == function.GetName()
            || (!name.isEmpty() && ProjectOf(function).GetMacros().FindFunction(name) == CHstyList::kNoIndex)) {
            function.SetName(name);
            return true;
        }
        ShowWarning(NodeTexts::tr("A function needs a name of its own."));
    }
    return false;
}

void SavePageTemplate(CHstyPic& page, QWidget* parent)
{
    // A dialog object is used because the default suffix is set on it: "main" is saved as
    // "main.stp".
    QFileDialog dialog(parent, NodeTexts::tr("Save the template screen"), "SysTemp",
                       NodeTexts::tr("(Template file)") + " (*.stp)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("stp");
    if (dialog.exec() == QDialog::Accepted)
        page.ExportToFile(dialog.selectedFiles().front());
}

void ExportAsXml(CHstyRoot& project, QWidget* parent)
{
    const QString path = QFileDialog::getSaveFileName(parent, {}, project.GetName() + ".xml", "xml (*.xml)");
    if (!path.isEmpty())
        CProjectFile::ExportXml(project, path);
}

} // namespace

bool ShowNodeDialog(CHstyNode& node, QWidget* parent)
{
    // The first class that fits decides, so a node that is also a CHstyWindow still gets its alarm
    // or print sheet.
    if (auto* alarm = dynamic_cast<CAlarmWindow*>(&node))
        return ShowWindowSheet(*alarm, parent);
    if (auto* print = dynamic_cast<CPrintWindow*>(&node))
        return ShowWindowSheet(*print, parent);
    if (auto* window = dynamic_cast<CHstyWindow*>(&node))
        return CDlgWin(*window, parent).DoModal();
    auto* function = dynamic_cast<CMacroComFunc*>(&node);
    return function && RenameFunction(*function, parent);
}

void OpenNodeEditor(CHstyNode& node, QWidget* parent)
{
    // Nothing happens for a node of another class, or if the password isn't given.
    if (auto* function = dynamic_cast<CMacroComFunc*>(&node); function && MayOpen(*function, parent))
        CMacroFuncEditDlgEx(*function, parent).DoModal();
}

// Class and command must both fit: Encrypt on a page falls through to false. True means that the
// command was handled here, even if the user cancelled its dialog.
bool RunNodeCommand(CHstyNode& node, TreeCommand command, QWidget* parent)
{
    if (auto* function = dynamic_cast<CMacroComFunc*>(&node); function && command == TreeCommand::Encrypt)
        ProtectFunction(*function, parent);
    else if (auto* project = dynamic_cast<CHstyRoot*>(&node); project && command == TreeCommand::Debug)
        ExportAsXml(*project, parent);
    else if (auto* page = dynamic_cast<CHstyPic*>(&node); page && command == TreeCommand::Template)
        SavePageTemplate(*page, parent);
    else if (auto* window = dynamic_cast<CBackWindow*>(&node); window && command == TreeCommand::Advance)
        EditStructure(*window->GetBackgroundNode(), parent);
    else if (command == TreeCommand::EditorProperty)
        node.OnTreeCommand(TreeCommand::Property);
    else
        return false;
    return true;
}

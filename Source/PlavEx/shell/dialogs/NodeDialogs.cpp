#include "PlavEx/shell/dialogs/NodeDialogs.h"

#include "PlavEx/macros/MacroFunc.h"
#include "PlavEx/project/ProjectFile.h"
#include "PlavEx/shell/dialogs/DlgWin.h"
#include "PlavEx/shell/dialogs/PasswordDialogs.h"
#include "PlavEx/tree/HstyRoot.h"
#include "PlavEx/tree/UndoScope.h"

#include <QFileDialog>

namespace {

bool MayOpen(const CMacroComFunc& function, QWidget* parent)
{
    if (!function.IsProtected())
        return true;
    CDlgPassword dialog(CDlgPassword::Mode::Text, parent);
    return dialog.DoModal() && function.CheckPassword(dialog.GetText());
}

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

void ExportAsXml(CHstyRoot& project, QWidget* parent)
{
    const QString path = QFileDialog::getSaveFileName(parent, {}, project.GetName() + ".xml", "xml (*.xml)");
    if (!path.isEmpty())
        CProjectFile::ExportXml(project, path);
}

} // namespace

bool ShowNodeDialog(CHstyNode& node, QWidget* parent)
{
    if (auto* window = dynamic_cast<CHstyWindow*>(&node))
        return CDlgWin(*window, parent).DoModal();
    return false;
}

bool RunNodeCommand(CHstyNode& node, TreeCommand command, QWidget* parent)
{
    if (auto* function = dynamic_cast<CMacroComFunc*>(&node); function && command == TreeCommand::Encrypt)
        ProtectFunction(*function, parent);
    else if (auto* project = dynamic_cast<CHstyRoot*>(&node); project && command == TreeCommand::Debug)
        ExportAsXml(*project, parent);
    else
        return false;
    return true;
}

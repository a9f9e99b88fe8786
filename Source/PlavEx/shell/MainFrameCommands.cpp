// The commands that work on the project as a whole, and on the frame.

#include "PlavEx/shell/MainFrame.h"

#include "Platform/Messages.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/editing/ViewTabs.h"
#include "PlavEx/pages/link/PageCommuParam.h"
#include "PlavEx/parts/PreviewState.h"
#include "PlavEx/shell/ApplicationLook.h"
#include "PlavEx/shell/DlgOption.h"
#include "PlavEx/shell/Feature.h"
#include "PlavEx/shell/ScadaPackage.h"
#include "PlavEx/shell/WaitCursor.h"
#include "PlavEx/shell/dialogs/DlgPfwData.h"
#include "PlavEx/shell/dialogs/DlgReplaceVar.h"
#include "PlavEx/shell/dialogs/InfoDialogs.h"
#include "PlavEx/shell/panes/OutputWnd.h"
#include "PlavEx/shell/panes/ProjectPanel.h"
#include "PlavEx/shell/panes/PropertyWnd.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>

namespace {

// Stands behind Download, Full DownLoad and Upload alike, so each of them ends in this message and
// leaves the project as it is.
void RefuseTransfer()
{
    ShowWarning(CMainFrame::tr("This program can't transfer a project to or from a panel.\n"
                               "Run it on this computer with RunOnLine, or hand it out with Build SCADA."));
}

} // namespace

void CMainFrame::AddProjectCommands()
{
    using enum Command;
    // False while a mouse gesture is being tracked in the active view, since a command run then
    // could change the project under a half-finished drag. Having no active view is fine. The
    // predicates below start with this test, so they may use m_project without testing it again.
    const auto open = [this] {
        const CChildView* view = m_views->GetActiveView();
        return m_project && !(view && view->IsTracking());
    };
    const auto editable = [=, this] { return open() && !m_project->WasEncrypted(); };
    // Makes an enabling test from a member function such as CanUndo. It asks the undo manager anew
    // at each call, and open() comes first so that a null project is not reached.
    const auto history = [=, this](bool (CUndoManager::*can)() const) {
        return [=, this] { return open() && (m_project->GetUndoManager()->*can)(); };
    };
    const auto save = [this] {
        if (!SaveProject())
            ShowError(tr("Failed to save the project file, please re-select the directory!"));
    };

    const auto editPfw = [this] {
        CDlgPfwData(m_project->GetPfw(), m_project->GetMemorySizes().pfwNumber, this).DoModal();
    };
    // Hands over the node of the active view, or null when no view is open.
    const auto replace = [this] {
        const CChildView* view = m_views->GetActiveView();
        CDlgReplaceVar(*m_project, view ? &view->GetNode() : nullptr, this).DoModal();
    };

    // After text, icon and action come the enabling test, the checked test and the tip; an empty
    // pair of braces skips one. The helpers are captured by copy, as the entries outlive this
    // function. ExportProject and BuildScada need the CMainFrame:: prefix because "using enum"
    // brings in enumerators of the same names, which hide the member functions.
    m_commands.Add({
        {New, {tr("&New\tCtrl+N"), "document-new", [this] { NewProject(); }}},
        {Open, {tr("&Open...\tCtrl+O"), "document-open", [this] { AskAndOpen(); }}},
        {Close, {tr("&Close\tCtrl+Q"), "document-close", [this] { CloseProject(); }}},
        {Save, {tr("&Save\tCtrl+S"), "document-save", save, editable}},
        {SaveAs, {tr("Save &As..."), "document-save-as", [this] { AskAndSave(SaveMode::Plain); }, editable}},
        {SaveEncrypt,
         {tr("Save &Encrypt\tCtrl+E"), "document-encrypt", [this] { AskAndSave(SaveMode::Encrypted); }, editable}},
        {Setting, {tr("Se&tting...\tCtrl+T"), "configure", [this] { EditSettings(); }, editable}},
        {ExportProject,
         {tr("Export Project..."), "document-export", [this] { CMainFrame::ExportProject(); },
          [=, this] { return open() && m_project->GetPanel().SupportsExportProject(); }}},
        {ExportScreen, {tr("Export Screen"), {}, [this] { ExportScreens(); }, editable}},
        {Option, {tr("&Option"), {}, [this] { CDlgOption(*this).DoModal(); }, editable}},
        {PfwSet, {tr("PFW Set(&P)\tCtrl+P"), {}, editPfw, editable}},
        {Replace, {tr("R&eplace\tCtrl+H"), "edit-find-replace", replace, editable}},
        {Exit, {tr("E&xit"), "application-exit", [this] { close(); }}},
        {Undo,
         {tr("&Undo\tCtrl+Z"), "edit-undo", [this] { StepHistory(&CUndoManager::Undo); },
          history(&CUndoManager::CanUndo)}},
        {Redo,
         {tr("Redo\tCtrl+Y"), "edit-redo", [this] { StepHistory(&CUndoManager::Redo); },
          history(&CUndoManager::CanRedo)}},
        {RunOffLine,
         {tr("RunOffLine(&M)\tCtrl+M"),
          "run-offline",
          [this] { RunSimulator(RunMode::Offline); },
          open,
          {},
          tr("Emluator Offline")}},
        {RunOnLine,
         {tr("RunOnLine(&B)\tCtrl+B"),
          "run-online",
          [this] { RunSimulator(RunMode::Online); },
          open,
          {},
          tr("Emluator Online")}},
        {BuildScada, {tr("Build SCADA\tCtrl+G"), "run-build", [this] { CMainFrame::BuildScada(); }, open}},
        {Download, {tr("&Download\tCtrl+D"), "download", RefuseTransfer, open}},
        {FullDownload, {tr("&Full DownLoad\tCtrl+F"), "full-download", RefuseTransfer, open, {}, tr("Debug Download")}},
        {PexoParam,
         {tr("Pexo Param"),
          "network-connect",
          [this] { ShowDownloadCommunication(this, CommunicationPages::Parameters); },
          {},
          {},
          tr("Pexo Param\nPexo Param")}},
        {Upload, {tr("Upload"), "upload", RefuseTransfer, {}, {}, tr("Upload\nUpload the project from panel")}},
    });

    // Looked up at each call, so the commands follow the selection in the tree as it changes.
    const auto selected = [this] { return GetTree().GetSelectedNode(); };
    const auto parent = [=, this] { return selected() ? GetTree().GetParentNode(*selected()) : nullptr; };
    // True for a selected node that does not sit directly below the project. It also holds where
    // the parent is null, which is why Delete tests parent() as well.
    const auto isItem = [=, this] { return open() && selected() && parent() != m_project.get(); };
    // The action dereferences the selection unchecked, so a command made with this needs an
    // enabling test that includes selected(), as isItem does.
    const auto send = [=](TreeCommand command) { return [=] { CProjectTree::RunCommand(*selected(), command); }; };
    // With a screen selected, the new node goes to the parent that holds the screen; with a node
    // directly below the project selected, it goes into that node itself.
    const auto add = [=] { CProjectTree::RunCommand(isItem() ? *parent() : *selected(), TreeCommand::Add); };

    m_commands.Add({
        {NewNode,
         {tr("New"), "list-add", add, [=] { return open() && parent(); }, {}, tr("New\nNew a screen or window")}},
        {NodeProperty,
         {tr("Property"),
          "document-properties",
          send(TreeCommand::EditorProperty),
          isItem,
          {},
          tr("Property\nPop property of screen or window or other")}},
        {DeleteNode,
         {tr("Delete"),
          "edit-delete",
          send(TreeCommand::EditorDelete),
          [=] { return isItem() && parent(); },
          {},
          tr("Delete\nDelete the screen or window or other")}},
    });
}

void CMainFrame::AddFrameCommands()
{
    using enum Command;
    // The action and the check mark both use isHidden(), so they agree with each other. Unlike
    // isVisible(), it does not change when the whole window is hidden. raise() brings a pane that
    // has just been shown to the front of others sharing its place.
    const auto paneToggle = [](const QString& text, const QString& icon, QDockWidget* pane) {
        const auto toggle = [pane] {
            pane->setVisible(pane->isHidden());
            pane->raise();
        };
        return CommandEntry{text, icon, toggle, {}, [pane] { return !pane->isHidden(); }};
    };
    // The preview state is shared by the views, so all of them are redrawn, not just the active
    // one.
    const auto flipPreview = [] {
        Preview().stateOn = !Preview().stateOn;
        CChildView::InvalidateAll();
    };

    m_commands.Add({
        {ProjectPane, paneToggle(tr("&Project"), "view-list-tree", m_projectPane)},
        {PropertyPane, paneToggle(tr("P&roperty"), "view-list-details", m_propertyPane)},
        {OutputPane, paneToggle(tr("&Operating"), "view-list-text", m_outputPane)},
        {PreviewSwitch,
         {tr("ON/OFF State"), "state", flipPreview, [this] { return m_project != nullptr; },
          [] { return Preview().stateOn; }}},
        {Help, {tr("&Help Document\tF1"), "help-contents", [this] { ShowHelpDocument(*this); }}},
        {About, {tr("&About..."), "help-about", [this] { ShowAboutBox(this); }}},
    });
}

// The tool is captured by reference and its address is its identity, both in m_availableTools and
// in IsTool(). It must therefore outlive the command and stay where it is; a copy would count as a
// different tool.
QAction* CMainFrame::AddToolCommand(const InsertTool& tool)
{
    // Relies on the test below for there being an active view. The gesture is cancelled while its
    // own tool is still set, and the focus then moves to the view so that the next keys go to the
    // drawing.
    const auto choose = [this, &tool] {
        CChildView& view = *m_views->GetActiveView();
        view.CancelGesture();
        view.GetTool().SetTool(&tool);
        view.setFocus();
    };
    const auto usable = [this, &tool] { return m_views->GetActiveView() && m_availableTools.contains(&tool); };
    // usable() comes first because it rules out a null view.
    const auto active = [=, this, &tool] { return usable() && m_views->GetActiveView()->GetTool().IsTool(&tool); };
    return m_commands.Add({tool.name, tool.icon, choose, usable, active});
}

void CMainFrame::FillRecentFileMenu()
{
    QMenu& menu = m_feature->RecentFileMenu();
    // Rebuilt each time the menu opens, so changes to the list need no other update here.
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
        menu.clear();
        for (int number = 1; const QString& path : m_profile.GetRecentFiles()) {
            // The digit is the access key, and an ampersand in the path is doubled to be shown as
            // one: as first entry, D:/R&D/a.plx becomes "&1 D:/R&&D/a.plx". The path is captured
            // by copy, since opening or removing a file changes the list it came from.
            menu.addAction(QStringLiteral("&%1 ").arg(number++) + QString(path).replace('&', "&&"), [this, path] {
                // Keeping the open project says nothing against this file.
                if (!OpenProject(path) && (!m_project || !QFile::exists(path)))
                    m_profile.RemoveRecentFile(path);
            });
        }
        if (menu.isEmpty())
            menu.addAction(tr("Recent File"))->setEnabled(false);
    });
}

void CMainFrame::FillStyleMenu()
{
    // Read from the profile at each call, with Blue standing in when no look is stored.
    const auto current = [this] { return ApplicationLook(m_profile.GetApplicationLook(int(ApplicationLook::Blue))); };
    ApplyLook(current());

    // An action group is exclusive by default, so checking one look unchecks the one before.
    auto* group = new QActionGroup(this);
    for (const auto& [look, text] : LookChoices()) {
        QAction* action = m_feature->StyleMenu().addAction(text, [this, look = look] {
            m_profile.SetApplicationLook(int(look));
            ApplyLook(look);
        });
        action->setActionGroup(group);
        action->setCheckable(true);
        action->setChecked(look == current());
    }
}

void CMainFrame::StepHistory(bool (CUndoManager::*step)())
{
    (m_project->GetUndoManager()->*step)();
    // The step may have removed the node that the pane was showing, so the pane goes back to the
    // project itself, which outlasts every step.
    m_propertyPane->ShowNode(*m_project);
}

void CMainFrame::EditSettings()
{
    // Lives to the end of the function, so it spans the whole dialog.
    const CUndoScope scope(m_project.get(), tr("System Setting"));
    m_project->ShowPropertyDialog();
    CChildView::InvalidateAll();
}

void CMainFrame::RunSimulator(RunMode mode)
{
    // Tested before anything is saved, so a refused run leaves the file alone.
    if (mode == RunMode::Online && !m_project->CanRunOnline()) {
        ShowWarning(tr("The current project does not support online configuration! (Please remove the device does not "
                       "support the configuration)"));
        return;
    }
    // What runs is the project in memory, whether or not the user saves it.
    SaveProject();
    // Set after SaveProject(), which may open dialogs of its own that should have the normal
    // cursor.
    const CWaitCursor waiting;
    QStringList notices;
    ::RunSimulator(*m_project, mode, &notices);
    ShowNotices(notices);
}

void CMainFrame::ShowNotices(const QStringList& notices)
{
    // Lines are added to those already in the pane. With no notices, a hidden pane stays hidden.
    for (const QString& notice : notices)
        m_outputPane->AddLine(notice);
    if (!notices.isEmpty())
        m_outputPane->show();
}

void CMainFrame::BuildScada()
{
    // Compiles inside a lambda called on the spot, so that the wait cursor is gone before the
    // folder dialog opens.
    const std::optional<RunData> data = [this] {
        const CWaitCursor waiting;
        return PrepareRunData(*m_project, RunMode::Online);
    }();
    if (data)
        ShowNotices(data->notices);
    // Without data the folder stays empty and no dialog appears. The test that follows thus covers
    // a failed compile as well as a cancelled dialog, and *data is valid further down.
    const QString folder =
        data ? QFileDialog::getExistingDirectory(this, tr("Export Dir"), ProjectFolder()) : QString();
    if (folder.isEmpty() || !MayFillWithPackage(folder))
        return;
    if (WriteScadaPackage(*data, folder))
        ShowInformation(tr("Build Scada successed!"));
}

bool CMainFrame::MayFillWithPackage(const QString& folder)
{
    // An older package is replaced without a word; anyone else's files are replaced only when the user says so.
    const QDir target(folder);
    // Either name is enough. A folder with RunData.vom and some notes counts as a package and is
    // filled without a question, while one with the notes alone leads to the question.
    const bool holdsPackage = target.exists("Kestrum") || target.exists("RunData.vom");
    if (holdsPackage || target.isEmpty())
        return true;
    // Enter keeps them.
    return ShowMessage({tr("%1 holds other files. Build the package there all the same, and replace those that have "
                           "the names of its files?")
                            .arg(QDir::toNativeSeparators(folder)),
                        MessageKind::Warning, MessageButtons::YesNo})
           == Answer::Yes;
}

void CMainFrame::ExportProject()
{
    // A dialog object is used because the default suffix has to be set on it: typing "line" gives
    // "line.dat". In save mode exactly one file is selected, so front() is valid after Accepted.
    QFileDialog dialog(this, {}, QDir(ProjectFolder()).filePath("Export"), "dat (*.dat)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("dat");
    if (dialog.exec() == QDialog::Accepted)
        m_project->ExportProject(dialog.selectedFiles().front());
}

void CMainFrame::ExportScreens()
{
    // A cancelled dialog returns an empty string, and nothing is exported.
    if (const QString folder = QFileDialog::getExistingDirectory(this, tr("Export Dir"), ProjectFolder());
        !folder.isEmpty())
        m_project->ExportBitmaps(folder);
}

// How a project comes into the frame, is saved, and leaves again.

#include "PlavEx/shell/MainFrame.h"

#include "Platform/Messages.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/editing/ViewTabs.h"
#include "PlavEx/pages/wizard/ProjectWizard.h"
#include "PlavEx/project/ProjectFile.h"
#include "PlavEx/shell/WaitCursor.h"
#include "PlavEx/shell/panes/OutputWnd.h"
#include "PlavEx/shell/panes/ProjectPanel.h"
#include "PlavEx/shell/panes/PropertyWnd.h"

#include <QApplication>
#include <QFileDialog>
#include <QStandardPaths>

namespace {

// Both endings include the dot, since ForceExtension cuts off and appends them whole.
constexpr QLatin1StringView kProjectEnding(".plx");
constexpr QLatin1StringView kOldProjectEnding(".plw");

// For "*.plx" the first part reads "Project File(*.plx;*.plw) (*.plx)": the first brackets are
// just text, the last ones do the filtering.
QString ProjectFileFilter(const QString& patterns)
{
    // The dialog shows the descriptions alone, and filters by what follows them.
    return QStringLiteral("%1 (%2);;%3 (*)")
        .arg(CMainFrame::tr("Project File(*.plx;*.plw)"), patterns, CMainFrame::tr("All File(*.*)"));
}

// Asks only when something is there to be replaced; a free name is accepted at once.
bool MayReplace(const QString& path)
{
    return !QFile::exists(path) || AskYesNo(CMainFrame::tr("%1 already exists.\nDo you want to replace it?").arg(path));
}

} // namespace

void CMainFrame::NewProject()
{
    // The wizard runs before the open project is closed, so cancelling it costs nothing. If
    // MakeProject() then yields null, no project is open.
    CProjectWizard wizard(this);
    if (!wizard.DoModal() || !CloseProject())
        return;
    const CWaitCursor waiting;
    if (std::unique_ptr<CHstyProject> project = wizard.MakeProject())
        ShowProject(std::move(project));
}

void CMainFrame::AskAndOpen()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open"), ProjectFolder(), ProjectFileFilter("*.plx *.plw"), nullptr,
                                     QFileDialog::HideNameFilterDetails);
    if (!path.isEmpty())
        OpenProject(path);
}

bool CMainFrame::OpenProject(const QString& path)
{
    // A missing file is noticed before CloseProject(), so the open project survives a stale path.
    // From here on a failure leaves the frame empty.
    if (!QFile::exists(path) || !CloseProject())
        return false;

    const CWaitCursor waiting;
    auto project = std::make_unique<CHstyProject>();
    project->CreateUndoManager();
    if (!project->Open(path))
        return false;
    if (project->GetPanel().IsSeriesRemoved()) {
        ShowError(tr("The current serial is not supported. Please use the low version software!"));
        return false;
    }
    project->SetName(QFileInfo(path).completeBaseName());

    // ShowProject() clears the path and the first-save flag, so both are set after it.
    ShowProject(std::move(project));
    m_path = QFileInfo(path).absoluteFilePath();
    m_firstSave = true;
    m_profile.AddRecentFile(m_path);
    return true;
}

void CMainFrame::ShowProject(std::unique_ptr<CHstyProject> project)
{
    // Replaces the pointer without detaching views or observers from an earlier project, which is
    // why ReleaseProject() must have run first.
    m_project = std::move(project);
    m_path.clear();
    m_firstSave = false;
    SetActiveProject(m_project.get());
    m_project->SetNodeEditor(this);
    m_project->AddObserver(*this);

    GetTree().ShowProject(m_project.get());
    m_projectPane->show();
    m_propertyPane->ShowNode(*m_project);
    ShowProjectState();
    m_project->GetUserScreens().OpenFirst();
    // An interval of 0 means off; a QTimer started with it would fire without pause.
    if (m_autoSave.interval() > 0)
        m_autoSave.start();
}

bool CMainFrame::SettleChanges()
{
    // An encrypted project can't be saved here, so asking about its changes would lead nowhere.
    if (!m_project || !m_project->IsModified() || m_project->WasEncrypted())
        return true;
    const Answer answer = AskYesNoCancel(tr("Project has been modified to save the file?"));
    // Cancel gives false, and so does Yes when the save fails or is called off, so changes are
    // dropped only after a plain No.
    return answer == Answer::No || (answer == Answer::Yes && SaveProject());
}

bool CMainFrame::CloseProject()
{
    if (!SettleChanges())
        return false;
    ReleaseProject();
    return true;
}

void CMainFrame::ReleaseProject()
{
    if (!m_project)
        return;
    // OnAutoSave() uses m_project without a null test, so the timer has to stop before the project
    // goes. Views, tree and panes let go of its nodes next, and the project is destroyed after
    // that.
    m_autoSave.stop();
    m_views->CloseAll();
    GetTree().ShowProject(nullptr);
    m_propertyPane->Clear();
    m_outputPane->Clear();

    m_project->RemoveObserver(*this);
    m_project->SetNodeEditor(nullptr);
    m_project->ClearAuxObject();
    SetActiveProject(nullptr);
    m_project.reset();
    // Comes after the reset, so that it sees there is no project.
    ShowProjectState();
}

bool CMainFrame::SaveProject()
{
    if (!m_project || m_project->WasEncrypted())
        return false;
    // True for a project that was never saved, whose path is empty, and for one whose file has
    // since been moved or deleted.
    if (!QFile::exists(m_path)) {
        const QString path = AskSavePath();
        return !path.isEmpty() && SaveProjectAs(path, SaveMode::Plain);
    }

    // A project opened from line.plw is saved as line.plx, a name the user has not chosen, so an
    // existing file there calls for a question.
    const QString path = ForceExtension(m_path);
    if (path != m_path && !MayReplace(path))
        return false;
    // The backup has to precede the write, and it copies the file under its old name. It comes
    // after the question, so a refusal keeps the flag for the next attempt.
    if (std::exchange(m_firstSave, false))
        BackupProjectFile(m_path, kVersionText, BackupPlace::BackFolder);
    return SaveProjectAs(path, SaveMode::Plain);
}

void CMainFrame::AskAndSave(SaveMode mode)
{
    const QString path = AskSavePath();
    if (path.isEmpty())
        return;
    // The dialog suggests that very name, and an encrypted file can never be edited again.
    if (mode == SaveMode::Encrypted && QFileInfo::exists(path) && QFileInfo(path) == QFileInfo(m_path))
        ShowError(tr("The encrypted copy can't replace the project's own file. Please use a different name."));
    else if (!SaveProjectAs(path, mode))
        ShowError(tr("Failed to save the project file, please re-select the directory!"));
}

QString CMainFrame::AskSavePath()
{
    const QString suggestion = QDir(ProjectFolder()).filePath(m_project->GetName() + kProjectEnding);
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Save"), suggestion, ProjectFileFilter("*.plx"),
                                                        nullptr, QFileDialog::HideNameFilterDetails);
    // The dialog has asked about the name that was typed, not about the one with our ending.
    const QString path = ForceExtension(chosen);
    // The emptiness test looks at the chosen name, because ForceExtension turns an empty one into
    // ".plx".
    return !chosen.isEmpty() && (path == chosen || MayReplace(path)) ? path : QString();
}

QString CMainFrame::ProjectFolder() const
{
    // Never the folder that the editor was started in, which is often the program's own.
    const QString known = m_path.isEmpty() ? m_profile.GetRecentFiles().value(0) : m_path;
    if (!known.isEmpty() && QFileInfo(known).dir().exists())
        return QFileInfo(known).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString CMainFrame::ForceExtension(QString path)
{
    // Case is ignored: line.PLW becomes line.plx, line.PLX stays as it is, and line.txt becomes
    // line.txt.plx.
    if (path.endsWith(kOldProjectEnding, Qt::CaseInsensitive))
        return path.chopped(kOldProjectEnding.size()) + kProjectEnding;
    return path.endsWith(kProjectEnding, Qt::CaseInsensitive) ? path : path + kProjectEnding;
}

bool CMainFrame::SaveProjectAs(const QString& path, SaveMode mode)
{
    if (!m_project)
        return false;
    const QFileInfo file(path);
    // A file that does not exist yet passes, as there is nothing to protect.
    if (file.exists() && !(file.isWritable() && file.permission(QFile::WriteOwner))) {
        ShowError(tr("This file exists and is read-only! Please use a different name."));
        return false;
    }

    const CWaitCursor waiting;
    if (!m_project->Save(path, mode))
        return false;
    m_profile.AddRecentFile(path);
    // An encrypted file is a copy for others: the work goes on in the plain one.
    if (mode != SaveMode::Encrypted) {
        // From here the project belongs to the new file: later saves go there, and its name
        // follows, so line.v2.plx gives "line.v2". Observers are told last, when all of this is in
        // place.
        m_path = file.absoluteFilePath();
        m_project->ClearUndoHistory();
        m_project->SetName(file.completeBaseName());
        m_project->Notify(&CHstyObserver::OnNodeChanged, *m_project);
    }
    return true;
}

void CMainFrame::SetAutoSavePeriod(int period)
{
    // Negative periods count as 0. An unchanged period returns early, so that applying the same
    // settings again does not restart the countdown.
    if (std::max(period, 0) == m_autoSave.interval())
        return;
    m_autoSave.stop();
    m_autoSave.setInterval(std::max(period, 0));
    if (period > 0 && m_project)
        m_autoSave.start();
}

void CMainFrame::OnAutoSave()
{
    // Behind a dialog or a menu the project may be in the middle of a change.
    if (m_project->WasEncrypted() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    // The question would take the focus, and with it a drag or a half-drawn polygon.
    if (const CChildView* view = m_views->GetActiveView(); view && view->IsTracking())
        return;

    // Stopped while the question is open, so the next period counts from the answer, whichever it
    // is.
    m_autoSave.stop();
    if (m_path.isEmpty()) {
        if (AskOkCancel(tr("You have to set auto-save, select Save directory")))
            m_commands.Run(Command::Save);
    } else if (AskOkCancel(tr("File will be saved to an existing directory"))) {
        m_project->Save(m_path, SaveMode::Plain);
    }
    m_autoSave.start();
}

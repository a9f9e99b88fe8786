#pragma once

#include "PlavEx/editing/commands/CommandTable.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/shell/Simulator.h"
#include "PlavEx/shell/UserProfile.h"
#include "PlavEx/tree/NodeEditor.h"

#include <QMainWindow>
#include <QTimer>

#include <set>

class CChildView;
class CFeature;
class COutputWnd;
class CProjectPanel;
class CProjectTree;
class CPropertyWnd;
class CViewTabs;
struct InsertTool;

/// The editor's window. It holds the open project, at most one, and decides when that is read and written; it shows
/// the project in its panes and tabs, and is the user interface that the project's nodes ask for.
class CMainFrame : public QMainWindow, private CNodeEditor, private CHstyObserver
{
    Q_DECLARE_TR_FUNCTIONS(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    CHstyProject* GetProject() const { return m_project.get(); }
    /// Empty for a project that was never saved.
    const QString& GetProjectPath() const { return m_path; }

    CCommandTable& GetCommands() { return m_commands; }
    CViewTabs& GetViews() const { return *m_views; }
    CProjectTree& GetTree() const;
    CPropertyWnd& GetPropertyPane() const { return *m_propertyPane; }
    CUserProfile& GetProfile() { return m_profile; }

    // These answer false when they failed or the user cancelled.

    /// After a failure no project is open, unless the file is missing or the user kept the open one.
    bool OpenProject(const QString& path);
    bool CloseProject();
    bool SaveProject();
    bool SaveProjectAs(const QString& path, SaveMode mode);

    /// Takes over a project that has no file yet. No other may be open.
    void ShowProject(std::unique_ptr<CHstyProject> project);
    void UpdateTitle();
    /// In milliseconds; 0 is off.
    void SetAutoSavePeriod(int period);
    /// Closes the editor, unless the user objects, and starts it again with the factory layout.
    void Restart();
    /// Whether the user may log off or the system shut down now. Changes are settled first, where the session lets
    /// the editor ask.
    bool MayEndSession(bool mayAsk);

    static QString ForceExtension(QString path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // MainFrame.cpp
    void CreatePanes();
    void ConnectView(CChildView* view);
    void OnViewActivated();
    void ShowProjectState();

    QWidget* GetMainWindow() override { return this; }
    bool ShowPropertyDialog(CHstyNode& node) override;
    void OpenEditor(CHstyNode& node) override;
    void SelectInTree(CHstyNode& node) override;
    bool OnTreeCommand(CHstyNode& node, TreeCommand command) override;

    void OnNodeChanged(CHsty& node) override;
    void OnChildRemoved(CHstyList& list, CHsty& child) override;
    void OnHistoryStep(const QString& line) override;

    // MainFrameCommands.cpp
    void AddProjectCommands();
    void AddFrameCommands();
    QAction* AddToolCommand(const InsertTool& tool);
    void FillRecentFileMenu();
    void FillStyleMenu();
    void StepHistory(bool (CUndoManager::*step)());
    void EditSettings();
    void RunSimulator(RunMode mode);
    /// Lists in the output pane what a compile left out.
    void ShowNotices(const QStringList& notices);
    void BuildScada();
    /// Whether a package may be written into the folder: at once when it is empty or holds one, else if the user
    /// agrees.
    bool MayFillWithPackage(const QString& folder);
    void ExportProject();
    void ExportScreens();

    // MainFrameProject.cpp
    void NewProject();
    void AskAndOpen();
    void AskAndSave(SaveMode mode);
    QString AskSavePath();
    /// Where the file dialogs start: the project's folder, else that of the last project, else the user's documents.
    QString ProjectFolder() const;
    /// Whether the project may go: it is unchanged, was saved just now, or the user gives the changes up.
    bool SettleChanges();
    void ReleaseProject();
    void OnAutoSave();

    CUserProfile m_profile;
    CCommandTable m_commands{*this};
    CViewTabs* m_views;
    CProjectPanel* m_projectPane;
    CPropertyWnd* m_propertyPane;
    COutputWnd* m_outputPane;
    std::unique_ptr<CFeature> m_feature;

    std::unique_ptr<CHstyProject> m_project;
    QString m_path;
    /// The file is as it was opened, so the next save backs it up first.
    bool m_firstSave = false;
    QTimer m_autoSave;
    /// Kept, since finding out reads the catalogue.
    std::set<const InsertTool*> m_availableTools;
    bool m_restarting = false;
};

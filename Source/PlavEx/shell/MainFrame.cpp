/*
 * Runs the editor's main window: it builds the command table, the bars, the views and the panes,
 * and keeps them in step with the open project. Views report selection, zoom and cursor through
 * signals, which ConnectView leads to the property pane and the bars; OnViewActivated brings the
 * tree, the zoom box and the properties in line with the active view. Closing goes through
 * closeEvent, which settles the project before it saves the layout, and a restart is a close
 * followed by a new process.
 */
#include "PlavEx/shell/MainFrame.h"

#include "Dll/PlavExLib/Environment.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Forms/ContextMenuKey.h"
#include "Forms/RoomyFileDialogs.h"
#include "Platform/Messages.h"
#include "Platform/Paths.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/editing/PartEditing.h"
#include "PlavEx/editing/ViewCommands.h"
#include "PlavEx/editing/ViewTabs.h"
#include "PlavEx/editing/commands/Icons.h"
#include "PlavEx/pages/PartSheets.h"
#include "PlavEx/parts/PreviewState.h"
#include "PlavEx/shell/Feature.h"
#include "PlavEx/shell/SplashWnd.h"
#include "PlavEx/shell/ToolBarCustomizer.h"
#include "PlavEx/shell/dialogs/NodeDialogs.h"
#include "PlavEx/shell/panes/OutputWnd.h"
#include "PlavEx/shell/panes/ProjectPanel.h"
#include "PlavEx/shell/panes/PropertyWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QSessionManager>
#include <QTabBar>

namespace {

void ShowCommandMenu(const CCommandTable& table, const CommandList& commands, QWidget& widget, QPoint position)
{
    // A command may close the widget, so the menu doesn't belong to it.
    QMenu menu(widget.window());
    table.Fill(menu, commands);
    if (!commands.empty())
        menu.exec(widget.mapToGlobal(position));
}

} // namespace

CMainFrame::CMainFrame()
    : m_views(new CViewTabs), m_projectPane(new CProjectPanel(this)), m_propertyPane(new CPropertyWnd(this)),
      m_outputPane(new COutputWnd(this))
{
    setWindowIcon(EditorIcon("plavex"));
    resize(1280, 720);
    new CRoomyFileDialogs(this);
    new CContextMenuKey(this);
    CUnitMap::SetFileChooser([](const QString& filter) {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), {}, {}, filter);
    });

    RegisterPartSheets();

    // The commands have to be in the table before CFeature is made, since its constructor builds
    // the menus and toolbars from them. It also calls AddToolCommand for the insert tools it
    // shows.
    AddProjectCommands();
    AddFrameCommands();
    AddViewCommands(m_commands, *m_views);
    m_feature =
        std::make_unique<CFeature>(*this, m_commands, [this](const InsertTool& tool) { return AddToolCommand(tool); });
    FillRecentFileMenu();
    FillStyleMenu();
    CreatePanes();

    connect(m_feature.get(), &CFeature::ZoomChosen, this, [this] {
        if (CChildView* view = m_views->GetActiveView())
            view->SetZoom(m_feature->GetZoom());
    });
    connect(m_feature.get(), &CFeature::PreviewChosen, this, [this] {
        // The preview state is shared by the views, so all of them are repainted.
        Preview().stateNumber = m_feature->GetStateIndex();
        Preview().language = m_feature->GetLanguageIndex();
        CChildView::InvalidateAll();
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        if (!MayEndSession(session.allowsInteraction()))
            session.cancel();
    });
    connect(&m_autoSave, &QTimer::timeout, this, &CMainFrame::OnAutoSave);
    SetAutoSavePeriod(CSourceOptionDat::Instance().GetSavePeriod());

    m_feature->Customizer().RestoreButtons(m_profile.GetToolButtons());
    // Places only toolbars and docks that exist by now, so it comes after CFeature and
    // CreatePanes.
    restoreState(m_profile.GetLayout());
    ShowProjectState();
    m_commands.Update();
    CSplashWnd::ShowSplashScreen(*this);
}

CMainFrame::~CMainFrame()
{
    // The new process starts only after the project is released, and only when Restart got the
    // window closed.
    ReleaseProject();
    if (m_restarting)
        QProcess::startDetached(ProgramPath("PlavEx.exe"), {});
}

void CMainFrame::CreatePanes()
{
    setCentralWidget(m_views);
    // Gives the corner to the left area, so the project pane reaches the bottom and the output
    // pane starts beside it.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_projectPane);
    addDockWidget(Qt::BottomDockWidgetArea, m_outputPane);
    addDockWidget(Qt::RightDockWidgetArea, m_propertyPane);
    resizeDocks({m_projectPane, m_propertyPane}, {220, 290}, Qt::Horizontal);
    resizeDocks({m_outputPane}, {80}, Qt::Vertical);
    m_propertyPane->hide();

    connect(&GetTree(), &CProjectTree::NodeClicked, this, [this](CHstyNode* node) {
        m_propertyPane->ShowNode(*node);
        node->OpenEditor();
    });
    connect(m_propertyPane, &CPropertyWnd::Edited, this, &CChildView::InvalidateAll);
    connect(m_views, &CViewTabs::ViewOpened, this, &CMainFrame::ConnectView);
    // The view that is left active shows its selection again, as when it gets the focus.
    connect(m_views, &CViewTabs::ViewClosed, this, [this] {
        // Cleared first: with no view left, OnViewActivated does nothing and the pane stays empty.
        m_propertyPane->Clear();
        OnViewActivated();
    });
    connect(m_views, &CViewTabs::currentChanged, this, &CMainFrame::OnViewActivated);

    QTabBar* tabs = m_views->tabBar();
    tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs, &QWidget::customContextMenuRequested, this, [this, tabs](QPoint position) {
        // The close commands are given no tab, so the one under the pointer becomes current first.
        // Beside the tabs tabAt gives -1, which changes nothing.
        tabs->setCurrentIndex(tabs->tabAt(position));
        ShowCommandMenu(m_commands, {Command::CloseView, Command::CloseOtherViews, Command::CloseAllViews}, *tabs,
                        position);
    });
}

CProjectTree& CMainFrame::GetTree() const
{
    return m_projectPane->GetTreeCtrl();
}

void CMainFrame::ConnectView(CChildView* view)
{
    connect(view, &CChildView::NodeShown, this,
            [this](CHsty* node) { node ? m_propertyPane->ShowNode(*node) : m_propertyPane->Clear(); });
    connect(view, &CChildView::NodesShown, m_propertyPane, &CPropertyWnd::ShowUnitList);
    connect(view, &CChildView::CursorTextChanged, m_feature.get(), &CFeature::SetCursorText);
    // The box only follows here; SetZoom sends no ZoomChosen, so box and view don't call each
    // other in a circle.
    connect(view, &CChildView::ZoomChanged, this, [this, view] { m_feature->SetZoom(view->GetZoom()); });
    connect(view, &CChildView::Focused, this, &CMainFrame::OnViewActivated);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](QPoint position) {
        m_commands.Update();
        ShowCommandMenu(m_commands, ContextMenuCommands(*view), *view, position);
    });
    // Comes after the connections, so that whatever the view signals while it shows its selection
    // already arrives.
    OnViewActivated();
}

void CMainFrame::OnViewActivated()
{
    if (CChildView* view = m_views->GetActiveView()) {
        GetTree().SelectItem(view->GetNode());
        m_feature->SetZoom(view->GetZoom());
        view->ShowSelectionProperties();
    }
}

void CMainFrame::UpdateTitle()
{
    const QString product = CEnvironment::Instance().GetCustomSoftName();
    setWindowTitle(m_project ? product + " - " + m_project->GetName() : product);
}

void CMainFrame::ShowProjectState()
{
    UpdateTitle();
    m_feature->EnablePreviewChoice(m_project != nullptr);

    const ProjectStatus status = m_project ? m_project->GetStatus() : ProjectStatus();
    m_feature->SetPaneText(CFeature::Pane::Model, status.model);
    m_feature->SetPaneText(CFeature::Pane::PlcPort, status.plcPort);
    m_feature->SetPaneText(CFeature::Pane::DownloadPort, status.downloadPort);
    m_feature->SetPaneText(CFeature::Pane::ExpandPort, status.expandPort);

    m_availableTools.clear();
    for (const ToolSet& set : ToolSet::All()) {
        for (const auto& group : set.groups) {
            for (const InsertTool& tool : group) {
                // The set holds the addresses of the tools, so the list behind ToolSet::All() must
                // stay in place while they are in use.
                if (m_project && tool.IsAvailable(*m_project))
                    m_availableTools.insert(&tool);
            }
        }
    }
}

void CMainFrame::Restart()
{
    // close() runs closeEvent, which writes the layout and buttons into the profile, so the
    // profile is cleared only afterwards. When the project stays open, close() fails, the profile
    // is kept and nothing restarts.
    if (close()) {
        m_profile.Clear();
        m_restarting = true;
    }
}

bool CMainFrame::MayEndSession(bool mayAsk)
{
    // Where no question may be put to the user, the session may end at once; otherwise
    // SettleChanges decides.
    return !mayAsk || SettleChanges();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // A refusal from CloseProject keeps the window open, and the layout is then not saved.
    event->setAccepted(CloseProject());
    if (event->isAccepted()) {
        m_profile.SetLayout(saveState());
        m_profile.SetToolButtons(m_feature->Customizer().SaveButtons());
    }
}

bool CMainFrame::ShowPropertyDialog(CHstyNode& node)
{
    return ShowNodeDialog(node, this);
}

void CMainFrame::OpenEditor(CHstyNode& node)
{
    if (auto* picture = dynamic_cast<CHstyPic*>(&node))
        m_views->Open(*m_project, *picture);
    else
        OpenNodeEditor(node, this);
}

void CMainFrame::SelectInTree(CHstyNode& node)
{
    GetTree().SelectItem(node);
}

bool CMainFrame::OnTreeCommand(CHstyNode& node, TreeCommand command)
{
    // The toolbar's Property and Delete take the selected parts of an open picture before the picture itself.
    CChildView* view = m_views->FindView(node);
    // With no open view for the node, or nothing selected in it, the command goes to the node
    // itself.
    const bool hasSelection = view && view->GetTool().HasSelection();
    if (command == TreeCommand::EditorProperty && hasSelection)
        view->EditProperties();
    else if (command == TreeCommand::EditorDelete && hasSelection)
        DeleteSelection(*view);
    else
        return RunNodeCommand(node, command, this);
    return true;
}

void CMainFrame::OnNodeChanged(CHsty& node)
{
    if (&node == m_propertyPane->GetShownNode())
        m_propertyPane->Refresh();
    // A changed picture may need a new title on its tab, and a changed unit no more than the pane.
    // A change elsewhere may alter the window title, the status panes or the available tools.
    if (dynamic_cast<CHstyPic*>(&node))
        m_views->UpdateTitles();
    else if (!dynamic_cast<CHstyUnit*>(&node))
        ShowProjectState();
}

void CMainFrame::OnChildRemoved(CHstyList&, CHsty& child)
{
    m_views->Close(m_views->FindView(child));
    // The pane falls back to the project, so it doesn't go on showing a node that has left the
    // tree.
    if (&child == m_propertyPane->GetShownNode())
        m_propertyPane->ShowNode(*m_project);
}

void CMainFrame::OnHistoryStep(const QString& line)
{
    m_outputPane->AddLine(line);
}

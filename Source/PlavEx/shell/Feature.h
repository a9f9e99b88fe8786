#pragma once

#include "PlavEx/editing/commands/CommandTable.h"
#include "PlavEx/editing/commands/InsertTools.h"

#include <QObject>

#include <array>

class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QToolBar;
class CToolBarCustomizer;

/// The bars of the main frame: its menus, toolbars and status bar.
class CFeature : public QObject
{
    Q_OBJECT

public:
    enum class Pane { Model, PlcPort, DownloadPort, ExpandPort, Cursor };
    using ToolAction = std::function<QAction*(const InsertTool&)>;

    /// `commands` must be complete; `toolAction` makes the action of an insert tool.
    CFeature(QMainWindow& frame, const CCommandTable& commands, const ToolAction& toolAction);

    /// For the frame to fill.
    QMenu& RecentFileMenu() const { return *m_recentFiles; }
    QMenu& StyleMenu() const { return *m_styles; }
    CToolBarCustomizer& Customizer() const { return *m_customizer; }

    void SetPaneText(Pane pane, const QString& text);
    void SetCursorText(const QString& text) { SetPaneText(Pane::Cursor, text); }

    /// In percent.
    int GetZoom() const;
    void SetZoom(int percent);
    int GetStateIndex() const;
    int GetLanguageIndex() const;
    /// The state and language boxes work only on a project.
    void EnablePreviewChoice(bool enable);

signals:
    void ZoomChosen();
    void PreviewChosen();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    QMenu& AddMenu(QWidget& parent, const QString& title, const CommandList& commands = {});
    /// Leaves out the commands that the user mode doesn't have.
    void FillMenu(QMenu& menu, CommandList commands) const;
    QToolBar& AddToolBar(const QString& caption, const CommandList& commands = {});
    QToolBar& AddToolBar(ToolSet::Id id);
    QComboBox* AddCombo(QToolBar& bar, const QString& name, const QStringList& entries, void (CFeature::*chosen)());
    void ShowLockKeys();

    QMainWindow& m_frame;
    const CCommandTable& m_commands;
    /// The actions of each tool set, with the separators between its groups.
    std::map<ToolSet::Id, QMenu*> m_toolMenus;
    QMenu* m_recentFiles = nullptr;
    QMenu* m_styles = nullptr;
    QMenu* m_custom = nullptr;
    CToolBarCustomizer* m_customizer = nullptr;
    QComboBox* m_zoom = nullptr;
    QComboBox* m_state = nullptr;
    QComboBox* m_language = nullptr;
    std::array<QLabel*, 5> m_panes{};
    std::vector<std::pair<QString, QLabel*>> m_lockKeys;
};

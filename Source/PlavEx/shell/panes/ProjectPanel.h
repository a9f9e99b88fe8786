#pragma once

#include "PlavEx/tree/HstyObserver.h"
#include "PlavEx/tree/TreeCommand.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QHash>
#include <QTreeWidget>

class CHstyNode;
class CHstyRoot;

/// Mirrors the nodes of a project, and passes clicks and commands on to them.
class CProjectTree : public QTreeWidget, private CHstyObserver
{
    Q_OBJECT

public:
    CProjectTree();

    /// Null empties and disables the tree.
    void ShowProject(CHstyRoot* project);

    CHstyNode* GetSelectedNode() const;
    /// The node of the item above the node's own; null for the project.
    CHstyNode* GetParentNode(const CHstyNode& node) const;
    /// Null for a node that isn't shown.
    QTreeWidgetItem* GetItem(const CHsty& node) const { return m_items.value(&node); }
    void SelectItem(const CHstyNode& node);

    static void RunCommand(CHstyNode& node, TreeCommand command);

signals:
    void NodeClicked(CHstyNode* node);

protected:
    /// Enter does what a click does.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnNodeChanged(CHsty& node) override;
    void OnChildAdded(CHstyList& list, CHsty& child) override;
    void OnChildRemoved(CHstyList& list, CHsty& child) override;

    void Mirror(CHstyNode& node, QTreeWidgetItem& item);
    void Forget(QTreeWidgetItem* item);
    bool ActivateSelected();

    CHstyRoot* m_project = nullptr;
    QHash<const CHsty*, QTreeWidgetItem*> m_items;
};

/// The pane that holds the project tree.
class CProjectPanel : public QDockWidget
{
    Q_DECLARE_TR_FUNCTIONS(CProjectPanel)

public:
    explicit CProjectPanel(QWidget* parent);

    CProjectTree& GetTreeCtrl() const { return *m_tree; }

private:
    CProjectTree* m_tree;
};

/*
 * Keeps a tree of items in step with a project's nodes. ShowProject() builds the items and
 * registers as observer; from then on notifications lead to Mirror(), which repairs the subtree of
 * a changed node, or to Forget(), which drops one. m_items maps the shown nodes to their items and
 * must change together with them, since lookups and updates rely on it. User input goes the other
 * way: clicks and Enter emit NodeClicked, while double clicks and menu entries act on the selected
 * node.
 */
#include "PlavEx/shell/panes/ProjectPanel.h"

#include "PlavEx/editing/commands/Icons.h"
#include "PlavEx/tree/HstyRoot.h"
#include "PlavEx/tree/UndoScope.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

namespace {

/// An item keeps its node alive, so that it never points at one that was deleted.
struct NodeItem : QTreeWidgetItem
{
    explicit NodeItem(CHstyNode& shown) : node(&shown) {}

    CHstyPtr<CHstyNode> node;
};

CHstyNode* NodeOf(const QTreeWidgetItem* item)
{
    // The cast is unchecked, so the tree may hold no other kind of item than NodeItem.
    return item ? static_cast<const NodeItem*>(item)->node.get() : nullptr;
}

const char* TreeIconName(TreeImage image)
{
    switch (image) {
    case TreeImage::Project: return "plavex";
    case TreeImage::Page: return "screen";
    case TreeImage::CommonFunction: return "enum-file";
    case TreeImage::MacroFunction: return "code";
    default: return "folder";
    }
}

} // namespace

CProjectTree::CProjectTree()
{
    setHeaderHidden(true);
    setIndentation(16);
    // A name longer than the pane is wide scrolls the pane sideways instead of being cut short.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setEnabled(false);
    connect(this, &QTreeWidget::itemClicked, this,
            [this](const QTreeWidgetItem* item) { emit NodeClicked(NodeOf(item)); });
}

void CProjectTree::ShowProject(CHstyRoot* project)
{
    if (m_project)
        m_project->RemoveObserver(*this);
    // The map is emptied along with the items, or GetItem() would return pointers to deleted ones.
    m_items.clear();
    clear();

    m_project = project;
    setEnabled(project != nullptr);
    if (project) {
        auto* root = new NodeItem(*project);
        addTopLevelItem(root);
        Mirror(*project, *root);
        root->setExpanded(true);
        project->AddObserver(*this);
    }
}

CHstyNode* CProjectTree::GetSelectedNode() const
{
    return NodeOf(selectedItems().value(0));
}

CHstyNode* CProjectTree::GetParentNode(const CHstyNode& node) const
{
    const QTreeWidgetItem* item = GetItem(node);
    return item ? NodeOf(item->parent()) : nullptr;
}

void CProjectTree::SelectItem(const CHstyNode& node)
{
    if (QTreeWidgetItem* item = GetItem(node)) {
        setCurrentItem(item);
        scrollToItem(item);
    }
}

void CProjectTree::RunCommand(CHstyNode& node, TreeCommand command)
{
    // The command may delete the node.
    CHstyPtr(&node)->OnTreeCommand(command);
}

void CProjectTree::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && GetSelectedNode())
        emit NodeClicked(GetSelectedNode());
    else
        QTreeWidget::keyPressEvent(event);
}

void CProjectTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QTreeWidget::mousePressEvent(event);
    else if (event->button() == Qt::RightButton) {
        // The context menu works on the selected node, so a right press first selects the item
        // under the pointer.
        setCurrentItem(itemAt(event->pos()));
        setFocus();
    }
}

void CProjectTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class, which expands or collapses the item, gets the event only if nothing was
    // activated here.
    if (event->button() != Qt::LeftButton || NodeOf(itemAt(event->pos())) != GetSelectedNode() || !ActivateSelected())
        QTreeWidget::mouseDoubleClickEvent(event);
}

bool CProjectTree::ActivateSelected()
{
    CHstyNode* node = GetSelectedNode();
    // A selected node implies a project, since items exist only while one is shown; so m_project
    // needs no null check.
    if (!node || m_project->WasEncrypted())
        return false;
    CUndoScope scope(m_project);
    if (!node->Activate())
        return false;
    scope.SetDescription(tr("Edit") + node->GetName());
    setFocus();
    return true;
}

void CProjectTree::contextMenuEvent(QContextMenuEvent* event)
{
    CHstyNode* node = GetSelectedNode();
    if (!node || m_project->WasEncrypted())
        return;

    const std::pair<TreeCommand, QString> entries[] = {
        {TreeCommand::Add, tr("&Add")},         {TreeCommand::Property, tr("&Property")},
        {TreeCommand::Delete, tr("&Delete")},   {TreeCommand::Template, tr("&Template")},
        {TreeCommand::Copy, tr("&Copy")},       {TreeCommand::Cut, tr("Cu&t")},
        {TreeCommand::Paste, tr("&Paste")},     {TreeCommand::AddFunction, tr("Add &Function")},
        {TreeCommand::Compile, tr("C&ompile")}, {TreeCommand::Encrypt, tr("Encrypt")},
        {TreeCommand::Debug, tr("De&bug")},     {TreeCommand::Advance, tr("Advance")},
    };
    const std::vector<TreeCommand> allowed = node->GetTreeMenuCommands();
    QMenu menu(this);
    // The menu follows the order of entries, not that of allowed: a node that allows Delete and
    // Add shows Add first.
    for (const auto& [command, text] : entries) {
        if (std::ranges::count(allowed, command))
            menu.addAction(text, [node, command = command] { RunCommand(*node, command); });
    }
    if (!menu.isEmpty())
        menu.exec(event->globalPos());
}

void CProjectTree::OnNodeChanged(CHsty& node)
{
    if (QTreeWidgetItem* item = GetItem(node))
        Mirror(*NodeOf(item), *item);
}

void CProjectTree::OnChildAdded(CHstyList& list, CHsty& child)
{
    // A child that is no CHstyNode has no item of its own. For the rest the list is mirrored
    // again, which finds the new item's position.
    if (dynamic_cast<CHstyNode*>(&child))
        OnNodeChanged(list);
}

void CProjectTree::OnChildRemoved(CHstyList&, CHsty& child)
{
    if (QTreeWidgetItem* item = GetItem(child))
        Forget(item);
}

// Makes item and everything below it match node, reusing items that already stand in the right
// place. If the children A, B, C become A, C, the item of B is found at index 1 instead of C's.
// C's old item is forgotten and a new one inserted at 1; B, now at index 2, is removed by the last
// loop.
void CProjectTree::Mirror(CHstyNode& node, QTreeWidgetItem& item)
{
    // True for an item that isn't registered yet, so the icon is chosen just once per item.
    if (m_items.value(&node) != &item) {
        m_items.insert(&node, &item);
        item.setIcon(0, EditorIcon(TreeIconName(node.GetImageIndex())));
    }
    item.setText(0, node.GetTreeText());

    int index = 0;
    for (CHstyNode* child : node.GetTreeChildren()) {
        if (NodeOf(item.child(index)) != child) {
            if (QTreeWidgetItem* misplaced = GetItem(*child))
                Forget(misplaced);
            item.insertChild(index, new NodeItem(*child));
        }
        Mirror(*child, *item.child(index++));
    }
    while (item.childCount() > index)
        Forget(item.child(index));
}

void CProjectTree::Forget(QTreeWidgetItem* item)
{
    // Deleting an item deletes its children too, but their entries would stay in m_items; so each
    // child is forgotten by itself first.
    while (item->childCount() > 0)
        Forget(item->child(0));
    m_items.remove(NodeOf(item));
    delete item;
}

CProjectPanel::CProjectPanel(QWidget* parent) : QDockWidget(tr("Project"), parent), m_tree(new CProjectTree)
{
    setObjectName("Project");
    setWidget(m_tree);
    setFocusProxy(m_tree);
}

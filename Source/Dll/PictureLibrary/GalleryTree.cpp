/*
 * Mirrors the folders below a root as tree items. No item stores its path: PathOf builds it from
 * the labels up to the root, so each label has to match its folder on disk. RevStatus keeps the
 * selection as row positions in a static list, from which SetRootPath of a later tree restores it.
 */
#include "Dll/PictureLibrary/GalleryTree.h"

#include "Dll/PictureLibrary/LabelEditor.h"

#include <QDir>

QList<int> CGAlleryTree::sm_RevStatus;

CGAlleryTree::CGAlleryTree()
{
    setHeaderHidden(true);
    setEditTriggers(SelectedClicked | EditKeyPressed);
    setItemDelegate(new CLabelEditor(this, [this](const QModelIndex& index, const QString& name) {
        QTreeWidgetItem& item = *itemFromIndex(index);
        // PathOf still needs the old label to find the folder, so the label changes after the
        // renaming. The paths of the galleries below follow by themselves.
        if (RenameInFolder(PathOf(item), name))
            item.setText(0, name);
    }));
}

void CGAlleryTree::SetRootPath(const QString& root)
{
    m_root = root;
    clear();
    QTreeWidgetItem& top = AddGalleryItem(*invisibleRootItem(), QDir(root).dirName());
    // The root's path comes from m_root and not from its label, so editing the label must not be
    // possible.
    top.setFlags(top.flags() & ~Qt::ItemIsEditable);
    AddSubfolders(top);
    top.setExpanded(true);
    setCurrentItem(GetRevItem());
}

QTreeWidgetItem& CGAlleryTree::AddGalleryItem(QTreeWidgetItem& parent, const QString& name)
{
    auto* item = new QTreeWidgetItem(&parent, {name});
    item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return *item;
}

void CGAlleryTree::AddSubfolders(QTreeWidgetItem& item)
{
    // A link could lead in a circle, or let a deletion reach outside the library.
    for (const QString& name : QDir(PathOf(item)).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        AddSubfolders(AddGalleryItem(item, name));
}

QString CGAlleryTree::PathOf(const QTreeWidgetItem& item) const
{
    // The label of the top item never enters the path: with the root "/lib", the item "Small"
    // below "Pumps" gives "/lib/Pumps/Small".
    return item.parent() ? PathOf(*item.parent()) + '/' + item.text(0) : m_root;
}

QString CGAlleryTree::GetSelFile() const
{
    return Selected() ? PathOf(*Selected()) : QString();
}

void CGAlleryTree::RevStatus() const
{
    sm_RevStatus.clear();
    // Climbs from the selection and prepends each row: the first child of the root's third gallery
    // gives {0, 2, 0}. Without a selection the list stays empty.
    for (QModelIndex index = indexFromItem(Selected()); index.isValid(); index = index.parent())
        sm_RevStatus.prepend(index.row());
}

QTreeWidgetItem* CGAlleryTree::GetRevItem() const
{
    QTreeWidgetItem* item = invisibleRootItem();
    // {0, 0} stands for the first gallery below the root. The walk stops where a position no
    // longer exists, so {0, 2, 0} with two galleries left ends at the root, as does {0, 0} in an
    // empty library.
    for (const int position : sm_RevStatus.empty() ? QList{0, 0} : sm_RevStatus) {
        if (position >= item->childCount())
            break;
        item = item->child(position);
    }
    return item;
}

void CGAlleryTree::AddBelowSelected(const QString& name)
{
    setCurrentItem(&AddGalleryItem(*Selected(), name));
}

void CGAlleryTree::RemoveSelected()
{
    // Needs a selected gallery, since the root has no parent to go to. The selection moves to the
    // next sibling, or to the parent after the last one, while the item still exists; the pointer
    // then deletes it, which also takes it out of the tree.
    const std::unique_ptr<QTreeWidgetItem> item(Selected());
    QTreeWidgetItem* parent = item->parent();
    QTreeWidgetItem* next = parent->child(parent->indexOfChild(item.get()) + 1);
    setCurrentItem(next ? next : parent);
}

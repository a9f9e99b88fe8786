/*
 * Each change of membership ends in Recolor, which works an item's text colour out afresh from the
 * groups that still hold it.
 */
#include "PlavEx/editing/dialogs/ColorTreeCtrl.h"

bool CColorTreeCtrl::AddToGroup(int group, QTreeWidgetItem* item)
{
    if (!item || !m_groups.at(group).color.isValid())
        return false;
    m_groups[group].items.insert(item);
    Recolor(*item);
    return true;
}

void CColorTreeCtrl::RemoveFromGroup(int group, QTreeWidgetItem* item)
{
    if (m_groups.at(group).items.erase(item))
        Recolor(*item);
}

void CColorTreeCtrl::ClearGroup(int group)
{
    // Takes the first item afresh each time, since erasing it ends its iterator.
    while (!m_groups.at(group).items.empty())
        RemoveFromGroup(group, *m_groups[group].items.begin());
}

void CColorTreeCtrl::Recolor(QTreeWidgetItem& item) const
{
    // Stays empty for an item in no group, which restores the default colour.
    QVariant color;
    for (const Group& group : m_groups) {
        if (group.items.contains(&item))
            color = QBrush(group.color);
    }
    item.setData(0, Qt::ForegroundRole, color);
}

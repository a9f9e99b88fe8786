#pragma once

#include <QTreeWidget>

#include <array>
#include <set>

/// A tree whose items can be put into colour groups. An item in several has the colour of the last.
class CColorTreeCtrl : public QTreeWidget
{
public:
    static constexpr int kGroupCount = 4;

    void SetGroupColor(int group, const QColor& color) { m_groups.at(group).color = color; }

    /// Refused, like a null item, until the group has its colour. Take an item out again before deleting it.
    bool AddToGroup(int group, QTreeWidgetItem* item);
    void RemoveFromGroup(int group, QTreeWidgetItem* item);
    void ClearGroup(int group);

private:
    struct Group
    {
        QColor color;
        std::set<QTreeWidgetItem*> items;
    };

    void Recolor(QTreeWidgetItem& item) const;

    std::array<Group, kGroupCount> m_groups;
};

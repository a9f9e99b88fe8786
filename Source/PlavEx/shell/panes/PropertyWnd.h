#pragma once

#include "PlavEx/tree/Hsty.h"

#include <QDockWidget>

class QComboBox;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

/// The pane that shows the properties of one node, and passes each edit back to it.
class CPropertyWnd : public QDockWidget
{
    Q_OBJECT

public:
    explicit CPropertyWnd(QWidget* parent);

    CHsty* GetShownNode() const { return m_node.get(); }

    /// The node that is shown already has its values refreshed in place.
    void ShowNode(CHsty& node);
    /// Goes on showing the present node if it is among these, else shows the first. An empty pane stays empty.
    void ShowUnitList(const std::vector<CHsty*>& nodes);
    void Refresh();
    void Clear();

signals:
    void Edited();

private:
    void Fill(QStandardItem& parent, const PropertyGrid& rows);
    void OnValueEdited(const QStandardItem* item);

    QComboBox* m_object;
    QStandardItemModel* m_rows;
    QTreeView* m_grid;
    CHstyPtr<> m_node;
    bool m_filling = false;
};

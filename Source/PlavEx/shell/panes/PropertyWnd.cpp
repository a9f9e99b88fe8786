/*
 * Shows the properties of one node in a two-column grid and sends edits back to it. Refresh() asks
 * the node for its rows and Fill() writes them into the item model; an edit arrives in
 * OnValueEdited(), which passes id and value to the node and refreshes. m_filling tells the two
 * directions apart, since writing the rows raises the same signal as an edit. The value items also
 * carry the row's id and choices under roles of their own, for OnValueEdited() and the delegate.
 */
#include "PlavEx/shell/panes/PropertyWnd.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

constexpr int kPropertyIdRole = Qt::UserRole;
constexpr int kPropertyChoicesRole = Qt::UserRole + 1;

/// Edits colours and values with fixed choices in a combo box, and the rest as Qt does.
class CValueDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool isColor = index.data().typeId() == QMetaType::QColor;
        const QStringList choices = index.data(kPropertyChoicesRole).toStringList();
        if (!isColor && choices.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);

        // For a colour the entries must keep the order of the enum in ChosenColor(), which
        // receives the index of the chosen entry.
        auto* combo = new QComboBox(parent);
        combo->addItems(
            isColor ? QStringList{index.data().toString(), CPropertyWnd::tr("Default"), CPropertyWnd::tr("Other...")}
                    : choices);
        combo->setCurrentText(index.data().toString());
        // The colour dialog takes the focus, which deletes the combo box; so the choice is made after its signal.
        connect(
            combo, &QComboBox::activated, this,
            [=, row = QPersistentModelIndex(index)](int chosen) {
                // By the time the queued call runs, the row may have been removed.
                if (!row.isValid())
                    return;
                const QVariant value =
                    isColor ? ChosenColor(chosen, row.data().value<QColor>(), parent) : QVariant(choices[chosen]);
                const_cast<QAbstractItemModel*>(row.model())->setData(row, value);
            },
            Qt::QueuedConnection);
        return combo;
    }

    // A combo box writes its value through its activated signal. The standard way would store its
    // text as well, for a colour even "Other...".
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (!qobject_cast<QComboBox*>(editor))
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    static QVariant ChosenColor(int entry, const QColor& present, QWidget* parent)
    {
        enum Entry { Present, Default, Other };
        const QColor color = entry == Other     ? QColorDialog::getColor(present, parent)
                             : entry == Default ? Qt::white
                                                : present;
        // A cancelled colour dialog returns an invalid colour, and then the present one is kept.
        return color.isValid() ? color : present;
    }
};

} // namespace

CPropertyWnd::CPropertyWnd(QWidget* parent)
    : QDockWidget(tr("Property"), parent), m_object(new QComboBox), m_rows(new QStandardItemModel(this)),
      m_grid(new QTreeView)
{
    setObjectName("Property");
    m_object->addItem(tr("Project"));
    m_object->setEnabled(false);

    m_rows->setHorizontalHeaderLabels({tr("Property"), tr("Value")});
    m_grid->setModel(m_rows);
    m_grid->setItemDelegate(new CValueDelegate(this));
    m_grid->setAlternatingRowColors(true);
    m_grid->setIndentation(12);
    // Shows numbers with a decimal point and without group separators, whatever the system's
    // locale.
    m_grid->setLocale(QLocale::c());
    m_grid->setEditTriggers(QTreeView::AllEditTriggers);
    m_grid->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(m_rows, &QStandardItemModel::itemChanged, this, &CPropertyWnd::OnValueEdited);

    setWidget(new QWidget);
    auto* layout = new QVBoxLayout(widget());
    layout->setContentsMargins({});
    layout->setSpacing(2);
    layout->addWidget(m_object);
    layout->addWidget(m_grid);
}

void CPropertyWnd::ShowNode(CHsty& node)
{
    // Another node starts with an empty grid, which makes Refresh() expand all its groups; the
    // same node keeps its rows as they are.
    if (m_node != &node)
        Clear();
    m_node = &node;
    Refresh();
}

void CPropertyWnd::ShowUnitList(const std::vector<CHsty*>& nodes)
{
    // The shown node is kept while it is among the nodes; otherwise the first one replaces it. An
    // empty pane stays empty.
    if (m_node && !nodes.empty())
        ShowNode(std::ranges::count(nodes, m_node.get()) ? *m_node : *nodes.front());
}

void CPropertyWnd::Refresh()
{
    if (!m_node)
        return;
    PropertyGrid rows;
    m_node->FillPropertyGrid(rows);
    const QScopedValueRollback filling(m_filling, true);
    const bool first = m_rows->rowCount() == 0;
    Fill(*m_rows->invisibleRootItem(), rows);
    if (first)
        m_grid->expandAll();
}

void CPropertyWnd::Clear()
{
    m_node.Reset();
    m_rows->setRowCount(0);
}

// Reuses the items already there, level by level, so that collapsed groups stay collapsed over a
// refresh. With 5 rows present and 3 wanted the last 2 are cut; with 3 present and 5 wanted 2 are
// appended.
void CPropertyWnd::Fill(QStandardItem& parent, const PropertyGrid& rows)
{
    if (parent.rowCount() > int(rows.size()))
        parent.setRowCount(int(rows.size()));
    for (int index = 0; const PropertyItem& row : rows) {
        if (index == parent.rowCount())
            parent.appendRow({new QStandardItem, new QStandardItem});
        QStandardItem& label = *parent.child(index, 0);
        QStandardItem& value = *parent.child(index++, 1);
        const bool isGroup = row.id == PropertyItem::kGroupId;

        QFont font = m_grid->font();
        font.setBold(isGroup);
        label.setFont(font);
        label.setText(row.label);
        label.setEditable(false);
        value.setData(row.value, Qt::EditRole);
        value.setData(row.id, kPropertyIdRole);
        value.setData(row.choices, kPropertyChoicesRole);
        // A reused row may have held a colour before, so the decoration is cleared for other
        // values.
        value.setData(row.value.typeId() == QMetaType::QColor ? row.value : QVariant(), Qt::DecorationRole);
        value.setEditable(!isGroup);
        value.setEnabled(row.enabled);
        // The children hang on the label, because a QTreeView shows only those of the first
        // column.
        Fill(label, row.children);
    }
}

void CPropertyWnd::OnValueEdited(const QStandardItem* item)
{
    if (m_filling || !m_node)
        return;
    m_node->OnPropertyChanged(item->data(kPropertyIdRole).toInt(), item->data(Qt::EditRole));
    // The node may have refused or corrected the value.
    Refresh();
    emit Edited();
}

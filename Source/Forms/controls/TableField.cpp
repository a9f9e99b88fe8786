#include "Forms/controls/TableField.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>

CTableField::CTableField(const QStringList& titles, BoundInt current, RowSource rows)
    : CField(new QWidget, Extent::Full), m_table(new QTreeWidget), m_buttons(new QVBoxLayout),
      m_current(std::move(current)), m_rows(std::move(rows))
{
    constexpr int kTableColumnWidth = 90;
    constexpr int kWidestTable = 640;
    m_table->setRootIsDecorated(false);
    m_table->setUniformRowHeights(true);
    m_table->setAllColumnsShowFocus(true);
    m_table->setHeaderHidden(titles.isEmpty());
    m_table->setHeaderLabels(titles);
    m_table->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->setMinimumWidth(std::min<int>(kWidestTable, kTableColumnWidth * (titles.size() + 1)));

    auto* layout = new QHBoxLayout(&Widget());
    layout->setContentsMargins({});
    layout->addWidget(m_table, 1);
    layout->addLayout(m_buttons);
    m_buttons->addStretch();
    Widget().setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Widget().setFocusProxy(m_table);

    On(m_table, &QTreeWidget::itemSelectionChanged, [this] {
        if (m_showing)
            return;
        Select(m_table->indexOfTopLevelItem(m_table->selectedItems().value(0)));
        if (m_onSelect)
            m_onSelect();
        Refresh();
    });
}

CTableField& CTableField::Action(const QString& text, std::function<bool()> action, Condition enabled)
{
    auto* button = new QPushButton(text);
    button->setAutoDefault(false);
    m_buttons->insertWidget(m_buttons->count() - 1, button);
    On(button, &QPushButton::clicked, [this, action = std::move(action)] { action() ? Edited() : Refresh(); });
    if (enabled)
        OnRefresh([button, enabled = std::move(enabled)] { button->setEnabled(enabled()); });
    return *this;
}

CTableField& CTableField::RowAction(const QString& text, std::function<bool(int)> action)
{
    return Action(
        text, [this, action = std::move(action)] { return action(Current()); }, [this] { return Current() >= 0; });
}

CTableField& CTableField::OnDoubleClick(std::function<bool(int)> action)
{
    On(m_table, &QTreeWidget::doubleClicked,
       [this, action = std::move(action)](const QModelIndex& index) { action(index.row()) ? Edited() : Refresh(); });
    return *this;
}

CTableField& CTableField::OnSelect(Hook hook)
{
    m_onSelect = std::move(hook);
    return *this;
}

CTableField& CTableField::EditableCells(std::function<void(int, int, const QString&)> store)
{
    m_editable = true;
    On(m_table, &QTreeWidget::itemChanged, [this, store = std::move(store)](QTreeWidgetItem* item, int column) {
        if (m_showing)
            return;
        store(m_table->indexOfTopLevelItem(item), column, item->text(column));
        // The cell is shown anew even if the text was not taken.
        m_shown.clear();
        Edited();
    });
    return *this;
}

int CTableField::Current() const
{
    const qint64 row = m_current.Get();
    return row >= 0 && row < m_table->topLevelItemCount() ? static_cast<int>(row) : -1;
}

void CTableField::Load(bool)
{
    const QScopedValueRollback showing(m_showing, true);
    if (std::vector<QStringList> rows = m_rows(); rows != m_shown)
        ShowRows(std::move(rows));
    QTreeWidgetItem* current = m_table->topLevelItem(Current());
    if (current != m_table->selectedItems().value(0))
        m_table->setCurrentItem(current, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CTableField::ShowRows(std::vector<QStringList> rows)
{
    // Items are kept, since this may run inside the table's own signal, and so that the table doesn't scroll.
    m_shown = std::move(rows);
    const int count = static_cast<int>(m_shown.size());
    while (m_table->topLevelItemCount() > count)
        delete m_table->takeTopLevelItem(m_table->topLevelItemCount() - 1);
    for (int row = 0; row < count; ++row) {
        QTreeWidgetItem* item = m_table->topLevelItem(row);
        if (!item)
            item = new QTreeWidgetItem(m_table);
        if (m_editable)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        for (int column = 0; column < m_table->columnCount(); ++column)
            item->setText(column, m_shown[row].value(column));
    }
}

#include "Forms/controls/TableField.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include <map>
#include <set>

namespace {

/// Refuses, with a beep, the typed characters that a cell doesn't take. Control characters, such as those of Ctrl+V
/// and Backspace, pass; so does what is pasted, which comes as no key.
class CCharacterFilter : public QObject
{
public:
    CCharacterFilter(QString characters, QObject* editor) : QObject(editor), m_characters(std::move(characters)) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            if (std::ranges::any_of(typed, [this](QChar c) { return c.isPrint() && !m_characters.contains(c); })) {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_characters;
};

} // namespace

/// The editors of the cells, each with the filter of its column.
class CTableField::CCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (fixed.contains(index.column()))
            return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        const auto filter = characters.find(index.column());
        if (editor && filter != characters.end() && !filter->second.isEmpty())
            editor->installEventFilter(new CCharacterFilter(filter->second, editor));
        if (editor) {
            ++editors;
            changed();
        }
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        QStyledItemDelegate::destroyEditor(editor, index);
        --editors;
        changed();
    }

    std::map<int, QString> characters;
    std::set<int> fixed;
    /// Open now.
    mutable int editors = 0;
    std::function<void()> changed = [] {};
};

CTableField::CTableField(const QStringList& titles, BoundInt current, RowSource rows)
    : CField(new QWidget, Extent::Full), m_table(new QTreeWidget), m_buttons(new QVBoxLayout),
      m_current(std::move(current)), m_rows(std::move(rows)), m_cells(new CCellDelegate(m_table))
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
    m_table->setItemDelegate(m_cells);
    // The buttons follow a cell's editor once the view has settled.
    m_cells->changed = [this] { QTimer::singleShot(0, m_table, [this] { Refresh(); }); };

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

Message CTableField::SelectToModify()
{
    return Prompt(tr("Please select the line and then change!"));
}

Message CTableField::SelectToDelete()
{
    return Prompt(tr("Please select a row and then delete"));
}

Message CTableField::Prompt(const QString& text)
{
    return {text, MessageKind::Warning, MessageButtons::Ok, tr("Prompt")};
}

CTableField& CTableField::RowAction(const QString& text, std::function<bool(int)> action, const Message& unselected)
{
    if (unselected.text.isEmpty())
        return Action(
            text, [this, action = std::move(action)] { return action(Current()); }, [this] { return Current() >= 0; });
    return Action(text, [this, action = std::move(action), unselected] {
        if (Current() >= 0)
            return action(Current());
        ShowMessage(unselected);
        return false;
    });
}

CTableField& CTableField::OnDoubleClick(std::function<bool(int)> action)
{
    m_doubleClicks = true;
    SetEditTriggers();
    On(m_table, &QTreeWidget::doubleClicked,
       [this, action = std::move(action)](const QModelIndex& index) { action(index.row()) ? Edited() : Refresh(); });
    return *this;
}

CTableField& CTableField::OnSelect(Hook hook)
{
    m_onSelect = std::move(hook);
    return *this;
}

bool CTableField::IsEditingCell() const
{
    return m_cells->editors > 0;
}

CTableField& CTableField::EditableCells(std::function<void(int, int, const QString&)> store)
{
    m_editable = true;
    SetEditTriggers();
    On(m_table, &QTreeWidget::itemChanged, [this, store = std::move(store)](QTreeWidgetItem* item, int column) {
        // A message that `store` shows takes the focus from the cell, which then gives its text once more.
        if (m_showing || m_storing)
            return;
        {
            const QScopedValueRollback storing(m_storing, true);
            store(m_table->indexOfTopLevelItem(item), column, item->text(column));
        }
        // The cell is shown anew even if the text was not taken.
        m_shown.clear();
        Edited();
    });
    return *this;
}

CTableField& CTableField::CellCharacters(int column, const QString& characters)
{
    m_cells->characters[column] = characters;
    return *this;
}

CTableField& CTableField::FixedColumn(int column)
{
    m_cells->fixed.insert(column);
    return *this;
}

CTableField& CTableField::CentredColumn(int column)
{
    m_centred.insert(column);
    if (QTreeWidgetItem* header = m_table->headerItem())
        header->setTextAlignment(column, Qt::AlignCenter);
    for (int row = 0; row < m_table->topLevelItemCount(); ++row)
        m_table->topLevelItem(row)->setTextAlignment(column, Qt::AlignCenter);
    return *this;
}

void CTableField::SetEditTriggers()
{
    if (!m_editable)
        return;
    // A double click that has an action of its own doesn't open the cell.
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed;
    if (!m_doubleClicks)
        triggers |= QAbstractItemView::DoubleClicked;
    m_table->setEditTriggers(triggers);
}

int CTableField::Current() const
{
    const qint64 row = m_current.Get();
    return row >= 0 && row < m_table->topLevelItemCount() ? static_cast<int>(row) : -1;
}

void CTableField::Load(bool)
{
    const QScopedValueRollback showing(m_showing, true);
    std::vector<QStringList> rows = m_rows();
    QTreeWidgetItem* current = m_table->topLevelItem(Current());
    const bool changed = rows != m_shown;
    if (!changed && current == m_table->selectedItems().value(0))
        return;
    // The columns fit their contents once all rows are in and the current one is selected: a selection asks where
    // the columns lie, which, while they fit their contents, measures every row again.
    QHeaderView& header = *m_table->header();
    header.setSectionResizeMode(QHeaderView::Fixed);
    if (changed) {
        ShowRows(std::move(rows));
        current = m_table->topLevelItem(Current());
    }
    if (current != m_table->selectedItems().value(0))
        m_table->setCurrentItem(current, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
}

void CTableField::ShowRows(std::vector<QStringList> rows)
{
    // Items are kept, since this may run inside the table's own signal, and so that the table doesn't scroll. Only
    // the rows whose text changed are written again.
    const std::vector<QStringList> before = std::exchange(m_shown, std::move(rows));
    const int count = static_cast<int>(m_shown.size());
    while (m_table->topLevelItemCount() > count)
        delete m_table->takeTopLevelItem(m_table->topLevelItemCount() - 1);
    // New rows go in at once, as a table of many thousands would take seconds one by one.
    const int kept = m_table->topLevelItemCount();
    QList<QTreeWidgetItem*> added;
    for (int row = 0; row < count; ++row) {
        if (row < kept && size_t(row) < before.size() && before[size_t(row)] == m_shown[size_t(row)])
            continue;
        QTreeWidgetItem* item = row < kept ? m_table->topLevelItem(row) : added.emplace_back(new QTreeWidgetItem);
        if (m_editable)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        for (int column = 0; column < m_table->columnCount(); ++column) {
            item->setText(column, m_shown[row].value(column));
            if (m_centred.contains(column))
                item->setTextAlignment(column, Qt::AlignCenter);
        }
    }
    m_table->addTopLevelItems(added);
}

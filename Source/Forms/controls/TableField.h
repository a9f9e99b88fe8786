#pragma once

#include "Forms/Bound.h"
#include "Forms/Field.h"
#include "Platform/Messages.h"

#include <QCoreApplication>
#include <QStringList>

#include <set>

class QPushButton;
class QTreeWidget;

/// Rows of texts under column titles, with one row selected and buttons at the side.
class CTableField : public CField
{
    Q_DECLARE_TR_FUNCTIONS(CTableField)

public:
    using RowSource = std::function<std::vector<QStringList>()>;

    /// Without titles there is one column and no header. `current` is the selected row, -1 for none; selecting
    /// runs the OnSelect hook but isn't an edit.
    CTableField(const QStringList& titles, BoundInt current, RowSource rows);

    /// `action` returns whether it changed something.
    CTableField& Action(const QString& text, std::function<bool()> action, Condition enabled = {});
    /// An action that is enabled while a row is selected; with an `unselected` message it is always enabled, and
    /// says that message when no row is.
    CTableField& RowAction(const QString& text, std::function<bool(int row)> action, const Message& unselected = {});
    /// The lists' own messages that a row must first be selected.
    static Message SelectToModify();
    static Message SelectToDelete();
    /// A list's own refusal, such as that of its last row.
    static Message Prompt(const QString& text);
    CTableField& OnDoubleClick(std::function<bool(int row)> action);
    CTableField& OnSelect(Hook hook);
    /// Lets the user type into the cells: F2, or a click on the selected row, opens the cell under the caret. Enter
    /// or leaving the cell stores what it holds, Escape keeps the text that it had. The row is shown anew after
    /// `store`, which may refuse the text.
    CTableField& EditableCells(std::function<void(int row, int column, const QString& text)> store);
    /// Whether a cell's editor is open.
    bool IsEditingCell() const;
    /// Only these characters can be typed into the cells of the column; the others are refused with a beep. Pasting
    /// and the keys that copy, cut and rub out always work. Without a filter a column takes every character.
    CTableField& CellCharacters(int column, const QString& characters);
    /// A column whose cells aren't typed into.
    CTableField& FixedColumn(int column);
    /// A column whose title and cells are centred; the others are left-aligned.
    CTableField& CentredColumn(int column);

    /// The selected row, or -1.
    int Current() const;

protected:
    void Select(int row) { m_current.Set(row); }
    void Load(bool always) override;

private:
    class CCellDelegate;

    void ShowRows(std::vector<QStringList> rows);
    void SetEditTriggers();

    QTreeWidget* m_table;
    QBoxLayout* m_buttons;
    BoundInt m_current;
    RowSource m_rows;
    std::vector<QStringList> m_shown;
    std::set<int> m_centred;
    Hook m_onSelect;
    CCellDelegate* m_cells = nullptr;
    bool m_doubleClicks = false;
    bool m_editable = false;
    bool m_storing = false;
    bool m_showing = false;
};

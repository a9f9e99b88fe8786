#pragma once

#include "Forms/controls/TableField.h"
#include "Platform/Messages.h"

/// A table over a vector, with the buttons that add, change, delete and move its items. Each list keeps its own
/// buttons and its own rule for where a new item goes.
template <class Item>
class CListEditor : public CTableField
{
public:
    using Describe = std::function<QStringList(const Item&)>;

    /// Where a new item goes.
    enum class Insert { AtEnd, AfterSelected };

    CListEditor(std::vector<Item>& items, const QStringList& titles, Describe describe)
        : CTableField(titles, m_selected, [this] { return Rows(); }), m_items(items), m_describe(std::move(describe))
    {}

    /// Adds what `make` gives, if anything, and selects it; disabled once there are `limit` items. After the
    /// selected item, a list without a selection takes it at its start.
    CListEditor& AddButton(const QString& text, std::function<std::optional<Item>()> make, size_t limit = SIZE_MAX,
                           Insert where = Insert::AtEnd)
    {
        const auto add = [this, make = std::move(make), where] {
            std::optional<Item> item = make();
            if (!item)
                return false;
            const int at = where == Insert::AtEnd ? Count() : Current() + 1;
            m_items.insert(m_items.begin() + at, std::move(*item));
            m_selected = at;
            return true;
        };
        Action(text, add, [this, limit] { return m_items.size() < limit; });
        return *this;
    }

    /// Inserts the items that `make` gives, such as those of a Batch Add, after the selected item or at the end
    /// without a selection, and selects the last of them. `make` is given the selected item, or null.
    CListEditor& InsertButton(const QString& text, std::function<std::vector<Item>(const Item* selected)> make)
    {
        const auto insert = [this, make = std::move(make)] {
            std::vector<Item> made = make(Selected());
            if (made.empty())
                return false;
            const int at = Selected() ? m_selected + 1 : Count();
            m_items.insert(m_items.begin() + at, std::make_move_iterator(made.begin()),
                           std::make_move_iterator(made.end()));
            m_selected = at + int(made.size()) - 1;
            return true;
        };
        Action(text, insert);
        return *this;
    }

    /// Also on a double click. `edit` returns whether it changed the item. With an `unselected` message the button
    /// says it when no item is selected, instead of being disabled.
    CListEditor& EditButton(const QString& text, std::function<bool(Item&)> edit, const Message& unselected = {})
    {
        const auto editRow = [this, edit = std::move(edit)](int row) { return edit(m_items[row]); };
        RowAction(text, editRow, unselected).OnDoubleClick(editRow);
        return *this;
    }

    /// Which item is selected once one is deleted.
    enum class AfterDelete { SelectNext, SelectNone };

    /// By default the item at the same place is selected next, or the last one.
    CListEditor& DeleteButton(const QString& text, AfterDelete then = AfterDelete::SelectNext)
    {
        RowAction(text, [this, then](int row) {
            m_items.erase(m_items.begin() + row);
            m_selected = then == AfterDelete::SelectNext ? std::min(row, Count() - 1) : -1;
            return true;
        });
        return *this;
    }

    /// Keeps at least `least` items: with a `refusal` Delete says it instead, without one Delete is disabled. With
    /// a refusal, an `unselected` message is said when no item is selected.
    CListEditor& DeleteButton(const QString& text, int least, const QString& refusal = {},
                              const Message& unselected = {})
    {
        return DeleteButton(text, least, Message{refusal, MessageKind::Error}, unselected);
    }
    CListEditor& DeleteButton(const QString& text, int least, const Message& refusal, const Message& unselected = {})
    {
        const auto erase = [this, least, refusal](int row) {
            if (Count() <= least) {
                ShowMessage(refusal);
                return false;
            }
            m_items.erase(m_items.begin() + row);
            m_selected = std::min(row, Count() - 1);
            return true;
        };
        if (refusal.text.isEmpty())
            Action(
                text, [this, erase] { return erase(Current()); },
                [this, least] { return Current() >= 0 && Count() > least; });
        else
            RowAction(text, erase, unselected);
        return *this;
    }

    CListEditor& MoveButtons(const QString& up, const QString& down)
    {
        Action(
            up, [this] { return Move(-1); }, [this] { return Current() > 0; });
        Action(
            down, [this] { return Move(1); }, [this] { return Current() >= 0 && Current() < Count() - 1; });
        return *this;
    }

    /// The selected item, or null.
    Item* Selected() const { return m_selected >= 0 && m_selected < Count() ? &m_items[m_selected] : nullptr; }
    using CTableField::Select;

private:
    int Count() const { return static_cast<int>(m_items.size()); }

    bool Move(int step)
    {
        std::swap(m_items[m_selected], m_items[m_selected + step]);
        m_selected += step;
        return true;
    }

    std::vector<QStringList> Rows() const
    {
        std::vector<QStringList> rows;
        for (const Item& item : m_items)
            rows.push_back(m_describe(item));
        return rows;
    }

    std::vector<Item>& m_items;
    Describe m_describe;
    int m_selected = 0;
};

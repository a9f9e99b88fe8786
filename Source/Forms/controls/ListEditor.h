#pragma once

#include "Forms/controls/TableField.h"

/// A table over a vector, with the buttons that add, change, delete and move its items.
template <class Item>
class CListEditor : public CTableField
{
public:
    using Describe = std::function<QStringList(const Item&)>;

    CListEditor(std::vector<Item>& items, const QStringList& titles, Describe describe)
        : CTableField(titles, m_selected, [this] { return Rows(); }), m_items(items), m_describe(std::move(describe))
    {}

    /// Appends what `make` gives, if anything; disabled once there are `limit` items.
    CListEditor& AddButton(const QString& text, std::function<std::optional<Item>()> make, size_t limit = SIZE_MAX)
    {
        const auto add = [this, make = std::move(make)] {
            std::optional<Item> item = make();
            if (!item)
                return false;
            m_items.push_back(std::move(*item));
            m_selected = Count() - 1;
            return true;
        };
        Action(text, add, [this, limit] { return m_items.size() < limit; });
        return *this;
    }

    /// Also on a double click. `edit` returns whether it changed the item.
    CListEditor& EditButton(const QString& text, std::function<bool(Item&)> edit)
    {
        const auto editRow = [this, edit = std::move(edit)](int row) { return edit(m_items[row]); };
        RowAction(text, editRow).OnDoubleClick(editRow);
        return *this;
    }

    CListEditor& DeleteButton(const QString& text)
    {
        RowAction(text, [this](int row) {
            m_items.erase(m_items.begin() + row);
            m_selected = std::min(row, Count() - 1);
            return true;
        });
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

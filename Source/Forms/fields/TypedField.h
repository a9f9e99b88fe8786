#pragma once

#include "Forms/Bound.h"
#include "Forms/Field.h"
#include "Forms/fields/Edits.h"

#include <QLineEdit>
#include <QScopedValueRollback>

#include <cstring>

/// A value that is typed as one line of text. While the text can't be read, the variable has the value that was
/// last shown from it; so has it when the text is that value's again, which keeps what the text rounds away.
template <class T>
class CTypedField : public CField
{
public:
    CTypedField(TypedControl control, CBound<T> value, Extent extent = Extent::Short)
        : CField(control.widget, extent), m_edit(*control.edit), m_value(std::move(value))
    {
        On(&m_edit, &QLineEdit::textChanged, [this] {
            if (m_showing)
                return;
            Store();
            Edited();
        });
    }

protected:
    virtual QString ToText(const T& value) const = 0;
    virtual std::optional<T> FromText(const QString& text) const = 0;

    QLineEdit& Edit() const { return m_edit; }
    bool IsReadable() const { return FromText(m_edit.text()).has_value(); }
    bool FollowsVariable() const { return m_seen && Same(*m_seen, m_value.Get()); }

    void Load(bool always) override
    {
        if (!always && FollowsVariable())
            return;
        m_seen = m_loaded = m_value.Get();
        Quietly([this] { m_edit.setText(ToText(m_loaded)); });
        m_loadedText = m_edit.text();
    }

    /// Writes the text's value into the variable.
    void Store()
    {
        m_value.Set(IsAsLoaded() ? m_loaded : FromText(m_edit.text()).value_or(m_loaded));
        m_seen = m_value.Get();
    }

    virtual bool IsAsLoaded() const { return m_edit.text() == m_loadedText; }

    /// Changes the control without that counting as an edit.
    void Quietly(const Hook& change)
    {
        const QScopedValueRollback showing(m_showing, true);
        change();
    }

private:
    static bool Same(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>)
            return std::memcmp(&a, &b, sizeof a) == 0;
        else
            return a == b;
    }

    QLineEdit& m_edit;
    CBound<T> m_value;
    T m_loaded{};
    QString m_loadedText;
    std::optional<T> m_seen;
    bool m_showing = false;
};

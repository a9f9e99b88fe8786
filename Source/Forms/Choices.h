#pragma once

#include <QStringList>

#include <concepts>
#include <functional>
#include <vector>

/// One entry of a combo box, list or radio group, and the value that it stands for.
struct Choice
{
    template <class V>
    requires(std::is_integral_v<V> || std::is_enum_v<V>) Choice(QString text, V value)
        : text(std::move(text)), value(static_cast<qint64>(value))
    {}

    bool operator==(const Choice&) const = default;

    QString text;
    qint64 value;
};

/// What can be chosen: texts, which stand for 0, 1, 2 ...; texts with values; or a function that gives either and is
/// asked again after every edit.
class CChoices
{
public:
    CChoices(std::initializer_list<QString> texts) : CChoices(QStringList(texts)) {}
    CChoices(std::initializer_list<Choice> choices) : m_fixed(choices) {}
    CChoices(std::vector<Choice> choices) : m_fixed(std::move(choices)) {}

    CChoices(const QStringList& texts)
    {
        for (const QString& text : texts)
            m_fixed.emplace_back(text, m_fixed.size());
    }

    template <std::invocable Source>
    CChoices(Source source) : m_source([source] { return CChoices(source()).Get(); })
    {}

    std::vector<Choice> Get() const { return m_source ? m_source() : m_fixed; }

private:
    std::vector<Choice> m_fixed;
    std::function<std::vector<Choice>()> m_source;
};

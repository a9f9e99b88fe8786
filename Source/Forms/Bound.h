#pragma once

#include <QString>

#include <algorithm>
#include <concepts>
#include <functional>
#include <limits>
#include <type_traits>

/// The place where a control keeps its value: a variable that outlives the form, or a pair of functions.
template <class T>
class CBound
{
    template <class V>
    static constexpr bool kFits = std::is_integral_v<T>         ? std::is_integral_v<V> || std::is_enum_v<V>
                                  : std::is_floating_point_v<T> ? std::is_floating_point_v<V>
                                                                : std::is_same_v<T, V>;

public:
    template <class V>
    requires(kFits<V> && !std::is_const_v<V>) CBound(V& variable)
        : m_get([&variable] { return static_cast<T>(variable); }),
          m_set([&variable](const T& value) { variable = static_cast<V>(value); })
    {
        if constexpr (std::is_arithmetic_v<V>)
            LimitTo<V>();
    }

    template <std::invocable Getter, std::invocable<std::invoke_result_t<Getter>> Setter>
    CBound(Getter get, Setter set)
    {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter>>;
        m_get = [get] { return static_cast<T>(get()); };
        m_set = [set](const T& value) { set(static_cast<V>(value)); };
        if constexpr (std::is_arithmetic_v<V>)
            LimitTo<V>();
    }

    /// For a value that the control only follows, such as the format of a number.
    template <std::invocable Getter>
    CBound(Getter get) : CBound(get, [](const auto&) {})
    {}

    T Get() const { return m_get(); }
    void Set(const T& value) const { m_set(value); }

    /// The range of the variable's own type.
    T Lowest() const { return m_lowest; }
    T Highest() const { return m_highest; }

private:
    template <class V>
    void LimitTo()
    {
        m_lowest = std::numeric_limits<V>::lowest();
        if constexpr (sizeof(V) < sizeof(T))
            m_highest = std::numeric_limits<V>::max();
    }

    std::function<T()> m_get;
    std::function<void(const T&)> m_set;
    T m_lowest = std::numeric_limits<T>::lowest();
    T m_highest = std::numeric_limits<T>::max();
};

/// Any integer, enumeration or bool.
using BoundInt = CBound<qint64>;
/// A float or a double.
using BoundReal = CBound<double>;
using BoundText = CBound<QString>;

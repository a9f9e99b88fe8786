#pragma once

#include "HmiExecute/core/UnitLink.h"

#include <concepts>

namespace kestrum {

/// A number in a parameter table that the part doesn't report.
constexpr struct NoParam
{
} kNoParam;

/// A 32-bit parameter that is reported as unsigned; a plain uint32_t is a colour.
struct DWordParam
{
    uint32_t value = 0;
};

/// Puts one entry of a parameter table into a value; false for kNoParam.
template <class T>
bool PutParam(CHmiDigital& value, const T& entry)
{
    if constexpr (std::is_same_v<T, NoParam>)
        return false;
    else if constexpr (std::is_same_v<T, bool>)
        value.SetBool(entry);
    else if constexpr (std::is_same_v<T, ColorRef>)
        value.SetColor(entry);
    else if constexpr (std::is_same_v<T, DWordParam>)
        value.SetDWord(entry.value);
    else if constexpr (std::is_same_v<T, float>)
        value.SetFloat(entry);
    else if constexpr (std::is_same_v<T, CHmiDigital>)
        value = entry;
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        value.SetLong(static_cast<int32_t>(entry));
    else if constexpr (requires { entry.stored; })
        return PutParam(value, entry.stored);
    else if constexpr (std::invocable<T>)
        return PutParam(value, entry());
    else
        value.SetText(entry);
    return true;
}

/// A part's parameter table: the entries are the parameters 0, 1, 2 and so on. An entry is an integer, a bool, a
/// ColorRef, a float, bytes, a value, a linked member (its stored value counts), or a function that makes one.
template <class... Entries>
bool AnswerParam(int number, CHmiDigital& value, const Entries&... entries)
{
    int index = 0;
    return ((index++ == number && PutParam(value, entries)) || ...);
}

} // namespace kestrum

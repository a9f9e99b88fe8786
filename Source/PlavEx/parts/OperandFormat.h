#pragma once

#include "Dll/PlavExLib/PropertyLink.h"

/// How the 32 bits of an operand are read. The second four repeat the first; old projects hold them.
enum class OperandFormat : int32_t {
    Dec = 0,
    Hex = 1,
    Float = 2,
    Unsigned = 3,
    None = 4,
    OldDec = 5,
    OldHex = 6,
    OldFloat = 7,
    OldUnsigned = 8,
};

/// One of Dec, Hex, Float, Unsigned and None.
constexpr OperandFormat BasicFormat(OperandFormat format)
{
    if (format >= OperandFormat::OldDec && format <= OperandFormat::OldUnsigned)
        return OperandFormat(int(format) - int(OperandFormat::OldDec));
    return format >= OperandFormat::Dec && format <= OperandFormat::Unsigned ? format : OperandFormat::None;
}

constexpr ValueType ValueTypeOf(OperandFormat format)
{
    switch (BasicFormat(format)) {
    case OperandFormat::Dec: return ValueType::Int;
    case OperandFormat::Hex:
    case OperandFormat::Unsigned: return ValueType::U32;
    case OperandFormat::Float: return ValueType::Float;
    default: return ValueType::None;
    }
}

constexpr bool IsFloatFormat(OperandFormat format)
{
    return BasicFormat(format) == OperandFormat::Float;
}

/// The number that an operand stands for.
constexpr double OperandNumber(uint32_t bits, OperandFormat format)
{
    if (IsFloatFormat(format))
        return FromBits<float>(bits);
    if (BasicFormat(format) == OperandFormat::Unsigned)
        return bits;
    return FromBits<int32_t>(bits);
}

/// The operand that `text` begins with; 0 if there is none.
uint32_t ParseOperand(QStringView text, OperandFormat format);

/// The number that an operand has in the preview; nothing if it is known only while the panel runs.
template <class Word>
std::optional<double> PreviewNumber(const Linked<Word>& operand, OperandFormat format)
{
    const std::optional<Word> word = operand.TryGet();
    return word ? std::optional(OperandNumber(ToBits(*word), format)) : std::nullopt;
}

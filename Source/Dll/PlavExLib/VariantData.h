#pragma once

#include <QString>

#include <bit>
#include <cstdint>
#include <type_traits>

/// How the value of a part's property is held, or why there is none.
enum class ValueType : int32_t {
    None = 0, ///< nothing was produced
    U8 = 1,
    U16 = 2,
    Text = 3,
    Color = 5,
    U32 = 6,
    Float = 9,
    Int = 10,
    I8 = 11,
    I16 = 12,
    NoMember = 14, ///< a published property without a member
    Coord = 15,
    Bit = 16,
    NoValue = 17, ///< known only while the panel runs
    Own = 18,     ///< a property that is never folded into a constant
};

/// Whether a result of this type carries a value that is known in the editor.
constexpr bool IsFixValue(ValueType type)
{
    return type != ValueType::None && type != ValueType::NoMember && type != ValueType::NoValue;
}

/// What a property can be kept in: a text, or a number or enumeration of at most 32 bits.
template <class T>
concept PropertyWord = (std::is_arithmetic_v<T> || std::is_enum_v<T>)&&sizeof(T) <= 4;

/// The 32 bits of a number; those of a float as they stand.
template <PropertyWord T>
constexpr uint32_t ToBits(T value)
{
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<uint32_t>(value);
    else
        return static_cast<uint32_t>(value);
}

template <PropertyWord T>
constexpr T FromBits(uint32_t bits)
{
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<float>(bits);
    else
        return static_cast<T>(bits);
}

/// The result of evaluating a property: its type and, for most types, a value. Numbers are taken out bit for bit, as
/// the panel does it; a float read as an integer keeps its pattern.
class CVariantData
{
public:
    CVariantData() = default;
    /// A number, cut to the width of `type`. A type that holds no number gives an empty result of that type.
    CVariantData(ValueType type, uint32_t bits);
    explicit CVariantData(QString text) : m_type(ValueType::Text), m_text(std::move(text)) {}

    static CVariantData Int(int32_t value) { return {ValueType::Int, ToBits(value)}; }
    static CVariantData Float(float value) { return {ValueType::Float, ToBits(value)}; }
    static CVariantData Bit(bool value) { return {ValueType::Bit, value}; }
    static CVariantData NoValue() { return {ValueType::NoValue, 0}; }

    ValueType GetType() const { return m_type; }
    bool IsEmpty() const { return m_type != ValueType::Text && GetLength() == 0; }
    /// The size of the number in bytes; 0 for a text and for no value.
    int GetLength() const;

    /// `under` with its low bytes replaced by those held. A text counts as the integer that it begins with.
    uint32_t GetBits(uint32_t under = 0) const;
    /// The value as decimal text; `fallback` if there is none.
    QString GetText(const QString& fallback = {}) const;

    bool operator==(const CVariantData&) const = default;

private:
    ValueType m_type = ValueType::None;
    uint32_t m_bits = 0;
    QString m_text;
};

/// Refers to the field that holds a property, and reads and writes it at its own width whatever the caller expects.
class CValueRef
{
public:
    /// Refers to nothing: reads as empty and ignores what is written.
    CValueRef() = default;
    explicit CValueRef(QString& text) : m_text(&text) {}
    template <PropertyWord T>
    explicit CValueRef(T& number)
        : m_number(&number), m_read([](const void* field) { return ToBits(*static_cast<const T*>(field)); }),
          m_write([](void* field, uint32_t bits) { *static_cast<T*>(field) = FromBits<T>(bits); })
    {}

    bool IsNumber() const { return m_number != nullptr; }
    /// The field itself, to tell which member a value came from; null for an empty value.
    const void* Field() const { return m_text ? static_cast<const void*>(m_text) : m_number; }

    /// The field's value, described as `type`.
    CVariantData Get(ValueType type) const;
    /// Does nothing for an empty value.
    void Set(const CVariantData& value) const;
    int32_t GetInt() const { return FromBits<int32_t>(Get(ValueType::Int).GetBits()); }
    void SetInt(int32_t value) const { Set(CVariantData::Int(value)); }

private:
    QString* m_text = nullptr;
    void* m_number = nullptr;
    uint32_t (*m_read)(const void*) = nullptr;
    void (*m_write)(void*, uint32_t) = nullptr;
};

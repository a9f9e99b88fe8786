#pragma once

#include "Dll/PlavExLib/PropertyLink.h"

/// One linkable property of a part.
struct Property
{
    QString name;
    PROPERTYTYPE kind = PROPERTYTYPE::Int;
    CValueRef value;
    EXPROPERTY* link = nullptr;
    /// How the field's value is reported.
    ValueType valueType = ValueType::Int;
    /// What a link must deliver. NoValue marks a property that has a value only while the panel runs.
    ValueType linkType = ValueType::Int;

    Property& Types(ValueType ofValue, ValueType ofLink)
    {
        valueType = ofValue;
        linkType = ofLink;
        return *this;
    }
    Property& Types(ValueType both) { return Types(both, both); }
    Property& Delivers(ValueType ofLink) { return Types(valueType, ofLink); }
};

/// The own properties of a part, in the order of their indexes. Links and panel records hold those indexes.
class CPropertyTable
{
public:
    CPropertyTable() { m_rows.reserve(kUsualCount); }

    /// Both types follow from the field: Coord, Color and Bit for a 32-bit field of the kinds Coord, Color and Bool,
    /// else by its C++ type. The row that is answered can state others.
    template <class T>
    Property& Add(QString name, PROPERTYTYPE kind, T& value, EXPROPERTY& link)
    {
        const ValueType type = TypeOf<T>(kind);
        return m_rows.emplace_back(Property{std::move(name), kind, CValueRef(value), &link, type, type});
    }
    template <class T>
    Property& Add(QString name, PROPERTYTYPE kind, Linked<T>& property)
    {
        return Add(std::move(name), kind, property.value, property.link);
    }
    /// A property that is only a link.
    Property& Add(QString name, PROPERTYTYPE kind, EXPROPERTY& link)
    {
        return m_rows.emplace_back(Property{std::move(name), kind, {}, &link});
    }

    int Count() const { return int(m_rows.size()); }
    /// Null for an index outside the table.
    const Property* Find(int index) const { return index >= 0 && index < Count() ? &m_rows[index] : nullptr; }
    Property& operator[](int index) { return m_rows.at(index); }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

private:
    static constexpr int kUsualCount = 10;

    template <class T>
    static constexpr ValueType TypeOf(PROPERTYTYPE kind)
    {
        if constexpr (std::is_same_v<T, QString>)
            return ValueType::Text;
        else if constexpr (std::is_enum_v<T>)
            return TypeOf<std::underlying_type_t<T>>(kind);
        else if constexpr (std::is_same_v<T, bool>)
            return ValueType::Bit;
        else if constexpr (std::is_same_v<T, float>)
            return ValueType::Float;
        else if constexpr (sizeof(T) == 1)
            return std::is_signed_v<T> ? ValueType::I8 : ValueType::U8;
        else if constexpr (sizeof(T) == 2)
            return std::is_signed_v<T> ? ValueType::I16 : ValueType::U16;
        else
            switch (kind) {
            case PROPERTYTYPE::Coord: return ValueType::Coord;
            case PROPERTYTYPE::Color: return ValueType::Color;
            case PROPERTYTYPE::Bool: return ValueType::Bit;
            default: return std::is_signed_v<T> ? ValueType::Int : ValueType::U32;
            }
    }

    std::vector<Property> m_rows;
};

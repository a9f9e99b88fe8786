/*
 * Carries property values between fields of different types by way of one 32-bit word. CValueRef
 * reads a field at its own width, CVariantData cuts the word to the wanted type, and Set converts
 * back to what the field holds. Texts take part through their decimal form.
 */
#include "Dll/PlavExLib/VariantData.h"

#include "Platform/NumberText.h"

namespace {

uint32_t MaskOfLength(int bytes)
{
    // Shifted in 64 bits because 4 bytes need a shift by 32, which is undefined for a 32-bit
    // value; 0 bytes give an empty mask.
    return static_cast<uint32_t>((uint64_t{1} << 8 * bytes) - 1);
}

} // namespace

CVariantData::CVariantData(ValueType type, uint32_t bits) : m_type(type)
{
    if (type == ValueType::Text)
        m_text = QString::number(FromBits<int32_t>(bits));
    else
        m_bits = bits & MaskOfLength(GetLength());
}

int CVariantData::GetLength() const
{
    switch (m_type) {
    case ValueType::U8:
    case ValueType::I8: return 1;
    case ValueType::U16:
    case ValueType::I16: return 2;
    case ValueType::Color:
    case ValueType::U32:
    case ValueType::Float:
    case ValueType::Int:
    case ValueType::Coord:
    case ValueType::Bit: return 4;
    default: return 0;
    }
}

uint32_t CVariantData::GetBits(uint32_t under) const
{
    if (m_type == ValueType::Text)
        return static_cast<uint32_t>(LeadingInteger(m_text));
    // A U8 of 0x34 over 0x1200 gives 0x1234. A type without a number has the mask 0 and returns
    // `under` unchanged.
    return (under & ~MaskOfLength(GetLength())) | m_bits;
}

QString CVariantData::GetText(const QString& fallback) const
{
    switch (m_type) {
    case ValueType::Text: return m_text;
    // An I8 of -1 is held as 0xFF, without its sign extension, so the narrow cast is what restores
    // the sign.
    case ValueType::I8: return QString::number(FromBits<int8_t>(m_bits));
    case ValueType::I16: return QString::number(FromBits<int16_t>(m_bits));
    case ValueType::Int:
    case ValueType::Coord:
    case ValueType::Bit: return QString::number(FromBits<int32_t>(m_bits));
    case ValueType::Float: return QString::number(FromBits<float>(m_bits), 'f');
    default: return IsEmpty() ? fallback : QString::number(m_bits);
    }
}

CVariantData CValueRef::Get(ValueType type) const
{
    // Read at the field's width, then cut to `type`: an int field of 300 asked for as U8 gives 44.
    if (m_number)
        return {type, m_read(m_number)};
    if (!m_text)
        return CVariantData::NoValue();
    const CVariantData text(*m_text);
    return type == ValueType::Text ? text : CVariantData(type, text.GetBits());
}

void CValueRef::Set(const CVariantData& value) const
{
    if (value.IsEmpty())
        return;
    if (m_number)
        m_write(m_number, value.GetBits());
    else if (m_text)
        *m_text = value.GetText();
}

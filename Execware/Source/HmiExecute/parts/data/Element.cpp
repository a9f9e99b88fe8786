/*
 * Moves single values between CHmiDigital and the bytes of an array or structure: the element's
 * type picks the conversion, its offset and size the bytes. A bool takes the same one-byte path as
 * a byte until AsParam makes it a truth value.
 */
#include "HmiExecute/parts/data/Element.h"

#include "HmiExecute/core/RecordReader.h"

#include <QtEndian>

namespace kestrum {

ElementType ReadElementType(CRecordReader& in)
{
    const auto type = in.Code<ElementType>();
    // The switches below treat a type that they don't name as one byte, so a code out of range has
    // to stop here.
    if (type < ElementType::Bool || type > ElementType::Text)
        ThrowDamaged();
    return type;
}

size_t ElementSize(ElementType type, size_t textLength)
{
    switch (type) {
    case ElementType::Word: return sizeof(uint16_t);
    case ElementType::DWord: return sizeof(uint32_t);
    case ElementType::Text: return textLength;
    default: return sizeof(uint8_t);
    }
}

void CopyBytes(std::span<const uint8_t> source, std::span<uint8_t> target)
{
    // A text of 3 bytes in a place of 8 leaves the last 5 as they were: no padding or closing zero
    // is written.
    std::copy_n(source.begin(), std::min(source.size(), target.size()), target.begin());
}

void Element::Store(std::span<uint8_t> memory, const CHmiDigital& value) const
{
    const std::span<uint8_t> place = In(memory);
    switch (type) {
    // The low byte goes first whatever the host's order: 0x1234 lies as 34 12.
    case ElementType::Word: qToLittleEndian(value.GetWord(), place.data()); break;
    case ElementType::DWord: qToLittleEndian(value.GetLong(), place.data()); break;
    case ElementType::Text: CopyBytes(value.GetData(), place); break;
    default: place[0] = value.GetByte();
    }
}

CHmiDigital Element::AsResult(std::span<const uint8_t> memory) const
{
    const std::span<const uint8_t> place = memory.subspan(offset, size);
    CHmiDigital value;
    switch (type) {
    case ElementType::Word: value.SetWord(qFromLittleEndian<uint16_t>(place.data())); break;
    case ElementType::DWord: value.SetDWord(qFromLittleEndian<uint32_t>(place.data())); break;
    case ElementType::Text: value.SetBuffer(place); break;
    default: value.SetByte(place[0]);
    }
    return value;
}

CHmiDigital Element::AsParam(std::span<const uint8_t> memory) const
{
    CHmiDigital value = AsResult(memory);
    if (type == ElementType::Bool)
        value.SetBool(value.GetBool());
    return value;
}

} // namespace kestrum

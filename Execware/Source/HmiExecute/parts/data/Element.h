#pragma once

#include "DriverApi/HmiDigital.h"

namespace kestrum {

class CRecordReader;

enum class ElementType : uint8_t { Bool = 1, Byte, Word, DWord, Text };

/// Throws CLoadError for a code that is no type.
ElementType ReadElementType(CRecordReader& in);

size_t ElementSize(ElementType type, size_t textLength);

/// Copies as many bytes as both have, and leaves the rest of the target alone.
void CopyBytes(std::span<const uint8_t> source, std::span<uint8_t> target);

/// The place of one value in the bytes of an array or a structure.
struct Element
{
    ElementType type = ElementType::Byte;
    size_t offset = 0;
    size_t size = 0;

    std::span<uint8_t> In(std::span<uint8_t> memory) const { return memory.subspan(offset, size); }

    void Store(std::span<uint8_t> memory, const CHmiDigital& value) const;

    // A bool is a byte as a result, and a truth value as a parameter.
    CHmiDigital AsResult(std::span<const uint8_t> memory) const;
    CHmiDigital AsParam(std::span<const uint8_t> memory) const;
};

} // namespace kestrum

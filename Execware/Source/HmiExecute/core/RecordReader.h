#pragma once

#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/UnitLink.h"

namespace kestrum {

class CHmiEnvir;
class CTreeLoader;

/// Reads the fields of one part's record. A linkable value comes with its link, which the record holds only when the
/// part is dynamic. Going past the end of the data throws CLoadError.
class CRecordReader
{
    using Kind = ReadField::Kind;

    /// Does a read, and says in the trace, when there is one, what its bytes were.
    template <class Read>
    auto Noted(Kind kind, Read read)
    {
        const size_t begin = m_bytes.Position();
        auto value = read();
        if (m_bytes.Trace()) {
            if constexpr (std::is_arithmetic_v<decltype(value)> || std::is_enum_v<decltype(value)>)
                Note(kind, begin, static_cast<int64_t>(value));
            else if constexpr (requires { value.size(); })
                Note(kind, begin, static_cast<int64_t>(value.size()));
            else
                Note(kind, begin, 0);
        }
        return value;
    }
    void Note(Kind kind, size_t begin, int64_t value);

public:
    CRecordReader(CTreeLoader& tree, CByteReader& bytes, bool hasLinks)
        : m_tree(tree), m_bytes(bytes), m_hasLinks(hasLinks)
    {}

    // Values with their links.
    LinkedInt U8()
    {
        return {Noted(Kind::Number, [this] { return m_bytes.U8(); }), Link()};
    }
    LinkedInt U16()
    {
        return {Noted(Kind::Number, [this] { return m_bytes.U16(); }), Link()};
    }
    LinkedInt I32()
    {
        return {Noted(Kind::Number, [this] { return m_bytes.I32(); }), Link()};
    }
    LinkedFlag Flag() { return {RawFlag(), Link()}; }
    LinkedInt Coordinate() { return {RawCoordinate(), Link()}; }
    LinkedColor Color() { return {RawColor(), Link()}; }

    // Values that can't be linked. Bytes and texts stay valid as long as the part lives.
    CByteReader& Raw() { return m_bytes; }
    bool RawFlag()
    {
        return Noted(Kind::Flag, [this] { return m_bytes.U8() != 0; });
    }
    int RawCoordinate();
    ColorRef RawColor();

    template <class Enum>
    Enum Code()
    {
        return Noted(Kind::Code, [this] { return static_cast<Enum>(m_bytes.U8()); });
    }

    /// A 32-bit length and that many bytes.
    std::span<const uint8_t> Blob()
    {
        return Noted(Kind::Blob, [this] { return m_bytes.Bytes(m_bytes.U32()); });
    }

    /// An 8-bit length and that many bytes, of which those before the first zero count.
    QByteArrayView ShortText();

    /// A link without a value before it.
    CUnitLink Link() { return m_hasLinks ? AlwaysLink() : CUnitLink(); }

    /// A link that static parts have too.
    CUnitLink AlwaysLink();

    /// The fonts, pictures, registers and ports are there while parts load.
    CHmiEnvir& Envir() const;

private:
    CTreeLoader& m_tree;
    CByteReader& m_bytes;
    const bool m_hasLinks;
};

/// The bytes before the first zero.
QByteArrayView UpToZero(QByteArrayView bytes);

} // namespace kestrum

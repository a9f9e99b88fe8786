#pragma once

#include <QByteArrayView>
#include <QVarLengthArray>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace kestrum {

/// The typed value that links, parameters and drivers carry: a number of up to 32 bits or a run of bytes.
/// It is an ordinary copyable value; short buffers need no allocation.
class CHmiDigital
{
public:
    enum class Type : uint8_t { Empty, Char, Byte, Short, Word, Long, DWord, Bool, Color, Float, Buffer };

    Type GetType() const { return m_type; }
    bool IsEmpty() const { return m_type == Type::Empty; }

    bool GetBool() const
    {
        if (m_type == Type::Buffer)
            return m_buffer[0] != 0;
        return m_type == Type::Float ? GetFloat() != 0 : m_bits != 0;
    }

    /// Every 8- and 16-bit type is sign-extended, a float is truncated, and a buffer of 1, 2 or at least 4 bytes is
    /// read in that width.
    int32_t GetInt() const
    {
        if (m_type == Type::Float)
            return Truncated(std::bit_cast<float>(m_bits));
        switch (GetSize()) {
        case 1: return static_cast<int8_t>(m_bits);
        case 2: return static_cast<int16_t>(m_bits);
        case 3: return 0;
        default: return static_cast<int32_t>(m_bits);
        }
    }

    /// As GetInt, but an unsigned word is zero-extended.
    int32_t GetLong() const { return m_type == Type::Word ? static_cast<int32_t>(m_bits) : GetInt(); }

    /// The value of an unsigned word, an unsigned double word or a colour; 0 for the other types.
    uint32_t GetUnsigned() const
    {
        return m_type == Type::Word || m_type == Type::DWord || m_type == Type::Color ? m_bits : 0;
    }

    /// An unsigned double word is taken as the bits of a float, since that is how a register holds one.
    float GetFloat() const
    {
        if (m_type == Type::Float || m_type == Type::DWord)
            return std::bit_cast<float>(m_bits);
        return static_cast<float>(m_type == Type::Byte ? GetByte() : GetLong());
    }

    uint16_t GetWord() const { return m_type == Type::Byte ? GetByte() : static_cast<uint16_t>(GetLong()); }
    int16_t GetShort() const { return static_cast<int16_t>(GetInt()); }
    uint8_t GetByte() const { return static_cast<uint8_t>(GetInt()); }
    int8_t GetChar() const { return static_cast<int8_t>(GetInt()); }

    /// The value's bytes, lowest first. They last until the value changes.
    std::span<const uint8_t> GetData() const
    {
        const auto* bytes = m_type == Type::Buffer ? m_buffer.data() : reinterpret_cast<const uint8_t*>(&m_bits);
        return {bytes, static_cast<size_t>(GetSize())};
    }

    /// GetData for bytes that are text.
    QByteArrayView GetText() const { return {GetData().data(), GetSize()}; }

    int GetSize() const
    {
        switch (m_type) {
        case Type::Empty: return 0;
        case Type::Char:
        case Type::Byte:
        case Type::Bool: return 1;
        case Type::Short:
        case Type::Word: return 2;
        case Type::Buffer: return static_cast<int>(m_buffer.size());
        default: return 4;
        }
    }

    void Clear() { Set(Type::Empty, 0); }
    void SetChar(int8_t value) { Set(Type::Char, static_cast<uint8_t>(value)); }
    void SetByte(uint8_t value) { Set(Type::Byte, value); }
    void SetShort(int16_t value) { Set(Type::Short, static_cast<uint16_t>(value)); }
    void SetWord(uint16_t value) { Set(Type::Word, value); }
    void SetLong(int32_t value) { Set(Type::Long, static_cast<uint32_t>(value)); }
    void SetDWord(uint32_t value) { Set(Type::DWord, value); }
    void SetBool(bool value) { Set(Type::Bool, value); }
    void SetColor(uint32_t value) { Set(Type::Color, value); }
    void SetFloat(float value) { Set(Type::Float, std::bit_cast<uint32_t>(value)); }

    /// Copies the bytes, which mustn't be the value's own. No bytes give an empty value.
    void SetBuffer(std::span<const uint8_t> bytes)
    {
        Set(bytes.empty() ? Type::Empty : Type::Buffer, 0);
        if (bytes.empty())
            return;
        m_buffer.clear();
        m_buffer.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        std::memcpy(&m_bits, bytes.data(), std::min(bytes.size(), sizeof m_bits));
    }

    void SetText(QByteArrayView text)
    {
        SetBuffer({reinterpret_cast<const uint8_t*>(text.data()), static_cast<size_t>(text.size())});
    }

private:
    static_assert(std::endian::native == std::endian::little, "values are handed out as they lie in memory");

    static int32_t Truncated(float value)
    {
        using Limits = std::numeric_limits<int32_t>;
        if (value >= -static_cast<float>(Limits::min()))
            return Limits::max();
        if (value >= static_cast<float>(Limits::min()))
            return static_cast<int32_t>(value);
        return value < 0 ? Limits::min() : 0;
    }

    void Set(Type type, uint32_t bits)
    {
        m_type = type;
        m_bits = bits;
    }

    Type m_type = Type::Empty;
    uint32_t m_bits = 0; ///< Of a buffer, its first four bytes.
    QVarLengthArray<uint8_t, 64> m_buffer;
};

} // namespace kestrum

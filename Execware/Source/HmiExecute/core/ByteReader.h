#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace kestrum {

/// The project data can't be run; the text says why, for the operator and the log.
class CLoadError : public std::runtime_error
{
public:
    explicit CLoadError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
    QString Reason() const { return QString::fromUtf8(what()); }
};

/// One value that was read from a part's record, and where it lay. Tests compare them with what the editor wrote.
struct ReadField
{
    enum class Kind : uint8_t { Raw, Number, Flag, Code, Coordinate, Color, Link, Text, Blob, Bytes };

    size_t begin = 0;
    size_t end = 0;
    Kind kind = Kind::Raw;
    int64_t value = 0; ///< A number as it was read, a colour as a ColorRef, a text's or a blob's length.
};
using ReadFields = std::vector<ReadField>;

/// Throws the CLoadError for data that make no sense.
[[noreturn]] void ThrowDamaged();

/// Reads little-endian values from bytes that it doesn't own. Going past their end throws CLoadError.
class CByteReader
{
public:
    explicit CByteReader(QByteArrayView bytes) : m_bytes(bytes) {}

    uint8_t U8() { return Read<uint8_t>(); }
    uint16_t U16() { return Read<uint16_t>(); }
    uint32_t U32() { return Read<uint32_t>(); }
    int32_t I32() { return Read<int32_t>(); }

    /// The next bytes, not copied.
    std::span<const uint8_t> Bytes(size_t count) { return Take(count, ReadField::Kind::Bytes); }
    QByteArrayView Text(size_t count);
    void Skip(size_t count) { Bytes(count); }

    size_t Position() const { return m_position; }
    size_t Remaining() const { return static_cast<size_t>(m_bytes.size()) - m_position; }
    void Seek(size_t position);

    /// A second reader on the same bytes, for following an offset.
    CByteReader At(size_t position) const;

    /// Notes every read from now on, as raw bytes; a CRecordReader says what they meant. Null stops it.
    void TraceInto(ReadFields* fields) { m_trace = fields; }
    ReadFields* Trace() const { return m_trace; }

private:
    template <class T>
    T Read()
    {
        T value;
        memcpy(&value, Take(sizeof value, ReadField::Kind::Raw).data(), sizeof value);
        return value;
    }

    // Every field of every part comes through here while a project loads.
    std::span<const uint8_t> Take(size_t count, ReadField::Kind kind)
    {
        if (count > Remaining())
            ThrowDamaged();
        const auto* first = reinterpret_cast<const uint8_t*>(m_bytes.data()) + m_position;
        if (m_trace) [[unlikely]]
            Note(first, count, kind);
        m_position += count;
        return {first, count};
    }
    void Note(const uint8_t* first, size_t count, ReadField::Kind kind);

    QByteArrayView m_bytes;
    size_t m_position = 0;
    ReadFields* m_trace = nullptr;
};

} // namespace kestrum

/*
 * A position is moved through the bytes of the project data, and one beyond their end throws a
 * load error.
 */
#include "HmiExecute/core/ByteReader.h"

#include <QCoreApplication>

namespace kestrum {

void ThrowDamaged()
{
    throw CLoadError(QCoreApplication::translate("Kestrum", "The project data are damaged."));
}

void CByteReader::Note(const uint8_t* first, size_t count, ReadField::Kind kind)
{
    int64_t value = 0;
    // The lowest byte comes first and at most four count: 0x34, 0x12 gives 0x1234.
    for (size_t byte = 0; byte < count && byte < sizeof(uint32_t); ++byte)
        value |= int64_t{first[byte]} << (8 * byte);
    m_trace->push_back({m_position, m_position + count, kind, value});
}

QByteArrayView CByteReader::Text(size_t count)
{
    return {Bytes(count).data(), static_cast<qsizetype>(count)};
}

void CByteReader::Seek(size_t position)
{
    // The position just behind the last byte is allowed.
    if (position > static_cast<size_t>(m_bytes.size()))
        ThrowDamaged();
    m_position = position;
}

CByteReader CByteReader::At(size_t position) const
{
    CByteReader other(m_bytes);
    other.Seek(position);
    return other;
}

} // namespace kestrum

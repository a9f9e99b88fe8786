#include "HmiExecute/core/ByteReader.h"

#include <QCoreApplication>

namespace kestrum {

void ThrowDamaged()
{
    throw CLoadError(QCoreApplication::translate("Kestrum", "The project data are damaged."));
}

std::span<const uint8_t> CByteReader::Take(size_t count, ReadField::Kind kind)
{
    if (count > Remaining())
        ThrowDamaged();
    const auto* first = reinterpret_cast<const uint8_t*>(m_bytes.data()) + m_position;
    if (m_trace) {
        int64_t value = 0;
        for (size_t byte = 0; byte < count && byte < sizeof(uint32_t); ++byte)
            value |= int64_t{first[byte]} << (8 * byte);
        m_trace->push_back({m_position, m_position + count, kind, value});
    }
    m_position += count;
    return {first, count};
}

QByteArrayView CByteReader::Text(size_t count)
{
    return {Bytes(count).data(), static_cast<qsizetype>(count)};
}

void CByteReader::Seek(size_t position)
{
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

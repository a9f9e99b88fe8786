/*
 * Keeps finished pieces of an image as separate byte blocks, addressed by index, and copies them
 * into an archive on request. The blocks carry no marks of their own in the output.
 */
#include "PlavEx/transfer/DownData.h"

#include "Dll/PlavExLib/TArchive.h"

#include <algorithm>
#include <cstring>

void CDownData::AddArchive(const CTArchive& source)
{
    m_blocks.push_back(source.GetBufferBytes());
}

void CDownData::AddCounted(QByteArrayView bytes)
{
    const auto count = int32_t(bytes.size());
    // Three bytes make a block of seven: four for the count, in the host's byte order, then the
    // three.
    QByteArray& block = m_blocks.emplace_back(qsizetype(sizeof count) + bytes.size(), Qt::Uninitialized);
    std::memcpy(block.data(), &count, sizeof count);
    std::copy(bytes.begin(), bytes.end(), block.begin() + qsizetype(sizeof count));
}

void CDownData::SetAtArchive(const CTArchive& source, int index)
{
    if (index < 0 || source.GetBufferLength() == 0)
        return;
    // The maximum keeps later blocks: of five, index 2 leaves five, while index 7 makes eight.
    m_blocks.resize(size_t(std::max(GetCount(), index + 1)));
    m_blocks[size_t(index)] = source.GetBufferBytes();
}

void CDownData::WriteAll(CTArchive& ar) const
{
    for (const QByteArray& block : m_blocks)
        ar.Write(block);
}

void CDownData::WriteAt(CTArchive& ar, int index) const
{
    if (index >= 0 && index < GetCount())
        ar.Write(m_blocks[size_t(index)]);
}

void CDownData::Serialize(CTArchive& ar)
{
    ar.Items(m_blocks, [&](QByteArray& block) { ar.Bytes(block, ar.Count(size_t(block.size()))); });
}

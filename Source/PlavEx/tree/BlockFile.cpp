#include "PlavEx/tree/BlockFile.h"

#include "Dll/PlavExLib/ArchiveException.h"

#include <QSet>
#include <QtEndian>

#include <algorithm>

void CBlockFile::WriteHeader(QByteArrayView header)
{
    std::copy_n(header.data(), std::min(header.size(), kHeaderBytes), m_bytes.data());
}

qsizetype CBlockFile::LinkOffsetOf(uint32_t block)
{
    const uint32_t slot = block % kGroupSlots;
    return OffsetOf(block - slot) + slot * qsizetype(sizeof(uint32_t));
}

bool CBlockFile::HasBlock(uint32_t block) const
{
    return IsValidBlockIndex(block) && !IsLinkTable(block) && OffsetOf(block) + kBlockBytes <= m_bytes.size();
}

uint32_t CBlockFile::LinkOf(uint32_t block) const
{
    return HasBlock(block) ? qFromLittleEndian<uint32_t>(m_bytes.constData() + LinkOffsetOf(block)) : kFree;
}

void CBlockFile::SetLink(uint32_t block, uint32_t link)
{
    qToLittleEndian(link, m_bytes.data() + LinkOffsetOf(block));
}

void CBlockFile::GrowTo(uint32_t block)
{
    while (!HasBlock(block)) {
        const auto group = uint32_t(std::max<qsizetype>(m_bytes.size() - kHeaderBytes, 0) / kGroupBytes);
        const uint32_t table = group * kGroupSlots;
        m_bytes.append(OffsetOf(table + kGroupSlots) - m_bytes.size(), '\0');
        for (uint32_t slot = 1; slot < kGroupSlots; ++slot)
            SetLink(table + slot, kFree);
    }
}

uint32_t CBlockFile::FindFreeBlock(uint32_t start)
{
    if (!IsValidBlockIndex(start))
        throw CArchiveException(CArchiveException::Cause::None, QStringLiteral("File Start Address Error!"));

    const bool fromLowest = start >= kFirstNodeBlock && start <= m_searchFrom;
    uint32_t block = fromLowest ? m_searchFrom : start;
    while (IsLinkTable(block) || LinkOf(block) != kFree)
        ++block;
    if (fromLowest)
        m_searchFrom = block;
    return block;
}

void CBlockFile::WriteChain(uint32_t start, QByteArrayView data)
{
    if (data.isEmpty())
        return;

    FreeChain(start);
    for (uint32_t block = start;;) {
        if (!IsValidBlockIndex(block) || IsLinkTable(block))
            throw CArchiveException(CArchiveException::Cause::None, QStringLiteral("Search Block Index error!"));
        GrowTo(block);
        const qsizetype size = std::min(data.size(), kBlockBytes);
        std::copy_n(data.data(), size, m_bytes.data() + OffsetOf(block));
        data = data.sliced(size);

        const uint32_t next = data.isEmpty() ? kLastInChain : FindFreeBlock(block + 1);
        SetLink(block, next);
        if (data.isEmpty())
            return;
        block = next;
    }
}

void CBlockFile::FreeChain(uint32_t start)
{
    for (uint32_t block = start, next; (next = LinkOf(block)) != kFree; block = next) {
        SetLink(block, kFree);
        std::fill_n(m_bytes.data() + OffsetOf(block), kBlockBytes, '\0');
        m_searchFrom = std::clamp(block, kFirstNodeBlock, m_searchFrom);
    }
}

QByteArray CBlockFile::ReadChain(uint32_t start, qint64 length) const
{
    QByteArray data;
    QSet<uint32_t> passed;
    for (uint32_t block = start; data.size() < length && HasBlock(block) && !passed.contains(block);
         block = LinkOf(block)) {
        data.append(m_bytes.constData() + OffsetOf(block), std::min<qint64>(length - data.size(), kBlockBytes));
        if (data.size() < length)
            passed.insert(block);
    }
    return data;
}

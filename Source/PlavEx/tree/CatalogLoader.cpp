/*
 * Reads the chains that catalog cells name and checks them by length, by a byte budget that all
 * reads share and, from version 102 on, by checksum. Failures are counted, and the reason for the
 * first one is kept.
 */
#include "PlavEx/tree/CatalogLoader.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/tree/BlockFile.h"
#include "PlavEx/tree/CatalogCell.h"

CCatalogLoader::CCatalogLoader(const CBlockFile& file, uint32_t version)
    : m_file(file), m_version(version), m_bytesLeft(file.GetBytes().size())
{}

std::optional<QByteArray> CCatalogLoader::ReadNodeData(const CCatalogCell& cell)
{
    // An empty record takes nothing from the budget, and its address is never looked at.
    if (cell.fileLength == 0)
        return QByteArray();

    if (cell.fileLength <= m_bytesLeft) {
        QByteArray data = m_file.ReadChain(cell.fileAddress, cell.fileLength);
        m_bytesLeft -= data.size();
        const bool hasChecksum = m_version >= CCatalogCell::kFirstVersionWithChecksum;
        if (data.size() == cell.fileLength && (!hasChecksum || CTArchive::CheckSumOf(data) == cell.checksum))
            return data;
    }
    NoteFailure(GetValidationError());
    return std::nullopt;
}

void CCatalogLoader::NoteFailure(const QString& reason)
{
    if (m_failureCount++ == 0)
        m_firstFailure = reason;
}

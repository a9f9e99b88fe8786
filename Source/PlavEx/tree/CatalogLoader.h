#pragma once

#include "Dll/PlavExLib/SerialContext.h"

#include <QCoreApplication>

#include <optional>

class CBlockFile;
struct CCatalogCell;

/// Hands the nodes of a project their data from its file, and keeps count of those that could not be loaded.
class CCatalogLoader
{
    Q_DECLARE_TR_FUNCTIONS(CCatalogLoader)

public:
    CCatalogLoader(const CBlockFile& file, uint32_t version);

    SerialContext GetContext() const { return kProjectLoadContext.OfVersion(m_version); }
    /// The chain that the cell names; none, and a failure noted, when it is short or its checksum is wrong.
    std::optional<QByteArray> ReadNodeData(const CCatalogCell& cell);

    void NoteFailure(const QString& reason);
    int GetFailureCount() const { return m_failureCount; }
    const QString& GetFirstFailure() const { return m_firstFailure; }

    static QString GetValidationError() { return tr("Data validation error, please check the file is damaged!"); }

private:
    const CBlockFile& m_file;
    uint32_t m_version;
    /// Chains don't share blocks, so a catalog that asks for more than the file holds is damaged.
    qint64 m_bytesLeft;
    int m_failureCount = 0;
    QString m_firstFailure;
};

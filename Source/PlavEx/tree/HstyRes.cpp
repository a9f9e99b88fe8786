/*
 * Keeps a resource's catalog data as raw bytes until EnsureLoaded() parses them with the version
 * they were read under.
 */
#include "PlavEx/tree/HstyRes.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Messages.h"
#include "PlavEx/tree/CatalogLoader.h"

void CHstyRes::MarkReferencesUsed()
{
    CTArchive discarded(kProjectSaveContext);
    // Serialized for its effect on the references; the bytes are dropped.
    Serialize(discarded);
}

size_t CHstyRes::SameHash() const
{
    return qHash(GetStoredForm());
}

bool CHstyRes::LoadFromCatalog(CCatalogLoader& loader, const CCatalogCell& cell)
{
    SetCatalogCell(cell);
    std::optional<QByteArray> data = loader.ReadNodeData(cell);
    if (!data)
        return false;
    m_unparsed = std::move(*data);
    m_unparsedVersion = loader.GetContext().version;
    MarkSaved();
    return true;
}

void CHstyRes::EnsureLoaded()
{
    if (m_unparsed.isEmpty())
        return;
    try {
        // Emptying m_unparsed first makes a nested call return at once and keeps damaged data from
        // being parsed again.
        CTArchive in(std::exchange(m_unparsed, {}), kReloadContext.OfVersion(m_unparsedVersion));
        Serialize(in);
    } catch (const CArchiveException& error) {
        ShowError(error.GetErrorMessage(GetTypeName()));
    }
}

#pragma once

#include "PlavEx/tree/Hsty.h"

/// Something that parts share through CResRef: a picture, a font, a device. It has no history, and its data in the
/// project file is parsed only when it is first asked for.
class CHstyRes : public CHstyLeaf
{
public:
    using CHstyLeaf::CHstyLeaf;

    /// Marks the resources that this one refers to as used.
    virtual void MarkReferencesUsed();
    /// Equal for two resources that are the same (IsSameAs), so that a list compares a new one only with those whose
    /// hash it shares. Of the stored form, which the base compares.
    virtual size_t SameHash() const;

    void RecordState() override {}
    bool LoadFromCatalog(CCatalogLoader& loader, const CCatalogCell& cell) override;
    void EnsureLoaded() override;

private:
    // The bytes themselves rather than their address, which a later save would make stale.
    QByteArray m_unparsed;
    uint32_t m_unparsedVersion = kSchemaVersion;
};

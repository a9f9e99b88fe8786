/*
 * Ties a reference to its resource through a count object from the project's registry, which equal
 * references share; the resource itself is looked up only in Resolve.
 */
#include "PlavEx/tree/ResRef.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/tree/HstyRoot.h"
#include "PlavEx/tree/RefCount.h"
#include "PlavEx/tree/ResList.h"

// A type or index out of range leaves the count empty, but the owner is kept for a later load.
CResRef::CResRef(CHstyRoot* owner, ResourceType type, int index) : m_owner(owner)
{
    if (owner && int(type) >= 0 && int(type) < kFixedChildCount && index >= 0)
        m_count = CRefCount::Register(*owner, type, index);
}

bool CResRef::IsValid() const
{
    return m_count && m_count->GetOwner();
}

ResourceType CResRef::GetType() const
{
    return m_count ? m_count->GetType() : ResourceType::None;
}

int CResRef::GetIndex() const
{
    return m_count ? m_count->GetIndex() : CHstyList::kNoIndex;
}

CHstyRes* CResRef::Resolve() const
{
    // The count forgets a project that is gone, m_owner doesn't, so validity is checked before
    // m_owner is used.
    const CResList* list = IsValid() ? m_owner->GetResList(GetType()) : nullptr;
    return list ? list->GetResourceAt(GetIndex()) : nullptr;
}

void CResRef::Serialize(CTArchive& ar)
{
    bool invalid = IsInvalid();
    ResourceType type = GetType();
    int32_t index = GetIndex();
    // The flag comes first, as 32 bits; type and index follow only for a valid reference.
    ar.As<int32_t>(invalid);
    if (!invalid)
        ar.Fields(type, index);

    if (ar.IsLoading()) {
        *this = invalid ? CResRef(m_owner) : CResRef(m_owner, type, index);
    } else if (!invalid && ar.Has(SerialFlags::MarkUsed)) {
        if (CResList* list = m_owner->GetResList(type))
            list->MarkUsed(index);
    }
}

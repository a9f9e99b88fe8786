#include "PlavEx/tree/RefCount.h"

#include "PlavEx/tree/HstyRoot.h"
#include "PlavEx/tree/ResList.h"

std::shared_ptr<CRefCount> CRefCount::Register(CHstyRoot& owner, ResourceType type, int index)
{
    CRefCount*& entry = owner.m_refCounts[{type, index}];
    if (entry)
        return entry->shared_from_this();
    auto count = std::make_shared<CRefCount>(owner, type, index);
    entry = count.get();
    return count;
}

CRefCount::~CRefCount()
{
    if (!m_owner)
        return;
    m_owner->m_refCounts.erase({m_type, m_index});
    CResList* list = m_owner->GetResList(m_type);
    if (!list)
        return;

    // Views and download maps refer to pictures, but only once they are loaded: one of them may still need this one.
    if (m_type != ResourceType::Devices && m_type != ResourceType::Fonts && m_type != ResourceType::DownMaps) {
        for (const ResourceType referring : {ResourceType::ViewMaps, ResourceType::DownMaps}) {
            if (CResList* others = m_owner->GetResList(referring))
                others->LoadAll();
        }
    }
    if (!m_owner->m_refCounts.contains({m_type, m_index}))
        list->ReleaseResourceAt(m_index);
}

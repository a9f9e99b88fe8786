#include "PlavEx/tree/ResList.h"

#include "PlavEx/tree/UndoManager.h"

int CResList::AddResource(CHstyPtr<CHstyRes> resource)
{
    if (!resource)
        return kNoIndex;

    int firstEmpty = kNoIndex;
    for (int i = 0; i < GetChildCount(); ++i) {
        const CHsty* held = GetChildAt(i);
        if (held && held->IsSameAs(*resource))
            return i;
        if (!held && firstEmpty == kNoIndex)
            firstEmpty = i;
    }
    if (firstEmpty == kNoIndex)
        return AddChild(resource);
    SetChildAt(firstEmpty, resource);
    return firstEmpty;
}

void CResList::LoadAll()
{
    for (int i = 0; i < GetChildCount(); ++i)
        GetChildAt(i);
}

void CResList::MarkUsed(int index)
{
    if (m_used.size() < Entries().size())
        m_used.resize(Entries().size());
    CHstyRes* resource = GetResourceAt(index);
    if (!resource || m_used[size_t(index)])
        return;
    m_used[size_t(index)] = resource;
    // At once, since the lists that it refers to may be saved before this one.
    resource->MarkReferencesUsed();
}

bool CResList::DeleteChildAt(int index)
{
    if (index < 0 || index >= GetChildCount() || !Entries()[size_t(index)])
        return false;
    SetChildAt(index, nullptr);
    TrimEmptyEntries();
    return true;
}

void CDownResList::RecordState()
{
    const CUndoManager* manager = GetUndoManager();
    if (manager && (manager->IsOperationOpen() || manager->IsSuspended())) {
        ClearSavedStamp();
        ClearSecondStamp();
    }
}

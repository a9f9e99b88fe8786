/*
 * Keeps each resource once by finding equal ones through a hash index that may lag behind the
 * entries and is caught up on demand. The entries' version tells whether the index is current: one
 * known change is folded in directly, and after anything else UpdateHashes compares all entries.
 * Saving is separate from this: marking fills a second array with the same indexes, and that array
 * is what the list presents as its children to save.
 */
#include "PlavEx/tree/ResList.h"

#include "PlavEx/tree/UndoManager.h"

#include <algorithm>

// The hash only narrows the search, IsSameAs decides. With equal resources at 5 and 2 the result
// is 2, in whatever order the candidates come.
int CResList::AddResource(CHstyPtr<CHstyRes> resource)
{
    if (!resource)
        return kNoIndex;

    UpdateHashes();
    const size_t hash = resource->SameHash();
    // The first equal one, as a walk over the entries would find it.
    int equal = kNoIndex;
    const auto [from, to] = m_byHash.equal_range(hash);
    for (auto candidate = from; candidate != to; ++candidate) {
        const CHsty* held = GetChildAt(candidate->second);
        if ((equal == kNoIndex || candidate->second < equal) && held && held->IsSameAs(*resource))
            equal = candidate->second;
    }
    if (equal != kNoIndex)
        return equal;

    int index = m_firstEmpty;
    if (index == kNoIndex)
        index = AddChild(resource);
    else
        SetChildAt(index, resource);
    if (index != kNoIndex)
        Hash(index, *resource);
    return index;
}

void CResList::UpdateHashes()
{
    if (m_hashedVersion == EntriesVersion())
        return;
    const CHstyRefList& entries = Entries();
    // Entries past the new end must leave the multimap before the resize drops the hashes by which
    // they are found.
    for (size_t i = entries.size(); i < m_hashed.size(); ++i)
        Unhash(i);
    m_hashed.resize(entries.size(), {nullptr, 0});
    m_firstEmpty = kNoIndex;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CHsty* entry = entries[i].get();
        if (!entry && m_firstEmpty == kNoIndex)
            m_firstEmpty = int(i);
        // The same pointer counts as an unchanged entry, so its hash isn't computed again.
        if (m_hashed[i].first == entry)
            continue;
        Unhash(i);
        if (const auto* resource = static_cast<const CHstyRes*>(GetChildAt(int(i)))) {
            m_hashed[i] = {entry, resource->SameHash()};
            m_byHash.emplace(m_hashed[i].second, int(i));
        }
    }
    m_hashedVersion = EntriesVersion();
}

void CResList::Hash(int index, const CHstyRes& resource)
{
    // The shortcut needs exactly one change between the two versions and an index at most one past
    // the end.
    if (m_hashedVersion + 1 != EntriesVersion() || size_t(index) > m_hashed.size()) {
        UpdateHashes();
        return;
    }
    m_hashedVersion = EntriesVersion();
    if (size_t(index) == m_hashed.size())
        m_hashed.emplace_back(nullptr, 0);
    m_hashed[size_t(index)] = {&resource, resource.SameHash()};
    m_byHash.emplace(m_hashed[size_t(index)].second, index);
    if (index == m_firstEmpty) {
        // The entries before this one are filled, since it was the first empty one, so the search
        // can start here.
        const auto next =
            std::find_if(m_hashed.begin() + index, m_hashed.end(), [](const auto& entry) { return !entry.first; });
        m_firstEmpty = next == m_hashed.end() ? kNoIndex : int(next - m_hashed.begin());
    }
}

void CResList::Unhash(size_t index)
{
    if (!m_hashed[index].first)
        return;
    const auto [from, to] = m_byHash.equal_range(m_hashed[index].second);
    // Different entries can share a hash, so the index picks the pair to erase.
    const auto found = std::find_if(from, to, [index](const auto& entry) { return entry.second == int(index); });
    if (found != to)
        m_byHash.erase(found);
    m_hashed[index] = {nullptr, 0};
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
    // Marked before its references are followed, so that resources that refer to each other don't
    // recurse without end.
    m_used[size_t(index)] = resource;
    // At once, since the lists that it refers to may be saved before this one.
    resource->MarkReferencesUsed();
}

bool CResList::DeleteChildAt(int index)
{
    if (index < 0 || index >= GetChildCount() || !Entries()[size_t(index)])
        return false;
    // Asked before the change, which moves the version on.
    const bool hashed = m_hashedVersion == EntriesVersion();
    SetChildAt(index, nullptr);
    TrimEmptyEntries();
    if (hashed) {
        // The trimmed entries were empty already.
        Unhash(size_t(index));
        m_hashed.resize(Entries().size());
        // With entry 3 empty, deleting 4 gives 3; if the trimming leaves three entries, 3 is past
        // the end and there is no empty one.
        const int empty = m_firstEmpty == kNoIndex ? index : std::min(m_firstEmpty, index);
        m_firstEmpty = empty < GetChildCount() ? empty : kNoIndex;
        m_hashedVersion = EntriesVersion();
    }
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

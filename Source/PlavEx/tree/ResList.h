#pragma once

#include "PlavEx/tree/HstyList.h"
#include "PlavEx/tree/HstyRes.h"

#include <unordered_map>

/// The resources of one type. Each is held once and keeps its index; only those that a reference marked are saved.
class CResList : public CHstyList
{
public:
    using CHstyList::CHstyList;

    CHstyRes* GetResourceAt(int index) const { return static_cast<CHstyRes*>(GetChildAt(index)); }
    /// The index of an equal resource if there is one; else of this one, in the first empty entry or at the end.
    int AddResource(CHstyPtr<CHstyRes> resource);
    /// Deletes a resource and leaves its entry empty. False when there is none.
    bool ReleaseResourceAt(int index) { return DeleteChildAt(index); }
    void LoadAll();

    /// Makes a resource, and those that it refers to, part of the save that is under way.
    void MarkUsed(int index);
    void ResetUsage() { m_used.clear(); }

    void RecordState() override {}
    /// Refused: the later resources would change their indexes.
    CHstyPtr<> RemoveChild(CHsty* /*child*/) override { return nullptr; }
    bool DeleteChildAt(int index) override;

protected:
    const CHstyRefList& GetChildArray() const override { return m_used; }
    bool KeepsIndexes() const override { return true; }

private:
    /// Brings the hashes up to the entries as they stand, which other changes than AddResource's may have moved.
    void UpdateHashes();
    /// After the one change that put the resource at the index.
    void Hash(int index, const CHstyRes& resource);
    void Unhash(size_t index);

    CHstyRefList m_used;
    /// For each entry, the resource that it held and its hash when last seen; and the entries by those hashes.
    std::vector<std::pair<const CHsty*, size_t>> m_hashed;
    std::unordered_multimap<size_t, int> m_byHash;
    int m_firstEmpty = kNoIndex;
    /// The entries' version that the hashes are of; none yet.
    uint64_t m_hashedVersion = UINT64_MAX;
};

/// A list of resources that are rendered for the panel. A change to it can't be undone, but marks it as changed.
class CDownResList : public CResList
{
public:
    using CResList::CResList;

    void RecordState() override;
};

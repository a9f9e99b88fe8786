#pragma once

#include "PlavEx/tree/Hsty.h"

/// A node with an ordered list of children. Its snapshots share the children rather than copy them, so a child that
/// was removed lives on while an undo state holds it. An entry may be empty.
class CHstyList : public CHsty
{
public:
    static constexpr int kNoIndex = -1;

    using CHsty::CHsty;
    ~CHstyList() override;

    /// An empty node of the class of this list's children.
    virtual CHstyPtr<> CreateChild(CHstyRoot* owner) const = 0;

    int GetChildCount() const { return int(m_children.size()); }
    bool IsEmpty() const { return m_children.empty(); }
    /// None for an empty entry, or an index outside the list.
    CHsty* GetChildAt(int index) const;
    /// The children as the class that they are known to have, without the empty entries.
    template <class T = CHsty>
    std::vector<T*> Children() const
    {
        std::vector<T*> children;
        children.reserve(m_children.size());
        for (int i = 0; i < GetChildCount(); ++i) {
            if (CHsty* child = GetChildAt(i))
                children.push_back(static_cast<T*>(child));
        }
        return children;
    }
    int IndexOfChild(const CHsty* child) const;
    bool IsFirstChild(const CHsty* child) const { return !IsEmpty() && m_children.front() == child; }
    bool IsLastChild(const CHsty* child) const { return !IsEmpty() && m_children.back() == child; }

    /// Answers the child's index, or kNoIndex when the list refuses it.
    virtual int AddChild(CHstyPtr<> child);
    /// Takes the child out and answers it; empty when it is no child.
    virtual CHstyPtr<> RemoveChild(CHsty* child);
    CHstyPtr<> RemoveChildAt(int index) { return RemoveChild(GetChildAt(index)); }
    /// Whether there was such a child.
    bool DeleteChild(CHsty* child) { return bool(RemoveChild(child)); }
    virtual bool DeleteChildAt(int index) { return DeleteChild(GetChildAt(index)); }
    void RemoveAllChildren();
    /// Makes the child the first, which is drawn beneath the others. False when it is, or is no child.
    bool MoveChildToFront(CHsty* child) { return MoveChild(child, 0); }
    /// Makes the child the last, which is drawn above the others.
    bool MoveChildToBack(CHsty* child) { return MoveChild(child, GetChildCount() - 1); }

    void AppendChildrenTo(CHstyRefList& list) const;
    /// Appends the children that go into the panel image.
    virtual void CollectForDownload(CHstyRefList& list, CDownContext& context);

    void Assign(const CHsty& source) override;
    bool IsSameAs(const CHsty& other) const override;
    bool IsModified() const override;
    void MarkSavedAll() override;
    void ClearSavedStampAll() override;
    void ClearSecondStampAll() override;
    bool SerializeDeep(CTArchive& ar) override;
    void WriteXml(QXmlStreamWriter& xml) override;
    std::unique_ptr<CCatalogCell> BuildCatalogCell() override;
    bool LoadFromCatalog(CCatalogLoader& loader, const CCatalogCell& cell) override;
    void SaveToBlockFile(CBlockFile& file, SerialContext context) override;

protected:
    /// Records the state and puts the child before the entry at `index`, which it answers.
    int InsertChildAt(int index, CHstyPtr<> child);
    /// Records the state and replaces an entry; the others keep their indexes.
    void SetChildAt(int index, CHstyPtr<> child);
    /// `index` is where the child stands afterwards.
    bool MoveChild(CHsty* child, int index);
    void TrimEmptyEntries();
    /// The entries as they stand, loaded or not.
    const CHstyRefList& Entries() const { return m_children; }
    /// Moves on whenever an entry comes, goes, moves or is replaced.
    uint64_t EntriesVersion() const { return m_entriesVersion; }
    /// The entries that go into the project file.
    virtual const CHstyRefList& GetChildArray() const { return m_children; }
    /// Whether children are referred to by index, so that one that can't be loaded must leave an empty entry.
    virtual bool KeepsIndexes() const { return false; }

    void OnStateChanged(const CHsty& previous, StateChange change) override;

private:
    void Adopt(CHsty* child);
    void Disown(CHsty* child);

    CHstyRefList m_children;
    uint64_t m_entriesVersion = 0;
};

#pragma once

#include "Dll/PlavExLib/SerialContext.h"
#include "PlavEx/tree/CatalogCell.h"
#include "PlavEx/tree/HstyPtr.h"
#include "PlavEx/tree/PropertyGrid.h"

#include <QCoreApplication>

#include <optional>

class CBlockFile;
class CCatalogLoader;
class CDownContext;
class CHstyList;
class CHstyRoot;
class CTArchive;
class CUndoManager;

/// A node of the project tree: it has an identity, a stored form, a place in the project file and a history of its
/// own states. Whatever changes a node calls RecordState() first.
///
/// A node starts with one share, its maker's. MakeNode() hands that to a CHstyPtr; a node on the stack or in a
/// std::unique_ptr keeps it, and so is never deleted through its shares.
class CHsty
{
    Q_DECLARE_TR_FUNCTIONS(CHsty)

public:
    explicit CHsty(CHstyRoot* owner);
    virtual ~CHsty();
    Q_DISABLE_COPY_MOVE(CHsty)

    /// An empty node of the same class.
    virtual CHstyPtr<> CreateNew(CHstyRoot* owner) const = 0;
    /// The name of the node's XML element, and what error messages call it.
    virtual QString GetTypeName() const = 0;

    /// The project that the node belongs to.
    CHstyRoot* GetOwner() const { return m_owner; }
    /// The list that holds the node in the tree.
    CHstyList* GetParent() const { return m_parent; }
    /// For a node that needs its future list before it is added, as a new page's dialog does.
    void SetParent(CHstyList* parent) { m_parent = parent; }
    const Guid& GetGuid() const { return m_cell.guid; }
    void SetGuid(const Guid& guid) { m_cell.guid = guid; }

    // The property pane.

    virtual void FillPropertyGrid(PropertyGrid& /*grid*/) {}
    virtual void OnPropertyChanged(int /*id*/, const QVariant& /*value*/) {}

    // Copies.

    /// Takes over the stored form of `source` as one undoable change. A failure is shown to the user.
    bool CopyFrom(const CHsty& source, SerialContext context = kPlainContext, bool deep = false);
    /// A deep copy with an identity of its own.
    CHstyPtr<> Clone(CHstyRoot* owner) const;
    /// Takes over the state of a node of the same class; snapshots are made and restored with it.
    virtual void Assign(const CHsty& source);
    virtual bool IsSameAs(const CHsty& other) const;

    // History.

    CUndoManager* GetUndoManager() const;
    void ClearUndoHistory();
    /// Within an undo operation, keeps the present state once. While recording is suspended, marks the node changed.
    virtual void RecordState();
    /// At the end of an operation: whether the node changed. If not, the recorded state is forgotten.
    bool CommitState();
    void Undo();
    void Redo();
    bool CanUndo() const { return !m_undoStates.empty(); }
    bool CanRedo() const { return !m_redoStates.empty(); }
    bool DropOldestState();
    bool DropNewestState();

    // Change counts: whoever keeps what it worked out from a subtree keeps the count with it, and works it out again
    // once the subtree's count differs.

    /// The project's count of changes when this node, or a node below it, last changed. It only grows, and no two
    /// changes share one, so a count that stayed the same means that nothing in the subtree changed.
    uint64_t GetChangeCount() const { return m_changedAt; }
    /// Takes the project's next count for this node and for every list above it. The history's steps, the adding and
    /// removing of children and RecordState() call it, so an edit that goes the one road is counted.
    void NoteChange();

    // Stamps: the saved one names the state in the project file, the second one the state last built for download.

    virtual bool IsModified() const { return m_savedStamp != m_state; }
    bool IsChangedSinceSecondStamp() const { return m_secondStamp != m_state; }
    void MarkSaved() { m_savedStamp = m_state; }
    void MarkSecondStamp() { m_secondStamp = m_state; }
    void ClearSavedStamp() { m_savedStamp.reset(); }
    void ClearSecondStamp() { m_secondStamp.reset(); }
    virtual void MarkSavedAll() { MarkSaved(); }
    virtual void ClearSavedStampAll() { ClearSavedStamp(); }
    virtual void ClearSecondStampAll() { ClearSecondStamp(); }

    // Stored forms. Damaged data raises CArchiveException; false means that the record held no usable node.

    /// The node's own fields, after those of its base class.
    virtual bool Serialize(CTArchive& /*ar*/) { return true; }
    /// The node and everything under it.
    virtual bool SerializeDeep(CTArchive& ar) { return Serialize(ar); }
    /// The catalog cell, if the context asks for it, and then Serialize().
    bool SerializeWithCell(CTArchive& ar);
    /// What Serialize(), or SerializeDeep(), stores.
    QByteArray GetStoredForm(SerialContext context = kPlainContext, bool deep = false) const;

    /// Writes the subtree file, of which a screen template is one. A failure is shown to the user.
    virtual bool ExportToFile(const QString& path);
    /// Replaces the node's content, but not its identity, from a subtree file. After a failure the node is as it was.
    virtual bool ImportFromFile(const QString& path);

    /// The node's record in the panel image.
    virtual bool WriteDownload(CTArchive& /*ar*/, CDownContext& /*context*/) { return true; }
    /// The attributes and children of the element that was just started.
    virtual void WriteXml(QXmlStreamWriter& xml);

    // The project file.

    virtual std::unique_ptr<CCatalogCell> BuildCatalogCell();
    /// False when the node's data is damaged; `loader` then knows why.
    virtual bool LoadFromCatalog(CCatalogLoader& loader, const CCatalogCell& cell);
    /// Leaves the stamps alone: the node is saved only once the whole file is in place.
    virtual void SaveToBlockFile(CBlockFile& file, SerialContext context);
    /// Resources are read when they are first asked for; lists call this before they hand out a child.
    virtual void EnsureLoaded() {}

    // Shares, which CHstyPtr takes and gives back.

    int GetShareCount() const { return m_shares; }
    void AddShare() const { ++m_shares; }
    void Release() const
    {
        if (--m_shares == 0)
            delete this;
    }

protected:
    enum class StateChange { Commit, Undo, Redo };

    /// Runs after a recorded change, Undo() or Redo(), before the observers hear of it. `previous` is a snapshot of
    /// the state that was left.
    virtual void OnStateChanged(const CHsty& /*previous*/, StateChange /*change*/) {}

    void SetCatalogCell(const CCatalogCell& cell) { m_cell = cell.CloneFields(); }
    /// Loads a schema version and a deep form, from a subtree file or the clipboard, and tells the user of damage to
    /// `source` (the node's type name when empty).
    bool LoadPortable(CTArchive& ar, const QString& source = {});

private:
    using StateId = uint32_t;
    struct State
    {
        CHstyPtr<> snapshot;
        StateId id;
    };

    State TakeSnapshot() const;
    void Step(std::vector<State>& from, std::vector<State>& to, StateChange change);
    void AnnounceChange(const CHsty& previous, StateChange change);

    CHstyRoot* m_owner;
    CHstyList* m_parent = nullptr;
    CCatalogCell m_cell;
    mutable int m_shares = 1;

    // In both, the state next to the present one is the last.
    std::vector<State> m_undoStates;
    std::vector<State> m_redoStates;
    StateId m_state = 0;
    StateId m_lastState = 0;
    std::optional<StateId> m_savedStamp;
    std::optional<StateId> m_secondStamp;
    uint64_t m_changedAt = 0;
};

/// A node without children.
class CHstyLeaf : public CHsty
{
public:
    using CHsty::CHsty;
};

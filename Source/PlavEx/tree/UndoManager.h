#pragma once

#include "PlavEx/tree/Hsty.h"

#include <unordered_set>

/// The history of one project. The states themselves stay with the nodes: a record only names the nodes that took
/// part in a step. Editing code uses it through CUndoScope.
class CUndoManager
{
    Q_DECLARE_TR_FUNCTIONS(CUndoManager)

public:
    explicit CUndoManager(CHstyRoot& project) : m_project(project) {}
    ~CUndoManager();
    Q_DISABLE_COPY_MOVE(CUndoManager)

    void BeginOperate()
    {
        NoteOpening();
        ++m_nesting;
    }
    void EndOperate(const QString& description);
    bool IsOperationOpen() const { return m_nesting > 0; }
    void Suspend()
    {
        NoteOpening();
        ++m_suspended;
    }
    void Resume() { --m_suspended; }
    bool IsSuspended() const { return m_suspended > 0; }
    /// The project's count of its latest change before the outermost open scope began; none while none is open.
    std::optional<uint64_t> GetChangeBeforeOpening() const;

    /// False when no operation is open, or the node is in it already.
    bool AddNode(CHsty& node);
    bool HasNode(const CHsty& node) const { return m_openNodes.contains(&node); }

    bool CanUndo() const { return !IsOperationOpen() && !m_undoRecords.empty(); }
    bool CanRedo() const { return !IsOperationOpen() && !m_redoRecords.empty(); }
    bool Undo();
    bool Redo();
    /// Empties the history; refused while an operation is open.
    bool Clear();

private:
    void NoteOpening();

    /// One step: the nodes that it changed, in the order in which they were first touched.
    struct COperate
    {
        QString description;
        CHstyRefList nodes;
    };

    void Step(std::vector<COperate>& from, std::vector<COperate>& to, void (CHsty::*step)(), const QString& verb);
    static void Commit(CHstyRefList& nodes);
    static void DropRecords(std::vector<COperate>& records, bool (CHsty::*dropState)());

    CHstyRoot& m_project;
    // In both, the record next to the present is the last.
    std::vector<COperate> m_undoRecords;
    std::vector<COperate> m_redoRecords;
    COperate m_open;
    std::unordered_set<const CHsty*> m_openNodes;
    int m_nesting = 0;
    int m_suspended = 0;
    uint64_t m_changeBeforeOpening = 0;
};

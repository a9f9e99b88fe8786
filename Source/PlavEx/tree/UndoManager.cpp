/*
 * Gathers the nodes touched between the outermost BeginOperate and its EndOperate into one record,
 * and moves records between two stacks as steps are undone and redone. The nodes hold the states
 * and the records only name the nodes, so the two must be dropped together. Nested operations add
 * to the record of the outer one.
 */
#include "PlavEx/tree/UndoManager.h"

#include "PlavEx/tree/HstyRoot.h"

CUndoManager::~CUndoManager()
{
    // Undo records start with the oldest step, redo records with the one farthest ahead. Dropping
    // from the front thus takes states off the outer ends of a node's history.
    DropRecords(m_undoRecords, &CHsty::DropOldestState);
    DropRecords(m_redoRecords, &CHsty::DropNewestState);
}

std::optional<uint64_t> CUndoManager::GetChangeBeforeOpening() const
{
    if (!IsOperationOpen() && !IsSuspended())
        return std::nullopt;
    return m_changeBeforeOpening;
}

void CUndoManager::NoteOpening()
{
    // Must run before the counters are raised, or the outermost scope would pass for an inner one
    // and an old value would stay.
    if (!IsOperationOpen() && !IsSuspended())
        m_changeBeforeOpening = m_project.GetLastChange();
}

bool CUndoManager::AddNode(CHsty& node)
{
    if (!IsOperationOpen() || !m_openNodes.insert(&node).second)
        return false;
    // The record's reference keeps the node alive even if the operation takes it out of the tree.
    m_open.nodes.emplace_back(&node);
    return true;
}

void CUndoManager::EndOperate(const QString& description)
{
    if (!IsOperationOpen())
        return;
    // Descriptions of nested operations are joined without a separator, the inner ones first.
    m_open.description += description;
    if (--m_nesting > 0)
        return;

    COperate record = std::exchange(m_open, {});
    m_openNodes = {};
    Commit(record.nodes);

    // What could be redone is given up only now, so that an operation without effect doesn't cost it.
    if (!record.nodes.empty()) {
        DropRecords(m_redoRecords, &CHsty::DropNewestState);
        m_undoRecords.push_back(std::move(record));
    }
    m_project.Notify(&CHstyObserver::OnHistoryChanged);
}

void CUndoManager::Commit(CHstyRefList& nodes)
{
    // Nodes that were made and discarded go first, and take their children along: a new page whose dialog was
    // cancelled must not leave a step made of its parts.
    for (bool dropped = true; std::exchange(dropped, false);) {
        for (CHstyPtr<>& node : nodes) {
            // A count of one means that only this record holds the node. Dropping a parent can
            // bring a child listed before it down to one, hence the repeated passes.
            if (node && node->GetShareCount() == 1) {
                node.Reset();
                dropped = true;
            }
        }
    }
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        // A node that has nothing to commit leaves the record, so a later step doesn't touch it.
        if (*node && !(*node)->CommitState())
            node->Reset();
    }
    std::erase_if(nodes, [](const CHstyPtr<>& node) { return !node; });
}

bool CUndoManager::Undo()
{
    if (!CanUndo())
        return false;
    Step(m_undoRecords, m_redoRecords, &CHsty::Undo, tr("Undo"));
    return true;
}

bool CUndoManager::Redo()
{
    if (!CanRedo())
        return false;
    Step(m_redoRecords, m_undoRecords, &CHsty::Redo, tr("Redo"));
    return true;
}

void CUndoManager::Step(std::vector<COperate>& from, std::vector<COperate>& to, void (CHsty::*step)(),
                        const QString& verb)
{
    const COperate record = std::move(from.back());
    from.pop_back();
    // A copy goes to the other stack, so the loop below doesn't depend on that vector staying as
    // it is.
    to.push_back(record);
    for (const CHstyPtr<>& node : record.nodes)
        (node.get()->*step)();

    const QString line = record.description.isEmpty() ? tr("%1 : (Unknow operate!)").arg(verb)
                                                      : QStringLiteral("%1 : (%2)").arg(verb, record.description);
    m_project.Notify(&CHstyObserver::OnHistoryStep, line);
    m_project.Notify(&CHstyObserver::OnHistoryChanged);
}

bool CUndoManager::Clear()
{
    if (IsOperationOpen())
        return false;
    DropRecords(m_undoRecords, &CHsty::DropOldestState);
    DropRecords(m_redoRecords, &CHsty::DropNewestState);
    m_project.Notify(&CHstyObserver::OnHistoryChanged);
    return true;
}

void CUndoManager::DropRecords(std::vector<COperate>& records, bool (CHsty::*dropState)())
{
    // The member is emptied first; the nodes stay referenced by the old records until the loop is
    // done.
    for (const COperate& record : std::exchange(records, {})) {
        for (const CHstyPtr<>& node : record.nodes)
            (node.get()->*dropState)();
    }
}

// The part of CHsty that keeps the node's states.

#include "PlavEx/tree/HstyList.h"
#include "PlavEx/tree/HstyRoot.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"

CUndoManager* CHsty::GetUndoManager() const
{
    return m_owner ? m_owner->m_undoManager.get() : nullptr;
}

void CHsty::ClearUndoHistory()
{
    if (CUndoManager* manager = GetUndoManager())
        manager->Clear();
}

CHsty::State CHsty::TakeSnapshot() const
{
    CHstyPtr<> snapshot = CreateNew(m_owner);
    snapshot->Assign(*this);
    return {std::move(snapshot), m_state};
}

void CHsty::NoteChange()
{
    if (!m_owner)
        return;
    const uint64_t count = ++m_owner->m_lastChange;
    for (CHsty* node = this; node; node = node->m_parent)
        node->m_changedAt = count;
}

void CHsty::RecordState()
{
    // Also without a history: the change follows at once.
    NoteChange();
    CUndoManager* manager = GetUndoManager();
    if (!manager)
        return;

    if (manager->IsSuspended()) {
        ClearSavedStamp();
        ClearSecondStamp();
    } else if (manager->AddNode(*this)) {
        const CUndoScope unrecorded(this, CUndoScope::Mode::Suspend);
        m_undoStates.push_back(TakeSnapshot());
        m_state = ++m_lastState;
    } else if (manager->IsOperationOpen()) {
        // A stamp may have been set since the node's first change, as by an automatic save behind a dialog.
        m_state = ++m_lastState;
    }
}

bool CHsty::CommitState()
{
    // Whatever was worked out from the node while the operation was open may have seen it half changed.
    NoteChange();
    const CHsty& previous = *m_undoStates.back().snapshot;
    if (!IsSameAs(previous)) {
        AnnounceChange(previous, StateChange::Commit);
        return true;
    }
    m_state = m_undoStates.back().id;
    m_undoStates.pop_back();
    return false;
}

void CHsty::Undo()
{
    if (!CanUndo())
        return;
    if (m_savedStamp == m_state)
        ClearSavedStamp();
    if (m_secondStamp == m_state)
        ClearSecondStamp();
    Step(m_undoStates, m_redoStates, StateChange::Undo);
}

void CHsty::Redo()
{
    if (CanRedo())
        Step(m_redoStates, m_undoStates, StateChange::Redo);
}

void CHsty::Step(std::vector<State>& from, std::vector<State>& to, StateChange change)
{
    const State left = TakeSnapshot();
    to.push_back(left);
    Assign(*from.back().snapshot);
    m_state = from.back().id;
    from.pop_back();
    NoteChange();
    AnnounceChange(*left.snapshot, change);
}

void CHsty::AnnounceChange(const CHsty& previous, StateChange change)
{
    OnStateChanged(previous, change);
    if (m_owner)
        m_owner->Notify(&CHstyObserver::OnNodeChanged, *this);
}

bool CHsty::DropOldestState()
{
    if (!CanUndo())
        return false;
    m_undoStates.erase(m_undoStates.begin());
    return true;
}

bool CHsty::DropNewestState()
{
    if (!CanRedo())
        return false;
    m_redoStates.erase(m_redoStates.begin());
    return true;
}

#pragma once

#include <array>
#include <deque>

namespace kestrum {

class CHmiTouch;
class CHmiUnit;
class CRunContext;
class CTurn;

enum class TouchPhase { Release, Press };

/// The five threads that run the action lists of touched parts. The lists of one part run in order, on one of them.
class CActionWorkers
{
public:
    void Start(CRunContext& run, CTurn& turn);

    /// A null list does nothing but keeps its place. Nothing is queued when all workers serve other parts, for a
    /// press while the last one isn't done, and for a release that follows a release.
    void QueueTouchActions(CHmiUnit* list, CHmiTouch& part, TouchPhase phase);

    /// The part's press list is queued and hasn't begun to run.
    bool IsPressWaiting(const CHmiTouch& part) const;

    /// Whether this thread is one of the workers, where a part of a list may wait for what it started before the
    /// next part runs.
    static bool IsWorkerThread();

private:
    struct Job
    {
        CHmiUnit* list;
        TouchPhase phase;
        bool running = false;
    };

    struct Slot
    {
        CHmiTouch* part = nullptr; ///< Null while there are no jobs.
        std::deque<Job> jobs;
    };

    static void ActionWorkerProc(CRunContext& run, Slot& slot);

    std::array<Slot, 5> m_slots;
};

} // namespace kestrum

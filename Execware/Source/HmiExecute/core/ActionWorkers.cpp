/*
 * Action lists of touched parts run here on worker threads, each bound to one slot. Queueing puts
 * a job into the slot of its part, whose worker wakes, runs the jobs from the front and gives the
 * slot up once it is empty.
 */
#include "HmiExecute/core/ActionWorkers.h"

#include "HmiExecute/core/HmiTouch.h"
#include "HmiExecute/core/RunContext.h"

namespace kestrum {

namespace {

thread_local bool g_isWorkerThread = false;

} // namespace

void CActionWorkers::Start(CRunContext& run, CTurn& turn)
{
    for (Slot& slot : m_slots)
        turn.Spawn([&run, &slot] { ActionWorkerProc(run, slot); });
}

void CActionWorkers::QueueTouchActions(CHmiUnit* list, CHmiTouch& part, TouchPhase phase)
{
    // The part's own slot comes first, since a second slot would let its lists run side by side.
    auto slot = std::ranges::find(m_slots, &part, &Slot::part);
    if (slot == m_slots.end())
        slot = std::ranges::find(m_slots, nullptr, &Slot::part);
    if (slot == m_slots.end())
        return;

    std::deque<Job>& jobs = slot->jobs;
    // While a press runs with its release queued behind it, another press is dropped, and so is
    // the release after that, because the last job is already a release.
    const bool repeats = phase == TouchPhase::Press ? std::ranges::count(jobs, phase, &Job::phase) > 0
                                                    : !jobs.empty() && jobs.back().phase == phase;
    if (repeats)
        return;
    slot->part = &part;
    jobs.push_back({list, phase});
}

bool CActionWorkers::IsWorkerThread()
{
    return g_isWorkerThread;
}

bool CActionWorkers::IsPressWaiting(const CHmiTouch& part) const
{
    const auto slot = std::ranges::find(m_slots, &part, &Slot::part);
    return slot != m_slots.end() && std::ranges::any_of(slot->jobs, [](const Job& job) {
               return job.phase == TouchPhase::Press && !job.running;
           });
}

void CActionWorkers::ActionWorkerProc(CRunContext& run, Slot& slot)
{
    g_isWorkerThread = true;
    while (run.Wait([&slot] { return !slot.jobs.empty(); })) {
        // A press that isn't held long enough takes the jobs queued behind it along, its release
        // included.
        if (slot.jobs.front().phase == TouchPhase::Press && !slot.part->WaitHoldTime(run)) {
            slot.jobs.clear();
        } else {
            // The job stays in front while its list runs, so a new press is still refused, but it
            // no longer counts as waiting.
            slot.jobs.front().running = true;
            if (CHmiUnit* list = slot.jobs.front().list)
                list->Execute(run, run.NoCanvas(), nullptr);
            slot.jobs.pop_front();
        }
        if (slot.jobs.empty())
            slot.part = nullptr;
        run.RequestPass();
    }
}

} // namespace kestrum

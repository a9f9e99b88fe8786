#include "HmiExecute/core/Turn.h"

#include <utility>

namespace kestrum {

// Its start value mustn't be zero: mold 1.10 can misplace a thread-local section that has no bytes in the file, and
// the program then fails to load.
static thread_local bool g_isForeignThread = true;

CTurn::~CTurn()
{
    lock();
    Stop();
    unlock();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CTurn::unlock()
{
    WakeWaiters();
    m_mutex.unlock();
}

void CTurn::Spawn(std::function<void()> body)
{
    ++m_alive;
    ++m_busy;
    m_threads.emplace_back([this, body = std::move(body)] {
        g_isForeignThread = false;
        const std::lock_guard turn(*this);
        body();
        --m_alive;
        --m_busy;
        m_quiet.notify_all();
    });
}

bool CTurn::CanWait()
{
    return !g_isForeignThread;
}

bool CTurn::Wait(const Condition& condition, std::optional<Milliseconds> timeout)
{
    Waiter waiter{condition};
    if (timeout)
        waiter.deadline = m_clock.Elapsed() + *timeout;

    while (CanWait() && !IsOver(waiter)) {
        WakeWaiters();
        waiter.woken = false;
        m_waiters.push_back(&waiter);
        if (--m_busy == 0)
            m_quiet.notify_all();

        std::unique_lock lock(m_mutex, std::adopt_lock);
        if (waiter.deadline)
            waiter.signal.wait_for(lock, *waiter.deadline - m_clock.Elapsed());
        else
            waiter.signal.wait(lock);
        lock.release();

        std::erase(m_waiters, &waiter);
        if (!waiter.woken)
            ++m_busy;
    }
    return !m_stopping && condition();
}

bool CTurn::IsOver(const Waiter& waiter) const
{
    return m_stopping || waiter.condition() || (waiter.deadline && m_clock.Elapsed() >= *waiter.deadline);
}

void CTurn::WakeWaiters()
{
    for (Waiter* waiter : m_waiters) {
        if (waiter->woken || !IsOver(*waiter))
            continue;
        // It counts as busy from here on, or Settle could return before it has run.
        waiter->woken = true;
        ++m_busy;
        waiter->signal.notify_one();
    }
}

void CTurn::Settle()
{
    std::unique_lock lock(m_mutex);
    WakeWaiters();
    m_quiet.wait(lock, [this] { return m_busy == 0; });
}

bool CTurn::Join(Milliseconds patience, bool leaveServers)
{
    std::unique_lock lock(m_mutex);
    if (!m_quiet.wait_for(lock, patience, [this] { return m_alive == 0; }))
        return leaveServers && m_alive == m_atServer;
    lock.unlock();
    for (std::thread& thread : std::exchange(m_threads, {}))
        thread.join();
    return true;
}

bool CTurn::HasLeft()
{
    const std::lock_guard lock(m_mutex);
    return m_alive > 0;
}

} // namespace kestrum

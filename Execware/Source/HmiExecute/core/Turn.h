#pragma once

#include "HmiExecute/core/Clock.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kestrum {

/// The right to run parts. One thread has it at a time, so parts and the run context need no locks of their own. A
/// thread gives it up only while it waits or does something slow; whatever it shares may have changed by then.
class CTurn
{
public:
    using Condition = std::function<bool()>;

    explicit CTurn(const IClock& clock) : m_clock(clock) {}
    ~CTurn();

    // For std::lock_guard. Giving up the turn wakes the threads whose wait is over.
    void lock() { m_mutex.lock(); }
    void unlock();

    // The following calls are made with the turn.

    /// Starts a thread, which runs `body` with the turn.
    void Spawn(std::function<void()> body);

    /// Whether this thread is one of ours. The others, above all the window's, are never made to wait.
    static bool CanWait();

    /// Gives up the turn until the condition holds. False when the time ran out, when the run is stopping, and on a
    /// thread that can't wait. The condition is asked with the turn, on any thread.
    bool Wait(const Condition& condition, std::optional<Milliseconds> timeout = {});

    /// Runs something slow without the turn.
    template <class Function>
    auto Outside(Function function)
    {
        struct Retake
        {
            CTurn& turn;
            ~Retake() { turn.lock(); }
        };
        unlock();
        const Retake retake{*this};
        return function();
    }

    /// As Outside, for a call to a server that may never return, such as one that hangs: the end can leave the
    /// thread to it.
    template <class Function>
    auto OutsideAtServer(Function function)
    {
        struct Retake
        {
            CTurn& turn;
            ~Retake()
            {
                turn.lock();
                --turn.m_atServer;
            }
        };
        ++m_atServer;
        unlock();
        const Retake retake{*this};
        return function();
    }

    /// Ends every wait, now and from now on.
    void Stop() { m_stopping = true; }
    bool IsStopping() const { return m_stopping; }

    // The following calls are made without the turn.

    /// Returns when each of our threads is waiting for something that hasn't happened.
    void Settle();

    /// After Stop: false if a thread hasn't ended in that time. With `leaveServers`, a thread that is still in a call
    /// to a server then counts as ended, and is left to it: nothing that it may use afterwards can be destroyed.
    bool Join(Milliseconds patience, bool leaveServers = false);

    /// Whether Join left threads behind.
    bool HasLeft();

private:
    struct Waiter
    {
        const Condition& condition;
        std::optional<Milliseconds> deadline;
        std::condition_variable signal;
        bool woken = false;
    };

    bool IsOver(const Waiter& waiter) const;
    void WakeWaiters();

    const IClock& m_clock;
    std::mutex m_mutex;
    std::condition_variable m_quiet;
    std::vector<Waiter*> m_waiters;
    std::vector<std::thread> m_threads;
    int m_alive = 0;
    int m_busy = 0;     ///< The living threads that aren't waiting.
    int m_atServer = 0; ///< Those in OutsideAtServer.
    bool m_stopping = false;
};

} // namespace kestrum

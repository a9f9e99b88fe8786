#pragma once

#include "DriverApi/CommuPort.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

namespace kestrum {

/// A port as the runtime holds it. One thread uses it at a time; only Cancel may come from another.
class CConnection : public ICommuPort
{
public:
    virtual ~CConnection() = default;

    /// Comes before the first attempt of each request.
    virtual void StartRequest() {}
    /// Makes the port ready for an attempt at a request: open, and with nothing left over from an earlier answer.
    virtual bool Prepare() = 0;
    /// Where the port leads, for the log.
    virtual QString Describe() const = 0;
    /// Whether the last answer was taken whole: where the port carries its answers in pieces of their own, such as
    /// datagrams, none of the answer's piece was left.
    virtual bool TookWholeAnswer() const { return true; }
    /// What a line that opened without the project's settings took instead; the port is then never used again. Empty
    /// for a port that took them, or that hasn't opened yet.
    virtual QString RefusedSettings() const { return {}; }

    /// Ends the present wait and fails all later ones.
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }

    /// Whether a request went out, or failed to, and not a byte came back.
    bool IsUnanswered() const { return m_unanswered; }
    void SetUnanswered(bool unanswered) { m_unanswered = unanswered; }

    void Pause(std::chrono::milliseconds duration) const
    {
        for (; duration.count() > 0 && !IsCancelled(); duration -= kWaitSlice)
            std::this_thread::sleep_for(std::min(duration, kWaitSlice));
    }

protected:
    /// The longest that a wait goes on before it looks for a cancellation.
    static constexpr std::chrono::milliseconds kWaitSlice{50};

private:
    std::atomic<bool> m_cancelled = false;
    bool m_unanswered = false;
};

} // namespace kestrum

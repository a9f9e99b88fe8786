#pragma once

#include <QDateTime>

#include <chrono>

namespace kestrum {

using Milliseconds = std::chrono::milliseconds;

/// The time that a project sees. Any thread may ask.
class IClock
{
public:
    virtual ~IClock() = default;

    /// Since the runtime started; never goes back.
    virtual Milliseconds Elapsed() const = 0;
    virtual QDateTime LocalTime() const = 0;
};

/// The machine's own time.
class CSystemClock final : public IClock
{
public:
    Milliseconds Elapsed() const override
    {
        return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - m_start);
    }
    QDateTime LocalTime() const override { return QDateTime::currentDateTime(); }

private:
    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

} // namespace kestrum

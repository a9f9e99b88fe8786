#pragma once

#include <cstdint>
#include <span>

namespace kestrum {

/// How a reception, or a whole request, ended.
enum class ComResult : int32_t {
    Done = 0,
    Failed = 1, ///< The port reported an error, or the answer was rejected.
    TimedOut = 2,
    CannotBuild = 3, ///< No request could be made of what was asked.
};

/// The connection that a driver talks through. Its calls block, but never beyond the port's time-out.
class ICommuPort
{
public:
    virtual bool IsOpen() const = 0;
    virtual bool Send(std::span<const uint8_t> bytes) = 0;
    /// Fills the whole buffer.
    virtual ComResult Receive(std::span<uint8_t> bytes) = 0;
    /// Fills the buffer as Receive does, after a whole frame that wasn't the request's answer: it waits for the answer
    /// no longer than the request's own time-out, counted from when the request went out.
    virtual ComResult ReceiveAgain(std::span<uint8_t> bytes) { return Receive(bytes); }
    /// The runtime opens the port again for the next request.
    virtual void Close() = 0;

protected:
    ~ICommuPort() = default;
};

} // namespace kestrum

#pragma once

#include "PlavEx/transfer/ComInfo.h"

#include <poll.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

/// What a CMisbehavingServer does with each request.
enum class Fault {
    None,
    Exception,
    WrongId,
    WrongUnit,
    WrongFunction,
    Short, ///< A byte count and a length that are one too small.
    Long,
    Huge, ///< A length beyond any frame.
    Cut,  ///< Half of the answer, and then nothing.
    CutAndClosed,
    Late,
    ByteByByte,
    Closed, ///< The connection is closed instead of an answer.
    Reset,  ///< The connection is reset instead of an answer.
    Flood,  ///< A stream of answers to other requests, and never the one asked for.
    Silent,
    Twice, ///< Each answer 10 ms after its request, and once more 2 ms after the next request, over TCP.
    // Faults only over UDP, whose answers are each one datagram.
    Trailing, ///< Two bytes after the answer.
    InTwo,    ///< The answer in two pieces, 2 ms apart.
};

/// A Modbus server on the loopback interface that misbehaves on request. It answers every request as a read of one
/// holding register: with `value`, or with the fault and the value kWrongValue.
class CMisbehavingServer
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr uint16_t kWrongValue = 0x0BAD;

    explicit CMisbehavingServer(NetProtocol protocol = NetProtocol::Tcp);
    ~CMisbehavingServer();

    uint16_t Port() const { return m_port; }
    /// A port of the panel to this server, which tries each request twice.
    CHstyPtr<CComInfo> PanelPort(int timeoutMs) const;

    /// Closes every connection and refuses new ones, until it listens on the same port again.
    void GoAway();
    void ComeBack();

    /// Of the requests that came in.
    int RequestsBetween(Clock::time_point from, Clock::time_point to) const;

    std::atomic<Fault> fault = Fault::None;
    std::atomic<uint16_t> value = 0x1234;
    std::atomic<int> lateMs = 600;
    std::atomic<int> writes = 0;

private:
    void Listen();
    void Serve(const std::stop_token& stop);
    bool Answer(int file);

    const bool m_isTcp;
    uint16_t m_port = 0;
    std::vector<pollfd> m_files;
    /// The answers that go out later, when and where.
    std::vector<std::tuple<Clock::time_point, int, QByteArray>> m_later;
    /// The answer given last on each connection.
    std::map<int, QByteArray> m_lastAnswers;
    mutable std::mutex m_mutex;
    std::vector<Clock::time_point> m_arrivals;
    std::jthread m_thread;
};

#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

/// A Modbus RTU line of the tests' own: the near end of a pseudo terminal that it opens itself, and the stations on
/// it. A station answers reads of holding and input registers with values that tell their address, each answer as late
/// as the test says, and an exception for the addresses that it lacks. Station numbers that it doesn't have stay
/// silent. The line carries one answer at a time, and may stop in the middle of one or spoil its bytes.
class CRtuPeer
{
public:
    using Clock = std::chrono::steady_clock;

    struct Request
    {
        int station;
        int function;
        int address;
        int count;
        Clock::time_point heard;
    };

    /// An answer as it goes onto the line.
    struct Answer
    {
        std::vector<uint8_t> bytes;
        /// The line is quiet for `pause` before the byte at this index.
        size_t pausedAt = 0;
        std::chrono::microseconds pause{};

        /// Of a binary frame.
        bool IsException() const { return bytes.size() > 1 && (bytes[1] & 0x80) != 0; }
    };

    struct Options
    {
        std::set<int> stations{1};
        /// How long after it has heard the request each answer comes, by the request's number from 0 on.
        std::function<std::chrono::microseconds(int number, const Request&)> delay;
        std::set<int> lacking;
        /// The line takes its time for each character of 11 bits at this rate; 0 for none.
        int pacedBaudRate = 0;
        /// Changes each answer before it is sent, by the number of its request.
        std::function<void(int number, const Request&, Answer&)> alter;
        /// Each byte that the line carries, either way, as it arrives.
        std::function<uint8_t(uint8_t)> noise;
        /// A station that isn't asked, but answers each request to one of the others as if it were its own, this long
        /// after it has heard it: a whole frame of the same shape, with its own station number. 0 for none.
        int neighbour = 0;
        std::chrono::microseconds neighbourDelay{};
        /// Frames go as two hexadecimal characters a byte and end in an LRC, the byte that makes their sum zero, in
        /// place of the CRC; what `alter` and `noise` see and what the line's pace counts are the characters.
        bool hexCharacters = false;
    };

    explicit CRtuPeer(Options options);
    ~CRtuPeer();

    /// Where the runtime finds its end of the line.
    const QString& PortFile() const { return m_portFile; }
    static uint16_t ValueAt(int address) { return static_cast<uint16_t>(10'000 + address); }

    std::vector<Request> Requests() const;
    int RequestCount(int station, int address) const;

private:
    void Serve();
    void Take(const Request& request, int number);
    /// Puts an answer on the line once it is free.
    void Schedule(Answer sent, Clock::time_point start);
    std::chrono::microseconds LineTime(size_t characters) const;

    const Options m_options;
    int m_master = -1;
    int m_slave = -1;
    QString m_portFile;
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::multimap<Clock::time_point, std::vector<uint8_t>> m_answers;
    /// When the answer taken last begins, and when it has been sent whole.
    Clock::time_point m_lastAnswerFrom;
    Clock::time_point m_lineFreeAt;
    bool m_stopping = false;
    std::thread m_thread;
};

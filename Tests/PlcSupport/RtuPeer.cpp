/*
 * Plays the stations of a Modbus line for a master that opens the other end of a pseudo terminal.
 * One thread runs Serve, which gathers the bytes it hears into requests, records them and passes
 * them to Take. Take builds the answer, and Schedule files it in m_answers under the time when its
 * last byte would have arrived; Serve looks there on each turn of its loop and writes what is due.
 * The requests and the stop flag are shared with the test under m_mutex, which Serve holds while
 * Take and Schedule run.
 */
#include "PlcSupport/RtuPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <span>

namespace {

constexpr uint8_t kReadHolding = 3;
constexpr uint8_t kReadInput = 4;
constexpr uint8_t kNoSuchAddress = 2;
constexpr size_t kReadLength = 8;

uint16_t Crc(std::span<const uint8_t> bytes)
{
    uint16_t crc = 0xFFFF;
    for (const uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

void AppendCrc(std::vector<uint8_t>& frame)
{
    // The low byte goes first: in that order Crc over a frame and its check comes to 0, which is
    // how Serve recognises a request.
    const uint16_t crc = Crc(frame);
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
}

// The bytes 01 03 00 00 00 01 add up to 5, so their check is 0xFB; with it the sum is 0x100, which
// wraps to 0. Serve tests a frame by running this over all of it, check included.
uint8_t Lrc(std::span<const uint8_t> bytes)
{
    uint8_t sum = 0;
    for (const uint8_t byte : bytes)
        sum = static_cast<uint8_t>(sum + byte);
    return static_cast<uint8_t>(0 - sum);
}

/// The bytes that hexadecimal characters stand for; nothing for another character.
std::optional<std::vector<uint8_t>> FromHex(std::span<const uint8_t> characters)
{
    const auto digit = [](uint8_t character) {
        return character >= '0' && character <= '9'   ? character - '0'
               : character >= 'A' && character <= 'F' ? character - 'A' + 10
                                                      : -1;
    };
    std::vector<uint8_t> bytes;
    for (size_t index = 0; index + 1 < characters.size(); index += 2) {
        const int high = digit(characters[index]);
        const int low = digit(characters[index + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}

std::vector<uint8_t> ToHex(std::span<const uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::vector<uint8_t> characters;
    for (const uint8_t byte : bytes) {
        characters.push_back(static_cast<uint8_t>(kDigits[byte >> 4]));
        characters.push_back(static_cast<uint8_t>(kDigits[byte & 0xF]));
    }
    return characters;
}

} // namespace

// The order matters: the terminal has to be granted and unlocked before its other end can be
// opened, and the thread starts last because Serve uses m_master at once.
CRtuPeer::CRtuPeer(Options options) : m_options(std::move(options))
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        std::abort();
    m_portFile = QString::fromLocal8Bit(ptsname(m_master));
    // Held open, so that the line stays up while the runtime opens and closes its end, and raw from the start.
    m_slave = open(ptsname(m_master), O_RDWR | O_NOCTTY);
    // Raw mode keeps the terminal from echoing bytes, translating them or holding them back until
    // a line ends, which would spoil binary frames.
    termios raw{};
    tcgetattr(m_slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    m_thread = std::thread(&CRtuPeer::Serve, this);
}

// Serve notices the flag on its next turn, after a poll of 10 ms at the longest. The descriptors
// are closed after the join, since the thread uses m_master until then. Answers not yet due are
// dropped.
CRtuPeer::~CRtuPeer()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_thread.join();
    close(m_slave);
    close(m_master);
}

std::vector<CRtuPeer::Request> CRtuPeer::Requests() const
{
    const std::scoped_lock lock(m_mutex);
    return m_requests;
}

// Compares the first address of a request, so a read of 10 registers from 0 doesn't count for
// address 5. Requests to silent stations count too.
int CRtuPeer::RequestCount(int station, int address) const
{
    const std::scoped_lock lock(m_mutex);
    return static_cast<int>(std::ranges::count_if(
        m_requests, [&](const Request& request) { return request.station == station && request.address == address; }));
}

// At 9600 baud the 8 characters of a binary request take 8 * 11 * 1,000,000 / 9600 = 9166
// microseconds, the fraction cut off.
std::chrono::microseconds CRtuPeer::LineTime(size_t characters) const
{
    if (m_options.pacedBaudRate <= 0)
        return {};
    return std::chrono::microseconds(static_cast<int64_t>(characters) * 11 * 1'000'000 / m_options.pacedBaudRate);
}

void CRtuPeer::Serve()
{
    std::deque<uint8_t> heard;
    for (;;) {
        std::unique_lock lock(m_mutex);
        if (m_stopping)
            return;
        const Clock::time_point now = Clock::now();
        while (!m_answers.empty() && m_answers.begin()->first <= now) {
            const std::vector<uint8_t> answer = std::move(m_answers.begin()->second);
            m_answers.erase(m_answers.begin());
            if (write(m_master, answer.data(), answer.size()) != std::ssize(answer))
                std::abort();
        }
        auto wait = std::chrono::milliseconds(10);
        // Rounded up, so that 300 microseconds left become a poll of 1 ms; cut to 0, they would
        // have the loop spin until the answer is due.
        if (!m_answers.empty())
            wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(m_answers.begin()->first - now));
        lock.unlock();

        pollfd line{m_master, POLLIN, 0};
        if (poll(&line, 1, static_cast<int>(wait.count())) <= 0 || (line.revents & POLLIN) == 0)
            continue;
        std::array<uint8_t, 256> bytes{};
        const ssize_t count = read(m_master, bytes.data(), bytes.size());
        if (count <= 0)
            continue;
        if (m_options.noise)
            std::transform(bytes.begin(), bytes.begin() + count, bytes.begin(), m_options.noise);
        heard.insert(heard.end(), bytes.begin(), bytes.begin() + count);
        // Station, function, address and count, and the check.
        const size_t length = m_options.hexCharacters ? 2 * (kReadLength - 1) : kReadLength;
        while (heard.size() >= length) {
            std::vector<uint8_t> frame(heard.begin(), heard.begin() + std::ptrdiff_t(length));
            if (m_options.hexCharacters) {
                const std::optional<std::vector<uint8_t>> bytes = FromHex(frame);
                frame = bytes && Lrc(*bytes) == 0 ? *bytes : std::vector<uint8_t>();
            } else if (Crc(frame) != 0) {
                frame.clear();
            }
            // An empty frame stands for a failed check. Dropping one byte and trying again finds
            // the next whole request behind spoilt or stray bytes, without relying on a pause to
            // mark its start.
            if (frame.empty()) {
                heard.pop_front();
                continue;
            }
            heard.erase(heard.begin(), heard.begin() + std::ptrdiff_t(length));
            // The pseudo terminal doesn't pace its bytes, so the time that the request would have
            // taken on the line is added here; the delays count from then.
            const Request request{frame[0], frame[1], frame[2] << 8 | frame[3], frame[4] << 8 | frame[5],
                                  Clock::now() + LineTime(length)};
            lock.lock();
            m_requests.push_back(request);
            // Recorded first, even if its station stays silent, so that a request's number is its
            // index in what Requests returns.
            Take(request, static_cast<int>(m_requests.size()) - 1);
            lock.unlock();
        }
    }
}

// The caller holds m_mutex, also while the test's `alter`, `delay` and `noise` run from here: they
// must not call Requests or RequestCount, which would lock it again.
void CRtuPeer::Take(const Request& request, int number)
{
    if (!m_options.stations.contains(request.station))
        return;
    std::vector<uint8_t> answer{static_cast<uint8_t>(request.station), static_cast<uint8_t>(request.function)};
    const bool known = request.function == kReadHolding || request.function == kReadInput;
    bool lacks = !known || request.count < 1 || request.count > 125;
    for (int address = request.address; !lacks && address < request.address + request.count; ++address)
        lacks = m_options.lacking.contains(address);
    if (lacks) {
        answer[1] |= 0x80;
        answer.push_back(kNoSuchAddress);
    } else {
        answer.push_back(static_cast<uint8_t>(2 * request.count));
        // Address 5 holds 10005, which is 0x2715 and goes as 0x27, then 0x15.
        for (int address = request.address; address < request.address + request.count; ++address) {
            answer.push_back(static_cast<uint8_t>(ValueAt(address) >> 8));
            answer.push_back(static_cast<uint8_t>(ValueAt(address) & 0xFF));
        }
    }
    // Copied before the check is added, because the check covers the station number too.
    std::vector<uint8_t> neighbours = answer;
    neighbours[0] = static_cast<uint8_t>(m_options.neighbour);
    const auto onLine = [this](std::vector<uint8_t> frame) {
        if (!m_options.hexCharacters) {
            AppendCrc(frame);
            return frame;
        }
        frame.push_back(Lrc(frame));
        return ToHex(frame);
    };
    neighbours = onLine(std::move(neighbours));
    Answer sent{onLine(std::move(answer))};
    if (m_options.alter)
        m_options.alter(number, request, sent);
    if (m_options.noise)
        std::ranges::transform(sent.bytes, sent.bytes.begin(), m_options.noise);
    const auto delay = m_options.delay ? m_options.delay(number, request) : std::chrono::microseconds(0);
    if (m_options.neighbour == 0) {
        Schedule(std::move(sent), request.heard + delay);
        return;
    }
    const Clock::time_point neighbourStart = request.heard + m_options.neighbourDelay;
    // Schedule makes an answer wait for the one passed to it just before, so the earlier start
    // goes in first. The other way round, the earlier one would lie before m_lastAnswerFrom, skip
    // the wait and could overlap the other.
    if (neighbourStart <= request.heard + delay) {
        Schedule({std::move(neighbours)}, neighbourStart);
        Schedule(std::move(sent), request.heard + delay);
    } else {
        Schedule(std::move(sent), request.heard + delay);
        Schedule({std::move(neighbours)}, neighbourStart);
    }
}

void CRtuPeer::Schedule(Answer sent, Clock::time_point start)
{
    // An answer that would begin while another is on its way waits until that one is over.
    if (start >= m_lastAnswerFrom && start < m_lineFreeAt)
        start = m_lineFreeAt;
    m_lastAnswerFrom = start;
    // An index of 0 means no pause at all, and one past the end is cut to the answer's length.
    const size_t pausedAt = sent.pause.count() > 0 ? std::min(sent.pausedAt, sent.bytes.size()) : 0;
    if (pausedAt > 0) {
        m_answers.emplace(start + LineTime(pausedAt),
                          std::vector(sent.bytes.begin(), sent.bytes.begin() + std::ptrdiff_t(pausedAt)));
        sent.bytes.erase(sent.bytes.begin(), sent.bytes.begin() + std::ptrdiff_t(pausedAt));
    }
    // For 7 bytes at 9600 baud with 5 ms of pause before index 3, the first three go out 3437
    // microseconds after the start and the rest at 8020 + 5000 = 13020.
    m_lineFreeAt =
        start + LineTime(pausedAt + sent.bytes.size()) + (pausedAt > 0 ? sent.pause : std::chrono::microseconds());
    // Answers due at the same time keep the order in which they were added, as equal keys of a
    // multimap do.
    m_answers.emplace(m_lineFreeAt, std::move(sent.bytes));
}

/*
 * Answers Modbus requests on a thread of its own, correctly or with the fault that a test has set.
 * Listen opens the socket and starts Serve, which polls the sockets, sends queued answers that
 * have fallen due, and passes requests to Answer; when that returns false, Serve closes the
 * connection. The sockets, the queue and the last answers belong to the thread while it runs, so
 * GoAway joins it before clearing them. The test's thread reads the arrival times under the mutex,
 * and the public settings are atomic.
 */
#include "PlcSupport/MisbehavingServer.h"

#include "PlcSupport/PortsRig.h"
#include "Support/Test.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

/// The answer to a read, after the transaction and the protocol: length, unit, function, byte count and data.
QByteArray ReadAnswer(uint16_t length, uint8_t unit, uint8_t function, const QByteArray& data)
{
    // The length is the caller's, so that it can be wrong, while the byte count follows the data.
    // A right answer with one register has the length 5: unit, function, byte count and two bytes
    // of data.
    QByteArray answer;
    answer.append(char(length >> 8)).append(char(length)).append(char(unit)).append(char(function));
    return answer.append(char(data.size())).append(data);
}

// Modbus sends the high byte first: 0x0BAD becomes 0b ad.
QByteArray Word(uint16_t word)
{
    return QByteArray().append(char(word >> 8)).append(char(word));
}

} // namespace

CMisbehavingServer::CMisbehavingServer(NetProtocol protocol) : m_isTcp(protocol == NetProtocol::Tcp)
{
    Listen();
}

CMisbehavingServer::~CMisbehavingServer()
{
    // The thread member would stop and join by itself, but the sockets would stay open.
    GoAway();
}

CHstyPtr<CComInfo> CMisbehavingServer::PanelPort(int timeoutMs) const
{
    CHstyPtr<CComInfo> port = LoopbackPort(m_port);
    ModbusPara settings = port->GetModbusPara();
    settings.protocol = m_isTcp ? NetProtocol::Tcp : NetProtocol::Udp;
    settings.rcvDataTimeOut = timeoutMs;
    settings.tryAgainTimes = 1;
    port->SetModbusPara(settings);
    return port;
}

void CMisbehavingServer::GoAway()
{
    // After a join the thread is no longer joinable, so a second call, or the destructor after a
    // call, does nothing.
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    m_thread.join();
    for (const pollfd& file : m_files)
        close(file.fd);
    m_files.clear();
    m_later.clear();
    m_lastAnswers.clear();
}

void CMisbehavingServer::ComeBack()
{
    if (!m_thread.joinable())
        Listen();
}

// Puts the main socket at m_files[0], where Serve looks for it, so the list must be empty on
// entry. The first time m_port is 0 and the system picks a free port; later calls bind the same
// one again.
void CMisbehavingServer::Listen()
{
    // Programs that the test starts mustn't keep the port open while the server is away.
    m_files.push_back({socket(AF_INET, (m_isTcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0), POLLIN});
    const int on = 1;
    // Without this, bind could fail on coming back, while old connections to the port are still
    // winding down.
    setsockopt(m_files[0].fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{AF_INET, htons(m_port), {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(m_files[0].fd, reinterpret_cast<sockaddr*>(&address), size), 0)
        << "port " << m_port << ": " << strerror(errno);
    getsockname(m_files[0].fd, reinterpret_cast<sockaddr*>(&address), &size);
    listen(m_files[0].fd, 16);
    m_port = ntohs(address.sin_port);
    // Started last, since the thread uses m_files from its first round.
    m_thread = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

// The end is left out, so a request on the border of two adjoining spans is counted once.
int CMisbehavingServer::RequestsBetween(Clock::time_point from, Clock::time_point to) const
{
    const std::scoped_lock lock(m_mutex);
    return int(
        std::ranges::count_if(m_arrivals, [&](Clock::time_point arrival) { return arrival >= from && arrival < to; }));
}

void CMisbehavingServer::Serve(const std::stop_token& stop)
{
    while (!stop.stop_requested()) {
        // The wait ends after 10 ms at the latest, so that a stop request and the queued answers
        // are seen to when no request comes in.
        poll(m_files.data(), m_files.size(), 10);
        // Moves the answers that are due to the end and keeps their order, so they go out as they
        // were queued.
        const auto due = std::stable_partition(m_later.begin(), m_later.end(),
                                               [](const auto& later) { return std::get<0>(later) > Clock::now(); });
        for (auto later = due; later != m_later.end(); ++later)
            send(std::get<1>(*later), std::get<2>(*later).data(), size_t(std::get<2>(*later).size()), MSG_NOSIGNAL);
        m_later.erase(due, m_later.end());
        // Goes over a copy, because the body adds to m_files and erases from it. A new connection
        // has its first turn after the next poll.
        for (const pollfd& file : std::vector(m_files)) {
            if (file.revents && m_isTcp && file.fd == m_files[0].fd) {
                m_files.push_back({accept4(file.fd, nullptr, nullptr, SOCK_CLOEXEC), POLLIN});
                // Small pieces go out at once instead of being gathered into one segment, which
                // the faults that split an answer depend on.
                const int on = 1;
                setsockopt(m_files.back().fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            } else if (file.revents && !Answer(file.fd)) {
                close(file.fd);
                // The system may give the closed descriptor's number to the next connection, which
                // would then receive answers meant for this one.
                std::erase_if(m_later, [&](const auto& repeated) { return std::get<1>(repeated) == file.fd; });
                m_lastAnswers.erase(file.fd);
                std::erase_if(m_files, [&](const pollfd& other) { return other.fd == file.fd; });
            }
        }
    }
}

bool CMisbehavingServer::Answer(int file)
{
    QByteArray request(300, 0);
    sockaddr peer{};
    socklen_t peerSize = sizeof peer;
    // A read request has 12 bytes: seven of header, the function, and two each for address and
    // count. A closed connection gives 0 and an error -1, so these end here too.
    if (recvfrom(file, request.data(), size_t(request.size()), 0, &peer, &peerSize) < 12)
        return false;
    {
        // Held just for the entry, so that RequestsBetween needn't wait through the sleeps below.
        const std::scoped_lock lock(m_mutex);
        m_arrivals.push_back(Clock::now());
    }
    writes += request[7] == 16;
    const auto put = [&](const QByteArray& bytes) {
        sendto(file, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL, m_isTcp ? nullptr : &peer, peerSize);
    };
    const QByteArray head = request.left(4);
    const auto unit = uint8_t(request[6]);
    const QByteArray wrong = Word(kWrongValue);
    // None, ByteByByte and Twice send this answer. The other read answers carry kWrongValue, so
    // that value in a reading shows which kind was accepted.
    const QByteArray good = head + ReadAnswer(5, unit, 3, Word(value));
    switch (fault.load()) {
    case Fault::None: put(good); break;
    // Three bytes follow the length: the unit, function 3 with its high bit set, and exception
    // code 2.
    case Fault::Exception: put(head + Hex("0003") + char(unit) + Hex("83 02")); break;
    case Fault::WrongId: put(char(head[0] ^ 0x40) + head.mid(1) + ReadAnswer(5, unit, 3, wrong)); break;
    case Fault::WrongUnit: put(head + ReadAnswer(5, unit ^ 0x40, 3, wrong)); break;
    case Fault::WrongFunction: put(head + ReadAnswer(5, unit, 4, wrong)); break;
    case Fault::Short: put(head + ReadAnswer(4, unit, 3, wrong.left(1))); break;
    case Fault::Long: put(head + ReadAnswer(7, unit, 3, wrong + wrong)); break;
    case Fault::Huge: put(head + ReadAnswer(0xFFFF, unit, 3, wrong)); break;
    case Fault::Cut: put(head + ReadAnswer(5, unit, 3, wrong).chopped(1)); break;
    case Fault::CutAndClosed: put(head + ReadAnswer(5, unit, 3, wrong).chopped(1)); return false;
    case Fault::Late:
        // Sleeps on the server's only thread, so other connections wait as well.
        std::this_thread::sleep_for(std::chrono::milliseconds(lateMs));
        put(head + ReadAnswer(5, unit, 3, wrong));
        break;
    case Fault::ByteByByte:
        for (const char byte : good) {
            put(QByteArray(1, byte));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        break;
    case Fault::Closed: return false;
    case Fault::Reset: {
        // Lingering for zero seconds makes the close in Serve send a reset instead of an orderly
        // end.
        const linger abort{1, 0};
        setsockopt(file, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        return false;
    }
    case Fault::Flood: {
        QByteArray flood;
        // The numbers run from 1 to 500 past the request's and wrap at 16 bits, so none comes
        // round to the request's own.
        for (int answer = 1; answer <= 500; ++answer)
            flood += Word(uint16_t((uint8_t(head[0]) << 8 | uint8_t(head[1])) + answer)) + head.mid(2)
                     + ReadAnswer(5, unit, 3, wrong);
        put(flood);
        break;
    }
    case Fault::Silent: break;
    case Fault::Twice:
        // The previous answer is queued ahead of the new one and falls due sooner, so it goes out
        // first even when one round sends both.
        if (const auto last = m_lastAnswers.find(file); last != m_lastAnswers.end())
            m_later.emplace_back(Clock::now() + std::chrono::milliseconds(2), file, last->second);
        m_later.emplace_back(Clock::now() + std::chrono::milliseconds(10), file, good);
        m_lastAnswers[file] = good;
        break;
    case Fault::Trailing: put(head + ReadAnswer(5, unit, 3, wrong) + Hex("0000")); break;
    case Fault::InTwo: {
        const QByteArray answer = head + ReadAnswer(5, unit, 3, wrong);
        put(answer.chopped(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        put(answer.right(1));
        break;
    }
    }
    return true;
}

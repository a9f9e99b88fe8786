/*
 * Exchanges requests and answers over one non-blocking TCP or UDP socket, with waits that end at a
 * deadline or on a cancel. Only Prepare connects, so it has to come before Send. Receive copies
 * out of m_unread, a view into m_buffer that Fetch refills. Failures and timeouts close the
 * socket, and the next Prepare opens another.
 */
#include "HmiExecute/comm/Net.h"

#include <QHostAddress>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace kestrum {

bool CNet::Prepare()
{
    // Whatever is waiting now belongs to no request; or the peer has closed the idle connection.
    if (IsOpen() && (!m_unread.empty() || Fetch() != Arrival::None))
        Close();
    m_torn = false;
    // A failed Connect can leave its socket behind, and IsOpen goes by the socket alone.
    if (!IsOpen() && !Connect())
        Close();
    return IsOpen();
}

QString CNet::Describe() const
{
    return QString("%1:%2").arg(QHostAddress(m_settings.address).toString()).arg(m_settings.port);
}

bool CNet::Connect()
{
    m_socket = socket(AF_INET, (m_settings.udp ? SOCK_DGRAM : SOCK_STREAM) | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    const int on = 1;
    if (!m_settings.udp)
        setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

    const sockaddr_in peer{AF_INET, htons(m_settings.port), {htonl(m_settings.address)}};
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0)
        return true;
    // A connection still under way makes the socket writable whether it succeeds or fails;
    // SO_ERROR tells which.
    int error = errno;
    socklen_t size = sizeof error;
    return error == EINPROGRESS && WaitFor(POLLOUT, m_settings.timeout)
           && getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool CNet::WaitFor(short event, QDeadlineTimer deadline) const
{
    pollfd wanted{m_socket, event};
    // Waiting in slices lets a cancel be noticed between them. An error or hang-up ends the wait
    // with true as well, and the next socket call reports it.
    while (!IsCancelled() && !deadline.hasExpired()) {
        if (poll(&wanted, 1, static_cast<int>(std::min<qint64>(deadline.remainingTime(), kWaitSlice.count()))) > 0)
            return true;
    }
    return false;
}

CNet::Arrival CNet::Fetch()
{
    // This overwrites the buffer under m_unread, so callers fetch only once that is used up.
    const ssize_t size = recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
    if (size > 0) {
        m_unread = {m_buffer.data(), static_cast<size_t>(size)};
        // The first arrival after Send finds the count at 0, the second finds 1 and marks the
        // answer as torn.
        m_torn = m_torn || m_datagrams++ > 0;
        return Arrival::Some;
    }
    return size < 0 && (errno == EAGAIN || errno == EINTR) ? Arrival::None : Arrival::Closed;
}

bool CNet::Send(std::span<const uint8_t> bytes)
{
    SetUnanswered(true);
    // Bytes left over here belong to an earlier answer of the attempt, which was longer than what
    // was taken of it.
    m_torn = m_torn || !m_unread.empty();
    m_datagrams = 0;
    const QDeadlineTimer deadline(m_settings.timeout);
    m_answerDue = deadline;
    while (IsOpen() && !bytes.empty()) {
        const ssize_t sent = send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0)
            bytes = bytes.subspan(static_cast<size_t>(sent));
        else if ((errno != EAGAIN && errno != EINTR) || !WaitFor(POLLOUT, deadline))
            Close();
    }
    return IsOpen();
}

ComResult CNet::Receive(std::span<uint8_t> bytes)
{
    return Receive(bytes, QDeadlineTimer(m_settings.timeout));
}

ComResult CNet::ReceiveAgain(std::span<uint8_t> bytes)
{
    // Frames that keep coming for other requests mustn't keep the attempt from its end.
    if (!m_answerDue.hasExpired())
        return Receive(bytes, m_answerDue);
    Close();
    return ComResult::TimedOut;
}

ComResult CNet::Receive(std::span<uint8_t> bytes, QDeadlineTimer deadline)
{
    while (IsOpen() && !bytes.empty()) {
        if (!m_unread.empty()) {
            const size_t size = std::min(bytes.size(), m_unread.size());
            std::copy_n(m_unread.begin(), size, bytes.begin());
            bytes = bytes.subspan(size);
            m_unread = m_unread.subspan(size);
            SetUnanswered(false);
        } else if (!WaitFor(POLLIN, deadline)) {
            // A cancel ends up here too, as WaitFor returns false for both.
            Close();
            return ComResult::TimedOut;
        } else if (Fetch() == Arrival::Closed) {
            Close();
        }
    }
    return IsOpen() ? ComResult::Done : ComResult::Failed;
}

void CNet::Close()
{
    if (IsOpen())
        close(std::exchange(m_socket, -1));
    // Bytes of the old connection mustn't answer a request on the next one.
    m_unread = {};
}

} // namespace kestrum

#pragma once

#include "HmiExecute/comm/ComSpecInfo.h"
#include "HmiExecute/comm/Connection.h"

#include <QDeadlineTimer>

namespace kestrum {

/// A TCP or UDP connection. It is a plain socket, because the camera borrows it on a thread of its own, which Qt's
/// sockets don't allow.
class CNet final : public CConnection
{
public:
    explicit CNet(const NetSettings& settings) : m_settings(settings) {}
    ~CNet() override { Close(); }
    Q_DISABLE_COPY_MOVE(CNet)

    bool Prepare() override;
    QString Describe() const override;
    bool IsOpen() const override { return m_socket >= 0; }
    bool Send(std::span<const uint8_t> bytes) override;
    /// Closes the connection when it fails, so that a late answer can't be taken for the next one.
    ComResult Receive(std::span<uint8_t> bytes) override;
    ComResult ReceiveAgain(std::span<uint8_t> bytes) override;
    /// Over UDP each answer of an attempt is one datagram, and all of it.
    bool TookWholeAnswer() const override { return !m_settings.udp || (!m_torn && m_unread.empty()); }
    void Close() override;

private:
    enum class Arrival { Some, None, Closed };

    bool Connect();
    bool WaitFor(short event, QDeadlineTimer deadline) const;
    Arrival Fetch();
    ComResult Receive(std::span<uint8_t> bytes, QDeadlineTimer deadline);

    const NetSettings m_settings;
    int m_socket = -1;
    /// Large enough for any datagram, which has to be taken whole.
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(0x10000);
    std::span<const uint8_t> m_unread;
    /// The datagrams that have come since the last request went out.
    int m_datagrams = 0;
    /// Whether an answer of this attempt came in more than one datagram, or left some of its own.
    bool m_torn = false;
    /// When the request's answer is due at the latest.
    QDeadlineTimer m_answerDue;
};

} // namespace kestrum

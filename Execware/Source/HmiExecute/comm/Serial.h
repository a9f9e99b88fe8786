#pragma once

#include "HmiExecute/comm/ComSpecInfo.h"
#include "HmiExecute/comm/Connection.h"

#include <memory>

class QSerialPort;
struct termios;

namespace kestrum {

/// What the line was asked for and what it took, when they differ in more than one and a half stop bits being sent as
/// two; empty when the line took the settings.
QString RefusedSettings(const SerialSettings& wanted, const termios& taken);

/// A serial port. It belongs to the thread that opened it, which must also close it.
class CSerial final : public CConnection
{
public:
    CSerial(QString deviceFile, const SerialSettings& settings);
    ~CSerial() override;

    /// Opens the port and closes it again: what `RefusedSettings` says of it, empty also when it can't be opened.
    QString TryLine();

    void StartRequest() override;
    bool Prepare() override;
    QString Describe() const override { return m_deviceFile; }
    QString RefusedSettings() const override { return m_refused; }
    bool IsOpen() const override { return m_port != nullptr; }
    bool Send(std::span<const uint8_t> bytes) override;
    ComResult Receive(std::span<uint8_t> bytes) override;
    ComResult ReceiveAgain(std::span<uint8_t> bytes) override;
    void Close() override;

private:
    using Clock = std::chrono::steady_clock;

    /// Until the line has been quiet as long as stations take for the end of a frame; false when it never was.
    bool WaitForSilence();
    ComResult Receive(std::span<uint8_t> bytes, Clock::time_point deadline);
    ComResult TimedOut();
    /// What the line refuses, as RefusedSettings; a port that refuses is closed again.
    QString Open();
    /// Closes a port that reports an error, as one that was unplugged does.
    bool WaitForData(std::chrono::milliseconds duration);
    /// Throws away what has come, and notes when it came.
    void Discard();
    /// How long so many characters are on the line at most, 11 bits each, and at least that in whole milliseconds.
    std::chrono::microseconds ExactLineTime(size_t characters) const;
    std::chrono::milliseconds LineTime(size_t characters) const;
    /// How long so many characters take at least, in the bits that each has on this line.
    std::chrono::microseconds ShortestLineTime(size_t characters) const;

    const QString m_deviceFile;
    const SerialSettings m_settings;
    std::unique_ptr<QSerialPort> m_port;
    QString m_refused;
    size_t m_lastSent = 0;
    /// An answer that came too late may still be on its way, and the next request must not take it for its own.
    bool m_lateAnswerPossible = false;
    Clock::time_point m_lastHeard;
    Clock::time_point m_lastSentAt;
};

} // namespace kestrum

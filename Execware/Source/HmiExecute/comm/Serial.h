#pragma once

#include "HmiExecute/comm/ComSpecInfo.h"
#include "HmiExecute/comm/Connection.h"

#include <memory>

class QSerialPort;

namespace kestrum {

/// A serial port. It belongs to the thread that opened it, which must also close it.
class CSerial final : public CConnection
{
public:
    CSerial(QString deviceFile, const SerialSettings& settings);
    ~CSerial() override;

    bool Prepare() override;
    QString Describe() const override { return m_deviceFile; }
    bool IsOpen() const override { return m_port != nullptr; }
    bool Send(std::span<const uint8_t> bytes) override;
    ComResult Receive(std::span<uint8_t> bytes) override;
    void Close() override;

private:
    void Open();
    /// Closes a port that reports an error, as one that was unplugged does.
    bool WaitForData(std::chrono::milliseconds duration);
    /// How long so many characters are on the line.
    std::chrono::milliseconds LineTime(size_t characters) const;

    const QString m_deviceFile;
    const SerialSettings m_settings;
    std::unique_ptr<QSerialPort> m_port;
    size_t m_lastSent = 0;
};

} // namespace kestrum

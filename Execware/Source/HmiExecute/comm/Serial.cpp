#include "HmiExecute/comm/Serial.h"

#include <QDeadlineTimer>
#include <QSerialPort>

namespace kestrum {
namespace {

constexpr std::chrono::milliseconds kSerialTimeout{1000};
/// Stations find the start of a request by the silence before it.
constexpr size_t kSilentCharacters = 4;
constexpr std::chrono::milliseconds kShortestSilence{2};

} // namespace

CSerial::CSerial(QString deviceFile, const SerialSettings& settings)
    : m_deviceFile(std::move(deviceFile)), m_settings(settings)
{}

CSerial::~CSerial() = default;

void CSerial::Open()
{
    static constexpr std::array kParities{QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity};
    m_port = std::make_unique<QSerialPort>(m_deviceFile);
    m_port->setDataBits(static_cast<QSerialPort::DataBits>(std::clamp(m_settings.dataBits, 5, 8)));
    m_port->setParity(kParities[std::min<size_t>(m_settings.parity, kParities.size() - 1)]);
    // The system can't send one and a half stop bits, and a receiver that expects them is content with two.
    m_port->setStopBits(m_settings.stopBits == 0 ? QSerialPort::OneStop : QSerialPort::TwoStop);
    if (m_settings.baudRate <= 0 || !m_port->setBaudRate(m_settings.baudRate) || !m_port->open(QIODevice::ReadWrite))
        Close();
}

bool CSerial::Prepare()
{
    if (!IsOpen())
        Open();
    const QDeadlineTimer deadline(kSerialTimeout);
    while (IsOpen() && !deadline.hasExpired()) {
        m_port->readAll();
        if (!WaitForData(std::max(LineTime(kSilentCharacters), kShortestSilence)))
            return IsOpen();
    }
    return false;
}

bool CSerial::Send(std::span<const uint8_t> bytes)
{
    SetUnanswered(true);
    if (!IsOpen())
        return false;
    m_lastSent = bytes.size();
    bool sent = m_port->write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)) == std::ssize(bytes);
    while (sent && m_port->bytesToWrite() > 0)
        sent = m_port->waitForBytesWritten(static_cast<int>(kSerialTimeout.count()));
    if (!sent)
        Close();
    return sent;
}

ComResult CSerial::Receive(std::span<uint8_t> bytes)
{
    const QDeadlineTimer deadline(kSerialTimeout + LineTime(m_lastSent + bytes.size()));
    while (IsOpen()) {
        if (m_port->bytesAvailable() > 0)
            SetUnanswered(false);
        if (m_port->bytesAvailable() >= std::ssize(bytes)) {
            m_port->read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
            return ComResult::Done;
        }
        if (IsCancelled() || deadline.hasExpired())
            return ComResult::TimedOut;
        WaitForData(kWaitSlice);
    }
    return ComResult::Failed;
}

void CSerial::Close()
{
    m_port.reset();
}

bool CSerial::WaitForData(std::chrono::milliseconds duration)
{
    if (m_port->waitForReadyRead(static_cast<int>(duration.count())))
        return true;
    if (m_port->error() == QSerialPort::TimeoutError)
        m_port->clearError();
    else
        Close();
    return false;
}

std::chrono::milliseconds CSerial::LineTime(size_t characters) const
{
    constexpr int64_t kBitsPerCharacter = 11;
    const int64_t baudRate = std::max(m_settings.baudRate, 1);
    return std::chrono::milliseconds(static_cast<int64_t>(characters) * kBitsPerCharacter * 1000 / baudRate + 1);
}

} // namespace kestrum

#include "HmiExecute/comm/Serial.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSerialPort>

#include <termios.h>

namespace kestrum {
namespace {

constexpr std::chrono::milliseconds kSerialTimeout{1000};
/// Stations find the start of a request by the silence before it.
constexpr size_t kSilentCharacters = 4;
constexpr std::chrono::milliseconds kShortestSilence{2};

constexpr std::array<std::pair<int, speed_t>, 18> kLineSpeeds{{
    std::pair{50, B50},
    std::pair{75, B75},
    std::pair{110, B110},
    std::pair{134, B134},
    std::pair{150, B150},
    std::pair{200, B200},
    std::pair{300, B300},
    std::pair{600, B600},
    std::pair{1200, B1200},
    std::pair{1800, B1800},
    std::pair{2400, B2400},
    std::pair{4800, B4800},
    std::pair{9600, B9600},
    std::pair{19200, B19200},
    std::pair{38400, B38400},
    std::pair{57600, B57600},
    std::pair{115200, B115200},
    std::pair{230400, B230400},
}};

/// The settings as the port is asked for them: at most eight data bits, and any other parity even.
struct LineForm
{
    int baudRate;
    int dataBits;
    size_t parity;
    bool twoStopBits;

    QString Show(const char* stopBits) const
    {
        return QString("%1 %2%3%4").arg(baudRate).arg(dataBits).arg(QChar("NOE"[parity])).arg(stopBits);
    }
    bool operator==(const LineForm&) const = default;
};

LineForm Asked(const SerialSettings& settings)
{
    return {settings.baudRate, std::clamp(settings.dataBits, 5, 8), std::min<size_t>(settings.parity, 2),
            settings.stopBits != 0};
}

} // namespace

QString RefusedSettings(const SerialSettings& wanted, const termios& taken)
{
    const LineForm asked = Asked(wanted);
    LineForm line = asked;
    // A speed outside the table is set in another way, which this reading of the line doesn't show.
    const auto speed = std::ranges::find(kLineSpeeds, cfgetospeed(&taken), &std::pair<int, speed_t>::second);
    const bool askedInTable =
        std::ranges::find(kLineSpeeds, asked.baudRate, &std::pair<int, speed_t>::first) != kLineSpeeds.end();
    if (speed != kLineSpeeds.end() && askedInTable)
        line.baudRate = speed->first;
    static constexpr std::array<tcflag_t, 4> kSizes{CS5, CS6, CS7, CS8};
    line.dataBits = 5 + static_cast<int>(std::ranges::find(kSizes, taken.c_cflag & CSIZE) - kSizes.begin());
    line.parity = (taken.c_cflag & PARENB) == 0 ? 0 : (taken.c_cflag & PARODD) != 0 ? 1 : 2;
    line.twoStopBits = (taken.c_cflag & CSTOPB) != 0;
    if (line == asked)
        return {};
    static constexpr std::array kStopBits{"1", "1.5", "2"};
    return QCoreApplication::translate("kestrum", "%1 (it takes %2)")
        .arg(asked.Show(kStopBits[std::min<size_t>(wanted.stopBits, 2)]), line.Show(line.twoStopBits ? "2" : "1"));
}

CSerial::CSerial(QString deviceFile, const SerialSettings& settings)
    : m_deviceFile(std::move(deviceFile)), m_settings(settings)
{}

CSerial::~CSerial() = default;

QString CSerial::Open()
{
    static constexpr std::array kParities{QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity};
    const LineForm asked = Asked(m_settings);
    m_port = std::make_unique<QSerialPort>(m_deviceFile);
    m_port->setDataBits(static_cast<QSerialPort::DataBits>(asked.dataBits));
    m_port->setParity(kParities[asked.parity]);
    // The system can't send one and a half stop bits, and a receiver that expects them is content with two.
    m_port->setStopBits(asked.twoStopBits ? QSerialPort::TwoStop : QSerialPort::OneStop);
    if (m_settings.baudRate <= 0 || !m_port->setBaudRate(m_settings.baudRate) || !m_port->open(QIODevice::ReadWrite)) {
        Close();
        return {};
    }
    // A line that can't do what was asked may still accept it without a word.
    termios line{};
    if (tcgetattr(static_cast<int>(m_port->handle()), &line) != 0)
        return {};
    QString refused = kestrum::RefusedSettings(m_settings, line);
    if (!refused.isEmpty())
        Close();
    return refused;
}

QString CSerial::TryLine()
{
    QString refused = Open();
    Close();
    return refused;
}

void CSerial::StartRequest()
{
    // An RTU answer names its station and function, but not its request. So after a time-out none goes out until the
    // last attempt's own answer can no longer come: its time-out has run out, and then the line has been quiet as long.
    // A station that answers late answers each attempt late, at the attempts' own spacing, which is a little longer
    // than a time-out: once a late answer has come, the line must be quiet for two before the next request.
    if (!std::exchange(m_lateAnswerPossible, false))
        return;
    std::chrono::milliseconds needed = kSerialTimeout;
    while (IsOpen() && !IsCancelled()) {
        const Clock::time_point quietFrom = std::max(m_lastHeard, m_lastSentAt + kSerialTimeout);
        const auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - quietFrom);
        if (quiet >= needed)
            return;
        if (WaitForData(std::clamp(needed - quiet, std::chrono::milliseconds(1), kWaitSlice))) {
            const Clock::time_point heard = m_lastHeard;
            Discard();
            if (m_lastHeard != heard)
                needed = 2 * kSerialTimeout;
        }
    }
}

bool CSerial::Prepare()
{
    // A port that couldn't be opened at the start may later open on a line that refuses its settings.
    if (!m_refused.isEmpty())
        return false;
    if (!IsOpen())
        m_refused = Open();
    return WaitForSilence();
}

bool CSerial::WaitForSilence()
{
    const QDeadlineTimer deadline(kSerialTimeout);
    while (IsOpen() && !deadline.hasExpired()) {
        Discard();
        if (!WaitForData(std::max(LineTime(kSilentCharacters), kShortestSilence)))
            return IsOpen();
    }
    return false;
}

bool CSerial::Send(std::span<const uint8_t> bytes)
{
    SetUnanswered(true);
    // What has come since the silence belongs to no request that is yet to go out, and the stations haven't seen the
    // end of it: the silence is waited again.
    while (IsOpen() && (m_port->bytesAvailable() > 0 || WaitForData(std::chrono::milliseconds(0)))) {
        if (!WaitForSilence())
            return false;
    }
    if (!IsOpen())
        return false;
    m_lastSent = bytes.size();
    m_lastSentAt = Clock::now();
    bool sent = m_port->write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes)) == std::ssize(bytes);
    while (sent && m_port->bytesToWrite() > 0)
        sent = m_port->waitForBytesWritten(static_cast<int>(kSerialTimeout.count()));
    if (!sent)
        Close();
    return sent;
}

ComResult CSerial::Receive(std::span<uint8_t> bytes)
{
    return Receive(bytes, Clock::now() + kSerialTimeout + LineTime(m_lastSent + bytes.size()));
}

ComResult CSerial::ReceiveAgain(std::span<uint8_t> bytes)
{
    // Frames that keep coming for others mustn't keep the attempt from its end.
    const Clock::time_point deadline = m_lastSentAt + kSerialTimeout + LineTime(m_lastSent + bytes.size());
    return Clock::now() < deadline ? Receive(bytes, deadline) : TimedOut();
}

ComResult CSerial::Receive(std::span<uint8_t> bytes, Clock::time_point deadline)
{
    // Nothing that comes before the request can have left the line is an answer to it.
    const Clock::time_point requestSent = m_lastSentAt + ShortestLineTime(m_lastSent);
    for (bool expired = Clock::now() >= deadline; IsOpen(); expired = Clock::now() >= deadline) {
        if (m_port->bytesAvailable() > 0 && Clock::now() < requestSent) {
            Discard();
            continue;
        }
        if (m_port->bytesAvailable() > 0)
            SetUnanswered(false);
        if (m_port->bytesAvailable() >= std::ssize(bytes)) {
            m_port->read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
            m_lastHeard = Clock::now();
            return ComResult::Done;
        }
        if (IsCancelled() || expired)
            return TimedOut();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        WaitForData(std::clamp(left, std::chrono::milliseconds(1), kWaitSlice));
    }
    return ComResult::Failed;
}

ComResult CSerial::TimedOut()
{
    m_lateAnswerPossible = true;
    m_lastHeard = Clock::now();
    return ComResult::TimedOut;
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

void CSerial::Discard()
{
    if (!m_port->readAll().isEmpty())
        m_lastHeard = Clock::now();
}

std::chrono::microseconds CSerial::ExactLineTime(size_t characters) const
{
    constexpr int64_t kBitsPerCharacter = 11;
    const int64_t baudRate = std::max(m_settings.baudRate, 1);
    return std::chrono::microseconds(static_cast<int64_t>(characters) * kBitsPerCharacter * 1'000'000 / baudRate);
}

std::chrono::microseconds CSerial::ShortestLineTime(size_t characters) const
{
    // A start bit, the data bits, the parity bit if any, and the stop bits: eight data bits without parity and with
    // one stop bit take 10, and an answer can come that much sooner than 11 bits a character would let it.
    const LineForm line = Asked(m_settings);
    const int64_t bits = 1 + line.dataBits + (line.parity != 0 ? 1 : 0) + (line.twoStopBits ? 2 : 1);
    const int64_t baudRate = std::max(m_settings.baudRate, 1);
    return std::chrono::microseconds(static_cast<int64_t>(characters) * bits * 1'000'000 / baudRate);
}

std::chrono::milliseconds CSerial::LineTime(size_t characters) const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(ExactLineTime(characters))
           + std::chrono::milliseconds(1);
}

} // namespace kestrum

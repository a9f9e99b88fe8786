// What the drivers read: the rules of a serial device, and the replies of a PLC.

#include "Fuzz/Targets/TargetKit.h"

#include "Drivers/ModbusSamples.h"
#include "Drivers/ScriptedPort.h"
#include "HmiExecute/comm/Net.h"
#include "PlavEx/catalogue/DeviceCatalogue.h"
#include "PlavEx/transfer/FramePlanner.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace fuzz {
namespace {

using kestrum::kModbusRequests;
using kestrum::ModbusReplyTo;
using kestrum::OtherBlocksRules;
using enum kestrum::RequestKind;

/// The drivers, loaded once, and the pause after a frame that can't be built left out.
struct Drivers
{
    Drivers() { qputenv("PLAVENOR_RULES_PAUSE_MS", "0"); }

    const CModule serial = LoadDriver("RuleDriver");
    const CModule checksums = LoadDriver("Common");
    const CModule network = LoadDriver("ModbusNet");
    const QByteArray modbusRules = CFramePlanner::Load(GetDeviceIniPath("modbus_rtu"))->DownRules().sliced(4);
};

const Drivers& TheDrivers()
{
    static const Drivers drivers;
    return drivers;
}

QByteArray WithCrc(const QByteArray& frame)
{
    const uint32_t crc = TheDrivers().checksums.Find<kestrum::ChecksumFunction>("_CrcModbus@12")(
        reinterpret_cast<const uint8_t*>(frame.data()), int32_t(frame.size()), 0);
    return frame + char(crc) + char(crc >> 8);
}

/// A rule set, loaded from a copy without spare room so that reading past its end shows; ended with the object.
class CRules
{
public:
    explicit CRules(const QByteArray& blob) : m_bytes(blob.begin(), blob.end())
    {
        m_handle = TheDrivers().serial.Find<kestrum::InitComRulesFunction>("_InitComRules@4")(m_bytes.data(),
                                                                                              uint32_t(m_bytes.size()));
    }
    ~CRules() { TheDrivers().serial.Find<kestrum::TerminalCommFunction>("_TerminalComm@0")(); }
    Q_DISABLE_COPY_MOVE(CRules)

    void* Handle() const { return m_handle; }

    kestrum::ComResult Ask(const kestrum::tagCOM_REQUEST& request, CScriptedPort& port) const
    {
        static const kestrum::CHmiDigital written = BufferOf(Hex("01 02 03 04 05 06 07 08"));
        kestrum::CHmiDigital result;
        return TheDrivers().serial.Find<kestrum::SerialCommDeviceFunction>("_CommDevice@28")(
            &port, 1, &request, &TheDrivers().checksums, &written, &result, m_handle);
    }

private:
    std::vector<uint8_t> m_bytes;
    void* m_handle = nullptr;
};

/// The first byte chooses the request and whether the reply's checksum is made to agree; the rest is the reply.
void AskWithReply(const QByteArray& rules, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const auto choice = uint8_t(bytes[0]);
    const kestrum::tagCOM_REQUEST& request = kModbusRequests[(choice & 0x7F) % std::size(kModbusRequests)];
    const bool mendCrc = (choice & 0x80) == 0;
    const CRules loaded(rules);
    CScriptedPort port;
    port.answer = [&](const QByteArray&) { return mendCrc ? WithCrc(bytes.sliced(1)) : bytes.sliced(1); };
    loaded.Ask(request, port);
}

QByteArrayList ReplySeeds(const QByteArray& rules)
{
    QByteArrayList seeds;
    const CRules loaded(rules);
    for (size_t index = 0; index < std::size(kModbusRequests); ++index) {
        CScriptedPort port;
        QByteArray reply;
        port.answer = [&](const QByteArray& frame) {
            reply = ModbusReplyTo(frame);
            return WithCrc(reply);
        };
        loaded.Ask(kModbusRequests[index], port);
        seeds.append(char(index) + reply);
    }
    return seeds;
}

/// A Modbus server over UDP on the loopback interface for one request: it answers with the datagrams given, each
/// taking the request's transaction number when it is asked to.
class CDatagramPeer
{
public:
    CDatagramPeer()
    {
        const sockaddr_in here{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof m_address;
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<const sockaddr*>(&here), sizeof here) != 0
            || getsockname(m_socket, reinterpret_cast<sockaddr*>(&m_address), &size) != 0)
            qFatal("Can't make a UDP socket for the datagrams");
    }
    ~CDatagramPeer()
    {
        if (m_thread.joinable())
            m_thread.join();
        close(m_socket);
    }
    Q_DISABLE_COPY_MOVE(CDatagramPeer)

    uint16_t Port() const { return ntohs(m_address.sin_port); }

    void Answer(QByteArrayList datagrams, bool sameTransaction)
    {
        m_thread = std::thread([this, datagrams = std::move(datagrams), sameTransaction]() mutable {
            pollfd request{m_socket, POLLIN, 0};
            if (poll(&request, 1, 1000) != 1)
                return;
            std::array<char, 512> frame;
            sockaddr_in sender{};
            socklen_t size = sizeof sender;
            const ssize_t length =
                recvfrom(m_socket, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&sender), &size);
            for (QByteArray& datagram : datagrams) {
                if (sameTransaction && length >= 2 && datagram.size() >= 2)
                    datagram.replace(0, 2, QByteArray(frame.data(), 2));
                sendto(m_socket, datagram.constData(), size_t(datagram.size()), 0,
                       reinterpret_cast<const sockaddr*>(&sender), size);
            }
        });
    }

private:
    const int m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in m_address{};
    std::thread m_thread;
};

} // namespace

void FeedRules(const QByteArray& bytes)
{
    const CRules rules(bytes);
    if (!rules.Handle())
        return;
    const CModule& serial = TheDrivers().serial;
    for (const kestrum::tagCOM_REQUEST& request : kModbusRequests) {
        CScriptedPort port;
        port.answer = [](const QByteArray& frame) { return WithCrc(ModbusReplyTo(frame)); };
        if (rules.Ask(request, port) == kestrum::ComResult::CannotBuild)
            break;
        serial.Find<kestrum::GetObjectBitLengthFunction>("_GetObjectBitLength@8")(&request, rules.Handle());
        const CFixedFrame frame(Hex("11 22 33 44"));
        kestrum::CHmiDigital value;
        serial.Find<kestrum::SetReadResultFunction>("_SetReadResut@20")(&request, &value, &frame, 0, rules.Handle());
    }
}

QByteArrayList RulesSeeds()
{
    return {TheDrivers().modbusRules, OtherBlocksRules()};
}

void FeedRulesReply(const QByteArray& bytes)
{
    AskWithReply(OtherBlocksRules(), bytes);
}

QByteArrayList RulesReplySeeds()
{
    return ReplySeeds(OtherBlocksRules());
}

void FeedModbusRtuReply(const QByteArray& bytes)
{
    AskWithReply(TheDrivers().modbusRules, bytes);
}

QByteArrayList ModbusRtuReplySeeds()
{
    return ReplySeeds(TheDrivers().modbusRules);
}

void FeedModbusTcpReply(const QByteArray& bytes)
{
    // The first byte chooses the request, the transport and whether the reply takes the request's transaction number;
    // the rest is the reply.
    if (bytes.isEmpty())
        return;
    const auto choice = uint8_t(bytes[0]);
    const kestrum::tagCOM_REQUEST& request = kModbusRequests[(choice & 0x3F) % std::size(kModbusRequests)];
    const kestrum::Transport transport = choice & 0x40 ? kestrum::Transport::Udp : kestrum::Transport::Tcp;
    const bool sameTransaction = (choice & 0x80) == 0;
    CScriptedPort port;
    port.answer = [&](const QByteArray& frame) {
        QByteArray reply = bytes.sliced(1);
        if (sameTransaction && reply.size() >= 2 && frame.size() >= 2)
            reply.replace(0, 2, frame.first(2));
        return reply;
    };
    static const kestrum::CHmiDigital written = BufferOf(Hex("01 02 03 04 05 06 07 08"));
    kestrum::CHmiDigital result;
    const kestrum::ComResult done = TheDrivers().network.Find<kestrum::NetCommDeviceFunction>("_CommDevice@28")(
        &port, &request, &written, &result, transport, 0, 0);
    if (done == kestrum::ComResult::Done && request.kind == CyclicRead)
        FuzzCheck(BytesOf(result).size() == request.byteLength, "A read brought the wrong number of bytes");
}

QByteArrayList ModbusTcpReplySeeds()
{
    QByteArrayList seeds;
    for (size_t index = 0; index < std::size(kModbusRequests); ++index) {
        CScriptedPort port;
        QByteArray reply;
        port.answer = [&](const QByteArray& frame) {
            const QByteArray pdu = ModbusReplyTo(frame.sliced(6));
            reply = frame.first(5) + char(pdu.size()) + pdu;
            return reply;
        };
        static const kestrum::CHmiDigital written = BufferOf(Hex("01 02 03 04 05 06 07 08"));
        kestrum::CHmiDigital result;
        TheDrivers().network.Find<kestrum::NetCommDeviceFunction>("_CommDevice@28")(
            &port, &kModbusRequests[index], &written, &result, kestrum::Transport::Tcp, 0, 0);
        seeds.append(char(index) + reply);
    }
    return seeds;
}

void FeedDatagrams(const QByteArray& bytes)
{
    // The first byte chooses the request and whether the answers take the request's transaction number, the second
    // how many datagrams answer it (0 to 3). Each datagram but the last is a byte of its length and that many bytes;
    // the last takes the rest.
    if (bytes.size() < 2)
        return;
    const auto choice = uint8_t(bytes[0]);
    const kestrum::tagCOM_REQUEST& request = kModbusRequests[(choice & 0x7F) % std::size(kModbusRequests)];
    QByteArrayList datagrams;
    QByteArrayView rest = QByteArrayView(bytes).sliced(2);
    for (int count = uint8_t(bytes[1]) % 4; count > 0; --count) {
        qsizetype length = rest.size();
        if (count > 1 && !rest.isEmpty()) {
            length = std::min<qsizetype>(uint8_t(rest[0]), rest.size() - 1);
            rest = rest.sliced(1);
        }
        datagrams.append(rest.first(length).toByteArray());
        rest = rest.sliced(length);
    }
    CDatagramPeer peer;
    kestrum::CNet port({INADDR_LOOPBACK, peer.Port(), true, std::chrono::milliseconds(20)});
    if (!port.Prepare())
        return;
    const bool sameTransaction = (choice & 0x80) == 0;
    const QByteArray first = datagrams.value(0);
    peer.Answer(std::move(datagrams), sameTransaction);
    static const kestrum::CHmiDigital written = BufferOf(Hex("01 02 03 04 05 06 07 08"));
    const auto ask = [&](kestrum::ICommuPort& through, kestrum::CHmiDigital& result) {
        return TheDrivers().network.Find<kestrum::NetCommDeviceFunction>("_CommDevice@28")(
            &through, &request, &written, &result, kestrum::Transport::Udp, 0, 0);
    };
    kestrum::CHmiDigital result;
    const kestrum::ComResult done = ask(port, result);
    // As the device takes an answer: of the attempt's one datagram, and the whole of it. Later datagrams are strays,
    // which the next request's start throws away; so the first alone must be the answer.
    if (done != kestrum::ComResult::Done || !port.TookWholeAnswer())
        return;
    CScriptedPort alone;
    alone.answer = [&](const QByteArray& frame) {
        QByteArray reply = first;
        if (sameTransaction && reply.size() >= 2 && frame.size() >= 2)
            reply.replace(0, 2, frame.first(2));
        return reply;
    };
    kestrum::CHmiDigital expected;
    FuzzCheck(ask(alone, expected) == kestrum::ComResult::Done && BytesOf(expected) == BytesOf(result),
              "An answer was taken that its first datagram doesn't give alone");
    if (request.kind == CyclicRead)
        FuzzCheck(BytesOf(result).size() == request.byteLength, "A read brought the wrong number of bytes");
}

QByteArrayList DatagramSeeds()
{
    // Each request's answer as one datagram.
    QByteArrayList seeds;
    for (const QByteArray& reply : ModbusTcpReplySeeds())
        seeds.append(reply.first(1) + char(1) + reply.sliced(1));
    return seeds;
}

} // namespace fuzz

// What the drivers read: the rules of a serial device, and the replies of a PLC.

#include "Fuzz/Targets/TargetKit.h"

#include "Drivers/ModbusSamples.h"
#include "Drivers/ScriptedPort.h"
#include "PlavEx/catalogue/DeviceCatalogue.h"
#include "PlavEx/transfer/FramePlanner.h"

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

} // namespace fuzz

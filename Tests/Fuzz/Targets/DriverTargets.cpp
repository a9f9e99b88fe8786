// What the drivers read: the rules of a serial device, and the replies of a PLC.

#include "Fuzz/Targets/TargetKit.h"

#include "Drivers/ScriptedPort.h"
#include "PlavEx/catalogue/DeviceCatalogue.h"
#include "PlavEx/transfer/FramePlanner.h"

#include <QtEndian>

namespace fuzz {
namespace {

using enum kestrum::RequestKind;
using kestrum::DataType;

constexpr kestrum::tagCOM_REQUEST kRequests[] = {
    {CyclicRead, 1, 3, DataType::Block, 100, 0, 10, 20},
    {CyclicRead, 1, 0, DataType::Block, 8, 0, 16, 2},
    {ReadOnce, 1, 0, DataType::Bit, 9},
    {ReadOnce, 1, 3, DataType::Bit, 9, 12},
    {ReadOnce, 1, 3, DataType::Word, 1},
    {ReadOnce, 1, 2, DataType::DWord, 1},
    {ReadOnce, 1, 3, DataType::Block, 1, 0, 4},
    {Write, 1, 0, DataType::Bit, 9},
    {Write, 1, 3, DataType::Word, 2},
    {Write, 1, 3, DataType::DWord, 2},
    {Write, 1, 3, DataType::Block, 2, 0, 4},
};

/// One rule with the kinds of block that Modbus has no use for, which serves every request.
QByteArray OtherBlocksRules()
{
    return Hex("01 01 000000  02  00 09 0102 05003a 02000204 0300 07010501 01014e 0800010102 02 0100"
               "0a0005 010101 3130 0b00 010102 0102 03 0000  01 07 04 0400 0d 0a0003 000002 010150 0900 0102030405  04")
           + (QByteArray(12, 1) + Hex("10 00 7800")).repeated(4) + Hex("04") + Hex("01 014d").repeated(4);
}

/// What a PLC answers to a station, a function and its fields.
QByteArray ModbusReplyTo(const QByteArray& request)
{
    constexpr char kLastBitRead = 2, kLastRead = 4;
    if (request.size() < 6 || request[1] > kLastRead)
        return request.left(6);
    const int count = qFromBigEndian<uint16_t>(request.constData() + 4);
    const auto bytes = uint8_t(request[1] <= kLastBitRead ? (count + 7) / 8 : 2 * count);
    return request.first(2) + char(bytes) + QByteArray(bytes, 0x5A);
}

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
    const kestrum::tagCOM_REQUEST& request = kRequests[(choice & 0x7F) % std::size(kRequests)];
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
    for (size_t index = 0; index < std::size(kRequests); ++index) {
        CScriptedPort port;
        QByteArray reply;
        port.answer = [&](const QByteArray& frame) {
            reply = ModbusReplyTo(frame);
            return WithCrc(reply);
        };
        loaded.Ask(kRequests[index], port);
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
    for (const kestrum::tagCOM_REQUEST& request : kRequests) {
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
    const kestrum::tagCOM_REQUEST& request = kRequests[(choice & 0x3F) % std::size(kRequests)];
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
    for (size_t index = 0; index < std::size(kRequests); ++index) {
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
            &port, &kRequests[index], &written, &result, kestrum::Transport::Tcp, 0, 0);
        seeds.append(char(index) + reply);
    }
    return seeds;
}

} // namespace fuzz

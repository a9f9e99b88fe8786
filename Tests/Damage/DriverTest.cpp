// What the drivers read: the rules of a serial device, and the replies of a PLC.

#include "Drivers/ScriptedPort.h"

#include "Damage/Trials.h"
#include "PlavEx/catalogue/DeviceCatalogue.h"
#include "PlavEx/transfer/FramePlanner.h"

#include <QtEndian>

namespace kestrum {
namespace {

using enum RequestKind;

constexpr tagCOM_REQUEST kModbusRequests[] = {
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

class DamagedDriverInput : public testing::Test
{
protected:
    ~DamagedDriverInput() override { EndRules(); }

    void* LoadRules(const QByteArray& blob)
    {
        // A copy without spare room, so that reading past its end shows.
        const std::vector<uint8_t> bytes(blob.begin(), blob.end());
        return m_serial.Find<InitComRulesFunction>("_InitComRules@4")(bytes.data(), uint32_t(bytes.size()));
    }
    void EndRules() { m_serial.Find<TerminalCommFunction>("_TerminalComm@0")(); }

    QByteArray WithCrc(const QByteArray& frame) const
    {
        const uint32_t crc = m_checksums.Find<ChecksumFunction>("_CrcModbus@12")(
            reinterpret_cast<const uint8_t*>(frame.data()), int32_t(frame.size()), 0);
        return frame + char(crc) + char(crc >> 8);
    }

    ComResult AskSerial(void* rules, const tagCOM_REQUEST& request, CScriptedPort& port)
    {
        CHmiDigital result;
        return m_serial.Find<SerialCommDeviceFunction>("_CommDevice@28")(&port, 1, &request, &m_checksums, &m_written,
                                                                         &result, rules);
    }

    const CModule m_serial = LoadDriver("RuleDriver");
    const CModule m_checksums = LoadDriver("Common");
    const CHmiDigital m_written = BufferOf(Hex("01 02 03 04 05 06 07 08"));
    const QByteArray m_modbusRules = CFramePlanner::Load(GetDeviceIniPath("modbus_rtu"))->DownRules().sliced(4);
};

TEST_F(DamagedDriverInput, Rules)
{
    // One rule with the kinds of block that Modbus has no use for, which serves every request.
    const QByteArray otherBlocks =
        Hex("01 01 000000  02  00 09 0102 05003a 02000204 0300 07010501 01014e 0800010102 02 0100"
            "0a0005 010101 3130 0b00 010102 0102 03 0000  01 07 04 0400 0d 0a0003 000002 010150 0900 0102030405  04")
        + (QByteArray(12, 1) + Hex("10 00 7800")).repeated(4) + Hex("04") + Hex("01 014d").repeated(4);
    ASSERT_TRUE(LoadRules(otherBlocks));

    RunTrials(100, [&](CMutator& mutator) {
        EndRules();
        void* const rules = LoadRules(mutator.Damage(mutator.OneIn(2) ? m_modbusRules : otherBlocks));
        if (!rules)
            return false;
        for (const tagCOM_REQUEST& request : kModbusRequests) {
            CScriptedPort port;
            port.answer = [&](const QByteArray& frame) { return WithCrc(ModbusReplyTo(frame)); };
            // The driver pauses after each frame that it can't build.
            if (AskSerial(rules, request, port) == ComResult::CannotBuild)
                break;
            m_serial.Find<GetObjectBitLengthFunction>("_GetObjectBitLength@8")(&request, rules);
            const CFixedFrame frame(Hex("11 22 33 44"));
            CHmiDigital value;
            m_serial.Find<SetReadResultFunction>("_SetReadResut@20")(&request, &value, &frame, 0, rules);
        }
        return true;
    });
}

TEST_F(DamagedDriverInput, SerialReply)
{
    void* const rules = LoadRules(m_modbusRules);
    RunTrials(500, [&](CMutator& mutator) {
        CScriptedPort port;
        port.answer = [&](const QByteArray& frame) { return WithCrc(mutator.Damage(ModbusReplyTo(frame))); };
        return AskSerial(rules, mutator.OneOf(kModbusRequests), port) == ComResult::Done;
    });
}

TEST_F(DamagedDriverInput, NetworkReply)
{
    auto* const ask = LoadDriver("ModbusNet").Find<NetCommDeviceFunction>("_CommDevice@28");
    RunTrials(500, [&](CMutator& mutator) {
        CScriptedPort port;
        port.answer = [&](const QByteArray& frame) {
            const auto framed = [&](const QByteArray& reply) { return frame.first(5) + char(reply.size()) + reply; };
            const QByteArray reply = ModbusReplyTo(frame.sliced(6));
            return mutator.OneIn(2) ? framed(mutator.Damage(reply)) : mutator.Damage(framed(reply));
        };
        const tagCOM_REQUEST& request = mutator.OneOf(kModbusRequests);
        const Transport transport = mutator.OneIn(2) ? Transport::Tcp : Transport::Udp;
        CHmiDigital result;
        if (ask(&port, &request, &m_written, &result, transport, 0, 0) != ComResult::Done)
            return false;
        if (request.kind == CyclicRead) {
            EXPECT_EQ(BytesOf(result).size(), request.byteLength);
        }
        return true;
    });
}

} // namespace
} // namespace kestrum

// What the drivers read: the rules of a serial device, and the replies of a PLC.

#include "Drivers/ModbusSamples.h"
#include "Drivers/ScriptedPort.h"

#include "Damage/Trials.h"
#include "PlavEx/catalogue/DeviceCatalogue.h"
#include "PlavEx/transfer/FramePlanner.h"

namespace kestrum {
namespace {

using enum RequestKind;

// Loads the real driver modules and calls their exported functions by name. A scripted port stands
// in for the device, so a test decides what bytes come back for a frame.
class DamagedDriverInput : public testing::Test
{
protected:
    // Runs before the members are destroyed, so the rules are ended while their driver is still
    // loaded.
    ~DamagedDriverInput() override { EndRules(); }

    // Returns the driver's handle for the rules, or null if it refuses them. The buffer is gone by
    // then, so the handle must not depend on it.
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
        // Modbus sends the low byte of the checksum first: 0x1234 is appended as 34 12.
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
    const QByteArray otherBlocks = OtherBlocksRules();
    // The undamaged rules must load, or a refusal in the trials would say nothing about the
    // damage.
    ASSERT_TRUE(LoadRules(otherBlocks));

    RunTrials(100, [&](CMutator& mutator) {
        // Ends the rules of the round before, or those loaded above in the first round, before new
        // ones are loaded.
        EndRules();
        void* const rules = LoadRules(mutator.Damage(mutator.OneIn(2) ? m_modbusRules : otherBlocks));
        if (!rules)
            return false;
        // Rules that were accepted despite the damage are tried with the whole set of requests.
        // The replies are valid here, so the rules are the only damaged input.
        for (const tagCOM_REQUEST& request : kModbusRequests) {
            CScriptedPort port;
            port.answer = [&](const QByteArray& frame) { return WithCrc(ModbusReplyTo(frame)); };
            // The driver pauses after each frame that it can't build.
            if (AskSerial(rules, request, port) == ComResult::CannotBuild)
                break;
            // These two functions also work from the rules. Their results are not checked; the
            // calls just have to get through.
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
        // The checksum is added after the damage, so the driver doesn't turn the reply away at
        // once and has to interpret the damaged bytes.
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
            // Puts the network header before a reply: five bytes taken over from the request and
            // then the length, so a reply of 7 bytes gets the length byte 7.
            const auto framed = [&](const QByteArray& reply) { return frame.first(5) + char(reply.size()) + reply; };
            // Without the six header bytes the request has the form that the serial replies are
            // made from.
            const QByteArray reply = ModbusReplyTo(frame.sliced(6));
            // Half of the trials keep a header that fits the damaged reply, which gets the damage
            // past the length check. In the other half the header may be hit too.
            return mutator.OneIn(2) ? framed(mutator.Damage(reply)) : mutator.Damage(framed(reply));
        };
        const tagCOM_REQUEST& request = mutator.OneOf(kModbusRequests);
        const Transport transport = mutator.OneIn(2) ? Transport::Tcp : Transport::Udp;
        CHmiDigital result;
        if (ask(&port, &request, &m_written, &result, transport, 0, 0) != ComResult::Done)
            return false;
        // A read reported as done must deliver exactly the number of bytes asked for, whatever
        // length the damaged reply claimed.
        if (request.kind == CyclicRead) {
            EXPECT_EQ(BytesOf(result).size(), request.byteLength);
        }
        return true;
    });
}

} // namespace
} // namespace kestrum

/*
 * Puts the panel's ports in front of a server that answers wrongly, late or not at all, and checks
 * what readers get, when the failure bit changes and what becomes of queued writes. Each test sets
 * the server's fault, reads or writes through a ports rig and mostly ends by clearing the fault to
 * see the link recover.
 */
#include "Support/Test.h"

#include "PlcSupport/MisbehavingServer.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"

#include <QElapsedTimer>

namespace {

constexpr int kTimeoutMs = 150;

const RegisterAddress kPolled = PlcWord(kHoldingRegisters, 0);

TEST(MisbehavingServer, NoFaultGivesAWrongValueAndEachIsSurvived)
{
    using enum Fault;
    for (const Fault fault :
         {Exception, WrongId, WrongUnit, WrongFunction, Short, Long, Huge, Cut, CutAndClosed, Late, Closed, Silent}) {
        SCOPED_TRACE(int(fault));
        CMisbehavingServer server;
        server.fault = fault;
        CPortsRig rig(*server.PanelPort(kTimeoutMs), {kPolled});
        // The fault is there from the first request, so there is no earlier value to fall back on
        // and the read has to be empty.
        EXPECT_EQ(rig.ReadFresh(kPolled), QByteArray());
        EXPECT_TRUE(rig.FailureBit());

        server.fault = None;
        EXPECT_TRUE(Eventually([&] { return !rig.Read(kPolled).isEmpty(); }));
        // The low byte comes first, so 0x1234 reads as 34 12.
        EXPECT_EQ(rig.Read(kPolled), Hex("3412"));
        EXPECT_TRUE(Eventually([&] { return !rig.FailureBit(); }));
    }
}

TEST(MisbehavingServer, ARegisterWhoseLatestReadFailedKeepsItsValueAndSaysSo)
{
    for (const bool inAFrame : {true, false}) {
        SCOPED_TRACE(inAFrame ? "in a frame" : "on its own");
        CMisbehavingServer server;
        // With an empty list the register belongs to no frame and is read only when asked for.
        CPortsRig rig(*server.PanelPort(kTimeoutMs), inAFrame ? std::vector{kPolled} : std::vector<RegisterAddress>{});
        EXPECT_EQ(rig.ReadFresh(kPolled), Hex("3412"));
        EXPECT_EQ(rig.lastReading, kestrum::Reading::Latest);

        server.fault = Fault::WrongId;
        ASSERT_TRUE(Eventually([&] { return rig.FailureBit(); }));
        EXPECT_EQ(rig.ReadFresh(kPolled), Hex("3412"));
        EXPECT_EQ(rig.lastReading, kestrum::Reading::Kept);

        // Set while the fault still holds, so that the first good answer already differs from the
        // kept value.
        server.value = 0x5678;
        server.fault = Fault::None;
        EXPECT_TRUE(Eventually([&] { return rig.Read(kPolled) == Hex("7856"); }));
        EXPECT_EQ(rig.lastReading, kestrum::Reading::Latest);
    }
}

TEST(MisbehavingServer, AnAnswerMayComeByteByByteOrAsADatagram)
{
    CMisbehavingServer slow;
    slow.fault = Fault::ByteByByte;
    EXPECT_EQ(CPortsRig(*slow.PanelPort(5000), {kPolled}).ReadFresh(kPolled), Hex("3412"));
    CMisbehavingServer udp(NetProtocol::Udp);
    EXPECT_EQ(CPortsRig(*udp.PanelPort(5000), {kPolled}).ReadFresh(kPolled), Hex("3412"));
}

TEST(MisbehavingServer, AnExceptionCostsNoTimeOut)
{
    CMisbehavingServer server;
    server.fault = Fault::Exception;
    // With a time-out of a minute, the bit can come this early only from the exception itself.
    CPortsRig rig(*server.PanelPort(60'000), {kPolled});
    EXPECT_TRUE(Eventually([&] { return rig.Read(kPolled), rig.FailureBit(); }));
}

TEST(MisbehavingServer, SilenceHoldsUpNeitherReadersNorTheEnd)
{
    CMisbehavingServer server;
    server.fault = Fault::Silent;
    CPortsRig rig(*server.PanelPort(60'000), {kPolled});
    QElapsedTimer timer;
    timer.start();
    for (int address = 0; address < 200; ++address)
        EXPECT_EQ(rig.Read(PlcWord(kHoldingRegisters, address)), QByteArray());
    // Inside the measured time, since stopping mustn't wait out the minute either. The 200 reads
    // alone would take 20 seconds at 100 ms each.
    rig.Ports().Stop();
    EXPECT_LT(timer.elapsed(), 5000) << "each read that waited would take 100 ms";
}

TEST(MisbehavingServer, WritesThatQueuedUpBehindAnUnansweredOneAreDropped)
{
    CMisbehavingServer server;
    server.fault = Fault::Silent;
    CPortsRig rig(*server.PanelPort(500));
    for (int address = 0; address < 5; ++address)
        rig.Write(PlcWord(kHoldingRegisters, address), Hex("0100"));
    ASSERT_TRUE(Eventually([&] { return rig.FailureBit(); }));
    server.fault = Fault::None;
    // A good answer shows that the link works again, so the four later writes had their chance to
    // be sent.
    EXPECT_EQ(rig.ReadFresh(kPolled), Hex("3412"));
    EXPECT_EQ(server.writes, 2) << "the first write and its one retry";
}

} // namespace

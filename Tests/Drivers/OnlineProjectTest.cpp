/*
 * Compiles small projects, runs them online against Modbus servers over TCP or a serial cable, and
 * checks what reaches the panel's local registers and the PLC. The fixture's helpers fill the
 * screen before Start: Show copies a PLC value into a local register in every pass, while
 * WriteOnPress, SetOnPress and CopyOnPress add actions to the one key. All take their PLC from the
 * current link, which Connect or UseLink has to set first. After Start nothing moves unless the
 * runtime is stepped, which RunUntil does until a condition holds.
 */
#include "Support/Test.h"

#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/MisbehavingServer.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Rig.h"

#include <QElapsedTimer>

namespace {

using testing::ElementsAre;

// Inside the key that the fixture's constructor adds.
constexpr QPoint kOnTheKey{20, 20};
constexpr int kCommFailed = 15;

/// A compiled project in the runtime, bound to a libmodbus server.
class OnlineProject : public testing::Test, public kestrum::CRig
{
protected:
    OnlineProject()
    {
        CUnitKey& key = project.Add<CUnitKey>(project.Screen(), {10, 10, 50, 50});
        for (int child = 0; child < 3; ++child)
            key.AddChild(project.Make<CUnitGroup>()); // The two looks, and the release list.
        // The key tells its children apart by their order, so the press list has to be the fourth.
        m_pressList = &key.AddChild(project.Make<CUnitGroup>());
    }

    // Call it before adding parts, as it sets the link that they are bound to, and before Start,
    // as it may replace the way the ports are made.
    void Connect(bool serial, bool exchangeWords = false)
    {
        if (serial) {
            // The cable comes first, since the server opens its PLC end.
            server.emplace(cable.emplace().PlcEnd());
            makePorts = [this](kestrum::CommunicationSetup setup) {
                // Lets the runtime find the panel's end of the cable instead of a real port.
                setup.runtimeFolder = cable->RuntimeFolder();
                return kestrum::CreateCommunication(setup);
            };
        } else {
            server.emplace();
        }
        const CHstyPtr<CComInfo> port = serial ? RtuPort() : LoopbackPort(server->Port());
        SerialPara serialSettings = port->GetSerialPara();
        ModbusPara netSettings = port->GetModbusPara();
        // Serial and network ports each have their own setting for the order of words. Both are
        // set, so that the port in use has the right one.
        serialSettings.bigIsHighWord = netSettings.isChangeWord = exchangeWords;
        port->SetSerialPara(serialSettings);
        port->SetModbusPara(netSettings);
        m_link = serial ? kPlcLink : kFirstNetLink;
        project.GetComList().SetPort(m_link, *port);
    }

    /// The screen copies a PLC register to PSW, or a bit to PSB, in every pass.
    CUnitActVarRead& Show(const RegisterAddress& source, int localAddress)
    {
        // Starting from the source keeps its data type, so both sides of the copy have the same
        // size.
        RegisterAddress target = source;
        target.linkIndex = kLocalLink;
        target.objectType = source.kind == ObjectKind::Bit ? kObjectPsb : kObjectPsw;
        target.addressMode = 1;
        // A bit in a register carries its number here, such as 9, but the PSB it is copied to is a
        // bit by itself.
        target.subAddress = 0;
        target.address = localAddress;
        auto& copy = project.Add<CUnitActVarWrite>(project.Screen());
        copy.SetRegister(target);
        // The reading side is returned so that a test can give it an indirect address.
        return *copy.AttachContained(copy.data.link, OnThePlc<CUnitActVarRead>(source));
    }

    void WriteOnPress(const RegisterAddress& target, const QString& value)
    {
        m_pressList->AddChild(OnThePlc<CUnitActVarWrite>(target)).data.value = value;
    }
    // Leaves a local trace that the press was carried out, whatever becomes of the writes to the
    // PLC.
    void SetOnPress(int psb) { m_pressList->AddChild(project.Psb<CUnitActVarWrite>(psb)).data.value = "1"; }
    /// A press copies the register of the PLC on one link into that of the PLC on another.
    void CopyOnPress(int fromLink, const RegisterAddress& source, int toLink, const RegisterAddress& target)
    {
        // A variable takes the link that is current when it is made, so the link is switched
        // between the target and the source. The source's link stays current afterwards.
        UseLink(toLink);
        auto& copy = m_pressList->AddChild(OnThePlc<CUnitActVarWrite>(target));
        UseLink(fromLink);
        copy.AttachContained(copy.data.link, OnThePlc<CUnitActVarRead>(source));
    }

    /// Where the next parts find their PLC.
    void UseLink(int link) { m_link = link; }

    bool RunUntil(const std::function<bool()>& condition)
    {
        // The step comes first in each try, so the condition sees the state after a pass.
        return Eventually([&] { return Step(), condition(); });
    }

    CTestProject project;
    // Declared before the server, which is opened on its end, so that it is destroyed after it.
    std::optional<CSerialCable> cable;
    std::optional<CModbusServer> server;

private:
    template <class Variable>
    std::unique_ptr<Variable> OnThePlc(RegisterAddress place)
    {
        auto variable = project.Make<Variable>();
        place.linkIndex = m_link;
        variable->SetRegister(place);
        return variable;
    }

    CUnitGroup* m_pressList;
    int m_link = kPlcLink;
};

/// Serial or not, and with the words exchanged or not.
class OnlineProjectOnEachLine : public OnlineProject, public testing::WithParamInterface<std::tuple<bool, bool>>
{};

TEST_P(OnlineProjectOnEachLine, ReadsAndWritesEveryKindOfValue)
{
    const auto [serial, exchanged] = GetParam();
    Connect(serial, exchanged);
    // The words of a DWord in the order of their addresses: 0x11223344 is stored as 3344, 1122, or
    // as 1122, 3344 when exchanged.
    const auto onTheLine = [exchanged = exchanged](uint16_t high, uint16_t low) {
        return exchanged ? std::vector{high, low} : std::vector{low, high};
    };
    server->Set(kCoils, 3, {1, 0});
    server->Set(kDiscreteInputs, 3, {0, 1});
    server->Set(kInputRegisters, 3, {11, 12, 13});
    // Only bit 9 is set. With the bytes swapped it would be bit 1, which is read as well.
    server->Set(kHoldingRegisters, 3, {0x0200});
    server->Set(kHoldingRegisters, 4, onTheLine(0x1122, 0x3344));
    // 0x40200000 is 2.5 as a float, and 0x40600000 below is 3.5.
    server->Set(kHoldingRegisters, 6, onTheLine(0x4020, 0));
    server->Set(kHoldingRegisters, 900, onTheLine(0x4060, 0));

    int psb = 300;
    for (const RegisterAddress& bit :
         {PlcBit(kCoils, 3), PlcBit(kCoils, 4), PlcBit(kDiscreteInputs, 3), PlcBit(kDiscreteInputs, 4),
          PlcRegisterBit(kHoldingRegisters, 3, 1), PlcRegisterBit(kHoldingRegisters, 3, 9)})
        Show(bit, psb++);
    // The targets don't overlap: the block takes PSW300 to 302, the word 303, and the DWords two
    // registers each from 304, 306 and 308.
    Show(PlcBlock(kInputRegisters, 3, 3), 300);
    Show(PlcWord(kHoldingRegisters, 3), 303);
    Show(PlcWord(kHoldingRegisters, 4, DataType::DWord), 304);
    Show(PlcWord(kHoldingRegisters, 6, DataType::DWord), 306);
    // An address that comes from a register has no frame.
    CUnitActVarRead& indirect = Show(PlcWord(kHoldingRegisters, 0, DataType::DWord), 308);
    // PSW400 gets 900 after the start, so this reads the 3.5 stored there.
    indirect.AttachContained(indirect.address.link, project.Psw(400));

    WriteOnPress(PlcBit(kCoils, 20), "1");
    WriteOnPress(PlcWord(kHoldingRegisters, 20), "-2");
    WriteOnPress(PlcWord(kHoldingRegisters, 21, DataType::DWord), "65538");
    WriteOnPress(PlcWord(kHoldingRegisters, 23, DataType::DWord), "1.5");
    WriteOnPress(PlcBlock(kHoldingRegisters, 25, 2), "ABCD");

    Start(project.Compile(RunMode::Online));
    Psw().SetWord(400, 900);
    ASSERT_TRUE(RunUntil([&] { return Psw().GetDWord(306) != 0 && Psw().GetDWord(308) != 0; }));
    // One more whole pass repeats every copy now that the awaited values have come.
    Step();
    std::vector<bool> bits;
    for (int address = 300; address < psb; ++address)
        bits.push_back(Psb().GetBit(address));
    EXPECT_THAT(bits, ElementsAre(true, false, false, true, false, true));
    EXPECT_THAT((std::array{Psw().GetWord(300), Psw().GetWord(301), Psw().GetWord(302), Psw().GetWord(303)}),
                ElementsAre(11, 12, 13, 0x0200));
    EXPECT_EQ(Psw().GetDWord(304), 0x11223344u);
    EXPECT_EQ(std::bit_cast<float>(Psw().GetDWord(306)), 2.5f);
    EXPECT_EQ(std::bit_cast<float>(Psw().GetDWord(308)), 3.5f);

    Tap(kOnTheKey);
    // The block is the last write on the press list, so it is the one to wait for.
    ASSERT_TRUE(RunUntil([&] { return server->Get(kHoldingRegisters, 25) != 0; }));
    EXPECT_EQ(server->Get(kCoils, 20), 1);
    // -2 as a 16-bit word.
    EXPECT_EQ(server->Get(kHoldingRegisters, 20), 0xFFFE);
    // 65538 is 0x00010002, so its high word is 1 and its low word 2.
    EXPECT_EQ(server->Get(kHoldingRegisters, 21, 2), onTheLine(1, 2));
    EXPECT_EQ(server->Get(kHoldingRegisters, 23, 2), onTheLine(0x3FC0, 0));
    // The first character of each pair goes into the low byte: A is 0x41 and B is 0x42.
    EXPECT_THAT(server->Get(kHoldingRegisters, 25, 2), ElementsAre(0x4241, 0x4443));
    EXPECT_FALSE(Psb().GetBit(kCommFailed));
}

INSTANTIATE_TEST_SUITE_P(Ports, OnlineProjectOnEachLine, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                             // For example, false and true give TcpHighWordFirst.
                             return std::string(std::get<0>(info.param) ? "Rtu" : "Tcp")
                                    + (std::get<1>(info.param) ? "HighWordFirst" : "LowWordFirst");
                         });

TEST_F(OnlineProject, TheScreenLivesThroughAnOutageAndItsWritesDoNot)
{
    Connect(false);
    server->Set(kHoldingRegisters, 0, {1});
    Show(PlcWord(kHoldingRegisters, 0), 300);
    CUnitActVarRead& indirect = Show(PlcWord(kInputRegisters, 0), 301);
    indirect.AttachContained(indirect.address.link, project.Psw(400));
    WriteOnPress(PlcBit(kCoils, 0), "1");
    // Comes after the write to the PLC on the press list, so it also shows that this write didn't
    // hold up the rest.
    SetOnPress(300);
    Start(project.Compile(RunMode::Online));
    ASSERT_TRUE(RunUntil([&] { return Psw().GetWord(300) == 1; }));

    server->Stop();
    ASSERT_TRUE(RunUntil([&] { return Psb().GetBit(kCommFailed); }));
    QElapsedTimer timer;
    timer.start();
    for (uint16_t pass = 1; pass <= 100; ++pass) {
        // Each pass asks for an address that has never been read, the case in which a reader might
        // wait. 100 such waits would take 10 seconds.
        Psw().SetWord(400, pass);
        Step();
    }
    EXPECT_LT(timer.elapsed(), 5000) << "each pass that waited for the PLC would take 100 ms";
    Tap(kOnTheKey);
    EXPECT_TRUE(Psb().GetBit(300));

    kestrum::ICommunication& ports = Runtime().Envir().Ports();
    // A poll that begins after the press has to end while the PLC is still away, so that the
    // queued write meets the outage and is dropped. If the server came back sooner, the write
    // might still go through.
    const uint64_t mark = ports.MarkPoll();
    ASSERT_TRUE(RunUntil([&] { return ports.HasPolledSince(mark); }));
    // A new value, since PSW300 still holds the 1 from before the outage.
    server->Set(kHoldingRegisters, 0, {2});
    server->Start();
    EXPECT_TRUE(RunUntil([&] { return Psw().GetWord(300) == 2 && !Psb().GetBit(kCommFailed); }));
    // The coil that the key should have set during the outage stays clear.
    EXPECT_EQ(server->Get(kCoils, 0), 0);
    EXPECT_THAT(LogText().toStdString(), testing::ContainsRegex("no answer\n.*restored\n$"));
}

TEST_F(OnlineProject, TheFailureBitIsSetWhileAnyPlcFailsAndClearedWhenAllAnswerAgain)
{
    std::array<CMisbehavingServer, 2> plcs;
    for (int index = 0; index < 2; ++index) {
        project.GetComList().SetPort(kFirstNetLink + index, *plcs[index].PanelPort(200));
        UseLink(kFirstNetLink + index);
        Show(PlcWord(kHoldingRegisters, 0), 300 + index);
    }
    Start(project.Compile(RunMode::Online));
    // Waits for a value that the register hasn't held before, so that a kept one can't pass for a
    // new reading. That is why the callers count `value` up.
    const auto shows = [&](int index, uint16_t value) {
        plcs[index].value = value;
        return RunUntil([&] { return Psw().GetWord(300 + index) == value; });
    };
    ASSERT_TRUE(shows(0, 1) && shows(1, 1));
    EXPECT_FALSE(Psb().GetBit(kCommFailed));

    const struct
    {
        int failing;
        Fault fault;
    } cases[] = {{0, Fault::Silent}, {1, Fault::Exception}, {0, Fault::WrongUnit}, {1, Fault::Closed}};
    uint16_t value = 2;
    for (const auto& [failing, fault] : cases) {
        SCOPED_TRACE(int(fault));
        plcs[failing].fault = fault;
        EXPECT_TRUE(RunUntil([&] { return Psb().GetBit(kCommFailed); }));
        EXPECT_TRUE(shows(1 - failing, ++value)) << "the other PLC is still read";
        // The good answers of the other PLC mustn't clear the bit.
        EXPECT_TRUE(Psb().GetBit(kCommFailed));

        plcs[failing].fault = Fault::None;
        EXPECT_TRUE(shows(failing, ++value));
        EXPECT_TRUE(RunUntil([&] { return !Psb().GetBit(kCommFailed); }));
    }
}

TEST_F(OnlineProject, AKeyCopiesARegisterOfAPlcToAnotherOnlyWhileItsLatestReadIsAnswered)
{
    // The key copies the first PLC's register into the second one's, which the screen also shows in PSW300.
    Connect(false);
    CMisbehavingServer first;
    constexpr int kFirst = kFirstNetLink + 1;
    project.GetComList().SetPort(kFirst, *first.PanelPort(200));
    UseLink(kFirst);
    // Besides showing the value, this tells the test which reading of the first PLC has arrived.
    Show(PlcWord(kHoldingRegisters, 0), 300);
    CopyOnPress(kFirst, PlcWord(kHoldingRegisters, 0), kFirstNetLink, PlcWord(kHoldingRegisters, 10));
    first.value = 1000;
    Start(project.Compile(RunMode::Online));
    ASSERT_TRUE(RunUntil([&] { return Psw().GetWord(300) == 1000; }));
    Tap(kOnTheKey);
    ASSERT_TRUE(RunUntil([&] { return server->Get(kHoldingRegisters, 10) == 1000; }));

    first.fault = Fault::WrongId;
    ASSERT_TRUE(RunUntil([&] { return Psb().GetBit(kCommFailed); }));
    // Neither 1000 nor any value of the first PLC, so a copy made in spite of the failure would be
    // seen.
    server->Set(kHoldingRegisters, 10, {7});
    // Counted as well as compared, so that a write of any value is noticed.
    const int writes = server->RequestCountAt(10);
    Tap(kOnTheKey);
    // Gives a wrongly queued write time to arrive.
    for (int pass = 0; pass < 20; ++pass)
        Step();
    EXPECT_EQ(server->RequestCountAt(10), writes);
    EXPECT_EQ(server->Get(kHoldingRegisters, 10), 7);
    EXPECT_EQ(Psw().GetWord(300), 1000) << "the screen keeps the last value";

    first.fault = Fault::None;
    first.value = 1001;
    // The press has to wait for this reading, as until then the latest read is still the failed
    // one.
    ASSERT_TRUE(RunUntil([&] { return Psw().GetWord(300) == 1001; }));
    Tap(kOnTheKey);
    EXPECT_TRUE(RunUntil([&] { return server->Get(kHoldingRegisters, 10) == 1001; }));
}

} // namespace

/*
 * Runs the communication ports against a Modbus server that the test controls, over TCP and over a
 * serial cable, and checks what is read, what arrives and how many requests it takes. A CPortsRig
 * stands for the program's side: tests ask it for values or give it writes, then compare its
 * answers, its failure bit and its errors with the server's tables or log. The ports poll while
 * the test goes on, so tests wait with ReadFresh, WaitForPoll or Eventually before they look at a
 * result that needs a round. A few tests do without a server and check the parsing of an image,
 * the comparison of line settings, raw serial timing and a device that is offline.
 */
#include "Support/Test.h"

#include "HmiExecute/comm/ComSpecInfo.h"
#include "HmiExecute/comm/Serial.h"
#include "HmiExecute/core/ByteReader.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"

#include <numeric>
#include <random>

#include <fcntl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

enum class Line { Tcp, Rtu };

// The bytes that a block of rising register values reads as, low byte first: CountingWords(200, 2)
// gives c8 00 c9 00.
QByteArray CountingWords(int first, int count)
{
    QByteArray bytes;
    for (int word = first; word < first + count; ++word)
        bytes.append(char(word)).append(char(word >> 8));
    return bytes;
}

/// The parameter's second half says whether the reads are planned as frames.
class AgainstLibmodbus : public testing::TestWithParam<std::tuple<Line, bool>>
{
protected:
    // The cable has to be there first, as the serial server is opened on its PLC end. With TCP
    // cable stays empty, and the tests use that to tell the two lines apart.
    AgainstLibmodbus()
    {
        if (std::get<Line>(GetParam()) == Line::Rtu)
            server.emplace(cable.emplace().PlcEnd());
        else
            server.emplace();
    }

    // Without planning the rig starts with no fixed reads, and the same addresses come in only
    // when a test asks for them. Both ways must give the same values.
    CPortsRig Connect(const std::vector<RegisterAddress>& reads)
    {
        const std::vector<RegisterAddress> fixed = std::get<bool>(GetParam()) ? reads : std::vector<RegisterAddress>{};
        if (cable)
            return CPortsRig(*RtuPort(), fixed, {.runtimeFolder = cable->RuntimeFolder()});
        return CPortsRig(*LoopbackPort(server->Port()), fixed);
    }

    // Declared before the server, so that it is destroyed after it: the server uses the cable's
    // end to the last.
    std::optional<CSerialCable> cable;
    std::optional<CModbusServer> server;
};

// The four tables hold different values at the same address 13, so a read that goes to the wrong
// table shows.
TEST_P(AgainstLibmodbus, EachTableGivesItsOwnValues)
{
    server->Set(kCoils, 13, {1, 0, 0, 1});
    server->Set(kDiscreteInputs, 13, {0, 1, 0, 0});
    server->Set(kInputRegisters, 13, {0x1111, 0x2222, 0x0100});
    server->Set(kHoldingRegisters, 13, {0xABCD, 0x1234, 0x8001});
    // Registers come out low byte first, so 0xABCD reads as cd ab, and a DWord takes its first
    // register first. Register 15 holds 0x8001: bits 0 and 15 are set, while 7 and 8, on either
    // side of the byte border, are not. Input register 15 holds 0x0100, where bit 8 is the one
    // that is set.
    const std::pair<RegisterAddress, const char*> cases[] = {
        {PlcBit(kCoils, 13), "01"},
        {PlcBit(kCoils, 14), "00"},
        {PlcBit(kCoils, 16), "01"},
        {PlcBit(kDiscreteInputs, 13), "00"},
        {PlcBit(kDiscreteInputs, 14), "01"},
        {PlcWord(kInputRegisters, 13), "1111"},
        {PlcWord(kHoldingRegisters, 13), "cdab"},
        {PlcWord(kHoldingRegisters, 13, DataType::DWord), "cdab 3412"},
        {PlcBlock(kInputRegisters, 13, 3), "1111 2222 0001"},
        {PlcRegisterBit(kHoldingRegisters, 15, 0), "01"},
        {PlcRegisterBit(kHoldingRegisters, 15, 7), "00"},
        {PlcRegisterBit(kHoldingRegisters, 15, 8), "00"},
        {PlcRegisterBit(kHoldingRegisters, 15, 15), "01"},
        {PlcRegisterBit(kInputRegisters, 15, 8), "01"},
    };
    std::vector<RegisterAddress> reads;
    for (const auto& row : cases)
        reads.push_back(row.first);
    CPortsRig rig = Connect(reads);
    // The index of the row is printed on failure, since several rows share an address.
    for (const auto& row : cases)
        EXPECT_EQ(rig.ReadFresh(row.first), Hex(row.second)) << &row - cases;
    EXPECT_FALSE(rig.FailureBit());
    EXPECT_THAT(rig.errors, testing::IsEmpty());
}

// A grid's records and the bits beside them, planned by the page or asked for one by one: each register gives its
// own value, and each run of neighbours takes one request a round.
TEST_P(AgainstLibmodbus, NeighboursTakeOneRequestARoundAndEachGivesItsOwnValue)
{
    server->Set(kHoldingRegisters, 10,
                {0x1110, 0x1111, 0x1112, 0x1113, 0x1114, 0x1115, 0x1116, 0x1117, 0x1118, 0x1119});
    server->Set(kCoils, 0, {1, 0, 1});
    // The reads overlap on purpose: register 10 is taken as a word and as part of a block, and 17
    // lies inside the block of 14 to 19. Together they cover 10 to 19 without a gap, which is what
    // lets one request serve them.
    const std::pair<RegisterAddress, const char*> cases[] = {
        {PlcWord(kHoldingRegisters, 10), "1011"},
        {PlcBlock(kHoldingRegisters, 10, 2), "1011 1111"},
        {PlcWord(kHoldingRegisters, 12, DataType::DWord), "1211 1311"},
        {PlcBlock(kHoldingRegisters, 14, 6), "1411 1511 1611 1711 1811 1911"},
        {PlcWord(kHoldingRegisters, 17), "1711"},
        {PlcBit(kCoils, 0), "01"},
        {PlcBit(kCoils, 1), "00"},
        {PlcBit(kCoils, 2), "01"},
    };
    std::vector<RegisterAddress> reads;
    for (const auto& row : cases)
        reads.push_back(row.first);
    CPortsRig rig = Connect(reads);
    for (const auto& row : cases)
        rig.ReadFresh(row.first);

    // Asking keeps them all in the rounds, once the first reads, which a line may still carry, are over.
    for (int round = 0; round < 5; ++round) {
        // The log starts only at the third round, so the requests of the first reads, which may
        // still have gone out one by one, don't count.
        if (round == 2)
            server->StartLog();
        // The mark is taken before the reads are asked for, so the wait ends only with polling
        // that came after it.
        const uint64_t mark = rig.Ports().MarkPoll();
        ASSERT_TRUE(Eventually([&] {
            for (const auto& row : cases)
                rig.Read(row.first);
            return rig.Ports().HasPolledSince(mark);
        }));
    }
    for (const auto& row : cases) {
        // These reads come after the last wait, and each value must be marked as the latest one,
        // not merely be right.
        EXPECT_EQ(rig.Read(row.first), Hex(row.second)) << &row - cases;
        EXPECT_EQ(rig.lastReading, kestrum::Reading::Latest) << &row - cases;
    }
    // Coils 0 to 2, and registers 10 to 19.
    const std::map<CModbusServer::Request, int> round{{{1, 0, 3}, 1}, {{3, 10, 10}, 1}};
    EXPECT_EQ(RequestsOfARound(server->Log()), round);
    EXPECT_FALSE(rig.FailureBit());
}

TEST_P(AgainstLibmodbus, WritesArriveAndAreReadBack)
{
    // A Modbus request writes at most 123 registers, so these 300 can't go out in one piece. The
    // check at register 1298 below looks at the seam where the last piece ends.
    const RegisterAddress longBlock = PlcBlock(kHoldingRegisters, 1000, 300);
    const RegisterAddress word = PlcWord(kHoldingRegisters, 5);
    server->Set(kCoils, 8, {0, 1});
    CPortsRig rig = Connect({longBlock, word});
    rig.Write(PlcBit(kCoils, 8), Hex("01"));
    rig.Write(PlcBit(kCoils, 9), Hex("00"));
    // The bytes 0d 0c go to register 6 as 0x0C0D and 0b 0a to register 7 as 0x0A0B.
    rig.Write(PlcWord(kHoldingRegisters, 6, DataType::DWord), Hex("0d0c0b0a"));
    rig.Write(longBlock, CountingWords(200, 300));
    rig.Write(word, Hex("feff"));

    // The word is written last, and this read of it comes before the looks into the server's
    // tables.
    EXPECT_EQ(rig.ReadFresh(word), Hex("feff"));
    EXPECT_THAT(server->Get(kCoils, 8, 2), testing::ElementsAre(1, 0));
    // Registers 4 and 8 lie just outside what was written and must still be 0; 5 holds the word,
    // fe ff being 0xFFFE.
    EXPECT_THAT(server->Get(kHoldingRegisters, 4, 5), testing::ElementsAre(0, 0xFFFE, 0x0C0D, 0x0A0B, 0));
    // The block starts with 200 at register 1000, so 1298 and 1299 hold 498 and 499, and 1300 is
    // past its end.
    EXPECT_THAT(server->Get(kHoldingRegisters, 1298, 3), testing::ElementsAre(498, 499, 0));
    // The block is read back in three of the four combinations; only TCP without planning leaves
    // this out.
    if (std::get<bool>(GetParam()) || cable) {
        EXPECT_EQ(rig.ReadFresh(longBlock), CountingWords(200, 300));
    }
    EXPECT_FALSE(rig.FailureBit());
}

TEST_P(AgainstLibmodbus, AWriteToAnInputOrARegisterBitFailsAndChangesNothing)
{
    // There are no reads here, planned or asked for, so whatever the server counts comes from the
    // writes.
    CPortsRig rig = Connect({});
    rig.Write(PlcWord(kInputRegisters, 0), Hex("0100"));
    rig.Write(PlcBit(kDiscreteInputs, 0), Hex("01"));
    rig.Write(PlcRegisterBit(kHoldingRegisters, 0, 0), Hex("01"));
    EXPECT_TRUE(Eventually([&] { return rig.FailureBit(); }));
    // A write that is allowed follows the three that aren't. It shows that the port goes on after
    // them, and once it has arrived the count can be taken.
    rig.Write(PlcWord(kHoldingRegisters, 1), Hex("0700"));
    EXPECT_TRUE(Eventually([&] { return server->Get(kHoldingRegisters, 1) == 7; }));
    // Only the allowed write was sent: the other three failed without a request to the server.
    EXPECT_EQ(server->RequestCount(), 1);
}

// Combine gives four runs of each test, named TcpPlanned, TcpUnplanned, RtuPlanned and
// RtuUnplanned.
INSTANTIATE_TEST_SUITE_P(Ports, AgainstLibmodbus,
                         testing::Combine(testing::Values(Line::Tcp, Line::Rtu), testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<Line>(info.param) == Line::Tcp ? "Tcp" : "Rtu")
                                    + (std::get<bool>(info.param) ? "Planned" : "Unplanned");
                         });

// Twenty pages, growing from 20 reads to 400, each with a connection of its own. A single poll
// must be enough to fill all the reads of a page.
TEST(Ports, PlannedFramesServeEveryReadOfARandomPage)
{
    CModbusServer server;
    // Register n holds n + 1, so a value tells which register it came from. The reads end at
    // register 999 + 399 = 1398 at the latest, well inside the 2000.
    std::vector<uint16_t> words(2000);
    std::iota(words.begin(), words.end(), 1);
    server.Set(kHoldingRegisters, 0, words);
    // Every third coil is set, so the expected bit follows from the address alone.
    for (int coil = 0; coil < 1000; coil += 3)
        server.Set(kCoils, coil, {1});

    // The seed is fixed, so a page that fails comes up again on the next run.
    std::mt19937 random(5);
    for (int page = 0; page < 20; ++page) {
        std::vector<RegisterAddress> reads;
        for (int count = 0; count < 10 + 10 * page; ++count) {
            // Most blocks have 1 to 3 registers, while every ninth, where count % 9 is 0, may have
            // up to 400. That mixes short neighbours with blocks too long for one request.
            reads.push_back(
                PlcBlock(kHoldingRegisters, int(random() % 1000), int(1 + random() % (count % 9 ? 3 : 400))));
            reads.push_back(PlcBit(kCoils, int(random() % 1000)));
        }
        CPortsRig rig(*LoopbackPort(server.Port()), reads);
        rig.WaitForPoll();
        for (const RegisterAddress& read : reads) {
            // Plain Read, not ReadFresh: the value has to be there already from the poll above.
            ASSERT_EQ(rig.Read(read), read.kind == ObjectKind::Bit ? QByteArray(1, read.address % 3 == 0)
                                                                   : CountingWords(read.address + 1, read.count))
                << "page " << page << ", address " << read.address;
        }
    }
}

// With this driver an area's number picks both the table and an offset: bit 5 of area 20 is coil
// 0x5005, word 2 of area 1 is input register 0x5002, and word 1 of area 4 is holding register
// 0x6001.
TEST(Ports, Nq2AreasLieAtTheirOffsets)
{
    CModbusServer server;
    server.Set(kCoils, 0x5005, {1});
    server.Set(kInputRegisters, 0x5002, {77});
    CPortsRig rig(*LoopbackPort(server.Port(), "velmo_nq2"), {PlcBit(20, 5), PlcWord(1, 2)});
    rig.Write(PlcWord(4, 1), Hex("0900"));
    EXPECT_EQ(rig.ReadFresh(PlcBit(20, 5)), Hex("01"));
    EXPECT_EQ(rig.ReadFresh(PlcWord(1, 2)), Hex("4d00"));
    EXPECT_EQ(server.Get(kHoldingRegisters, 0x6001), 9);
}

TEST(Ports, ValuesResumeAfterAnOutageButItsWritesDoNot)
{
    CModbusServer server;
    const RegisterAddress word = PlcWord(kHoldingRegisters, 0);
    server.Set(kHoldingRegisters, 0, {1});
    const CHstyPtr<CComInfo> port = LoopbackPort(server.Port());
    // A copy is changed, so it has to be set back on the port, and that before the rig is made
    // from it.
    ModbusPara settings = port->GetModbusPara();
    settings.commStatusOn = true;
    settings.commStatusAddr = 300;
    port->SetModbusPara(settings);
    CPortsRig rig(*port, {word});
    ASSERT_EQ(rig.ReadFresh(word), Hex("0100"));
    // The status words start at the address set above, and 300 has counted by the time a value has
    // arrived.
    EXPECT_GT(rig.registers.psw.GetWord(300), 0);

    server.Stop();
    ASSERT_TRUE(Eventually([&] { return rig.FailureBit(); }));
    // Written once the failure bit is up, so it falls within the outage. The last check of the
    // test wants this coil still 0: such a write is dropped, not kept for later.
    rig.Write(PlcBit(kCoils, 0), Hex("01"));
    EXPECT_EQ(rig.ReadFresh(word), Hex("0100")) << "the last value stays";
    EXPECT_GE(rig.registers.psw.GetWord(301), 4) << "each attempt is counted";
    EXPECT_EQ(rig.registers.psw.GetWord(303), 1);

    // The value changes while the server is down, so 2 can only come from a read after the
    // restart.
    server.Set(kHoldingRegisters, 0, {2});
    server.Start();
    EXPECT_TRUE(Eventually([&] { return rig.Read(word) == Hex("0200") && !rig.FailureBit(); }));
    EXPECT_EQ(server.Get(kCoils, 0), 0);
}

// The server has 100 registers, so a read of input register 500 is refused while holding register
// 1 answers. The refused read gives an empty array, not zeros, and the failure bit stands although
// the other value is good.
TEST(Ports, ARefusedFrameDoesNotStopTheOthers)
{
    CModbusServer server(0, 100);
    server.Set(kHoldingRegisters, 1, {5});
    CPortsRig rig(*LoopbackPort(server.Port()), {PlcWord(kInputRegisters, 500), PlcWord(kHoldingRegisters, 1)});
    EXPECT_EQ(rig.ReadFresh(PlcWord(kHoldingRegisters, 1)), Hex("0500"));
    EXPECT_EQ(rig.ReadFresh(PlcWord(kInputRegisters, 500)), QByteArray());
    EXPECT_TRUE(rig.FailureBit());
}

// The PLC has no register 20: read with its neighbours, it would take them down with it.
TEST(Ports, ARegisterThatIsRefusedWithItsNeighboursIsReadApartAndTheyStillAnswer)
{
    // The server has registers 0 to 19. The block ends at 19 and touches the missing 20, so the
    // two would make one request of five.
    CModbusServer server(0, 20);
    server.Set(kHoldingRegisters, 16, {1, 2, 3, 4});
    const RegisterAddress block = PlcBlock(kHoldingRegisters, 16, 4);
    const RegisterAddress missing = PlcWord(kHoldingRegisters, 20);
    CPortsRig rig(*LoopbackPort(server.Port()));
    // The block is read once before the missing register is asked for, which shows that it answers
    // by itself.
    ASSERT_EQ(rig.ReadFresh(block), Hex("0100 0200 0300 0400"));
    rig.ReadFresh(missing);
    for (int round = 0; round < 3; ++round) {
        // Register 16 changes in each round, so a block that merely kept its old value would fail.
        // Asking for the missing register again keeps it among the reads.
        server.Set(kHoldingRegisters, 16, {uint16_t(5 + round)});
        rig.Read(missing);
        QByteArray expected = Hex("0000 0200 0300 0400");
        expected[0] = char(5 + round);
        EXPECT_EQ(rig.ReadFresh(block), expected);
        EXPECT_EQ(rig.lastReading, kestrum::Reading::Latest);
    }
    EXPECT_EQ(rig.Read(missing), QByteArray());
    EXPECT_TRUE(rig.FailureBit());
}

// Two joined reads that the station refuses 6 s apart: each is joined again 10 s after its own refusal.
TEST(Ports, AReadThatWasSetApartIsJoinedAgainAfterItsOwnRefusal)
{
    // In seconds from the first refusal: the pair at 0 is refused at 0 and due again at 10, the
    // pair at 10 is refused at 6 and due at 16. The log runs from 11 to 13, where only the first
    // may be joined. One shared timer for both would show in one of the checks at the end.
    CModbusServer server;
    std::atomic<int> refused = -1;
    // Only the joined read of four is refused, so each pair still answers when it is read in two
    // parts. With -1 no address matches, and nothing is refused.
    server.Refuse([&](const CModbusServer::Request& request) {
        return request.count == 4 && request.address == refused ? CModbusServer::Refusal::Exception
                                                                : CModbusServer::Refusal::None;
    });
    // Each pair of registers touches, and is one read of four.
    const std::vector reads{PlcWord(kHoldingRegisters, 0), PlcBlock(kHoldingRegisters, 1, 3),
                            PlcWord(kHoldingRegisters, 10), PlcBlock(kHoldingRegisters, 11, 3)};
    CPortsRig rig(*LoopbackPort(server.Port()));
    for (const RegisterAddress& read : reads)
        rig.ReadFresh(read);
    using Clock = std::chrono::steady_clock;
    // Asks without a pause of note, since a register that nobody asks for drops out of the
    // polling.
    const auto askUntil = [&](Clock::time_point end) {
        while (Clock::now() < end) {
            for (const RegisterAddress& read : reads)
                rig.Read(read);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    const auto refuse = [&](int address) {
        refused = address;
        // Half a second leaves time for the joined read to go out and be refused. After that the
        // port reads the pair apart, so the refusal isn't met again.
        askUntil(Clock::now() + std::chrono::milliseconds(500));
        refused = -1;
    };
    const Clock::time_point first = Clock::now();
    refuse(0);
    askUntil(first + std::chrono::seconds(6));
    refuse(10);
    askUntil(first + std::chrono::seconds(11));
    server.StartLog();
    askUntil(first + std::chrono::seconds(13));
    const std::map<CModbusServer::Request, int> round = RequestsOfARound(server.Log());
    EXPECT_TRUE(round.contains({3, 0, 4})) << "joined again";
    EXPECT_FALSE(round.contains({3, 10, 4})) << "still apart";
    EXPECT_TRUE(round.contains({3, 10, 1}));
    // The parts kept answering, so the refusals of the joined reads must leave no failure behind.
    EXPECT_FALSE(rig.FailureBit());
}

// The catalogue's most registers of a read stand where a serial device's rules do; an image without them runs as the
// driver says.
TEST(Ports, ANetworkPortTakesTheLengthOfAReadThatItsCatalogueGivesFromTheImage)
{
    for (const bool says : {true, false}) {
        QByteArray image;
        // Appends the value low byte first, in as many bytes as asked for.
        const auto add = [&](uint32_t value, int bytes) {
            for (int index = 0; index < bytes; ++index)
                image.append(char(value >> 8 * index));
        };
        add(1, 1); // A network port,
        add(5, 4); // and its record.
        add(3, 2);
        image.append("TCP");
        add(1, 2);
        add(3, 1);
        add(16, 1);
        for (int setting = 0; setting < 10; ++setting)
            add(setting == 4 ? 1000 : 0, 4);
        // The place of what follows, counted from the start of the image, or 0 for none. The image
        // is 54 bytes long here and this field takes 4, so the place is 58, the first byte after
        // the field.
        add(says ? image.size() + 4 : 0, 4);
        if (says) {
            add(2, 4);
            add(32, 2);
        }
        kestrum::CByteReader table(image);
        const kestrum::CComSpecInfo port = kestrum::CComSpecInfo::Load(table);
        // Without that part the field stays empty instead of becoming 0, so the two cases can be
        // told apart.
        EXPECT_EQ(port.mostElements, says ? std::optional(32) : std::nullopt);
        EXPECT_TRUE(port.rules.empty());
    }
}

// A part that takes its register from a refused frame only now and then, as a data logger does at its trigger, gets its
// value as soon as the PLC answers again.
TEST(Ports, ARegisterOfARefusedFrameThatIsTakenNowAndThenIsReadInEveryRound)
{
    CModbusServer server;
    server.Set(kHoldingRegisters, 0, {7});
    std::atomic<bool> refusing = true;
    // Every request is refused until the flag falls. The flag is atomic because the server answers
    // while the test goes on.
    server.Refuse([&](const CModbusServer::Request&) {
        return refusing ? CModbusServer::Refusal::Exception : CModbusServer::Refusal::None;
    });
    const RegisterAddress level = PlcWord(kHoldingRegisters, 0);
    CPortsRig rig(*LoopbackPort(server.Port()), {level, PlcWord(kHoldingRegisters, 3)});
    rig.WaitForPoll();
    EXPECT_EQ(rig.Read(level), QByteArray());
    // A second round is let pass after the one read above, still with everything refused.
    rig.WaitForPoll();
    refusing = false;
    // Nothing asks for the register during this second. The value that the next read finds must
    // come from polling that went on by itself.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(rig.Read(level), Hex("0700"));
    EXPECT_EQ(rig.lastReading, kestrum::Reading::Latest);
}

// The page reads a block of 200 registers in two frames, or of 300 in three, one of which also holds another register.
// The PLC then loses the registers between that one and the block, and the block's values change: the block's piece in
// the refused frame is read with the other register from then on.
TEST(Ports, ABlockThatRunsOnIntoARefusedFrameTakesThatPieceFromARead)
{
    struct Case
    {
        int block;
        int other;
        int words = 200;
    };
    for (const Case& row : {Case{0, 203}, Case{4, 0}, Case{4, 0, 300}, Case{0, 303, 300}}) {
        CModbusServer server;
        // The first of the three lost registers, whichever side the block is on. For a block at 0
        // and the other at 203 it is min(200, 204) = 200, and for a block at 4 and the other at 0
        // it is min(204, 1) = 1.
        const int hole = std::min(row.block + row.words, row.other + 1);
        std::atomic<bool> holed = false;
        server.Refuse([&](const CModbusServer::Request& request) {
            // True when the request overlaps the lost registers. One that ends just before them
            // doesn't: register 0 alone, with the hole at 1, gives 0 + 1 > 1, which is false.
            const bool touches = request.address < hole + 3 && request.address + request.count > hole;
            return holed && touches ? CModbusServer::Refusal::Exception : CModbusServer::Refusal::None;
        });
        // Sets the block on the server and returns the bytes that it should read as, so the two
        // can't drift apart.
        const auto counting = [&](int first) {
            std::vector<uint16_t> values(row.words);
            std::iota(values.begin(), values.end(), uint16_t(first));
            server.Set(kHoldingRegisters, row.block, values);
            return CountingWords(first, row.words);
        };
        const RegisterAddress block = PlcBlock(kHoldingRegisters, row.block, row.words);
        CPortsRig rig(*LoopbackPort(server.Port()), {block, PlcWord(kHoldingRegisters, row.other)});
        EXPECT_EQ(rig.ReadFresh(block), counting(0));
        holed = true;
        // The hole must have been met by a round before the values change, or the old frames might
        // still bring them.
        rig.WaitForPoll();
        const QByteArray changed = counting(1000);
        const auto shows = [&] { return rig.Read(block) == changed && rig.lastReading == kestrum::Reading::Latest; };
        EXPECT_TRUE(Eventually(shows)) << "4x" << row.block << ": " << rig.Read(block).toHex(' ').toStdString();
        // Once the reads go round the hole nothing is refused any more, so the failure bit must be
        // down again.
        EXPECT_FALSE(rig.FailureBit()) << "4x" << row.block;
    }
}

TEST(Ports, ARegisterThatNobodyAsksForIsNoLongerPolled)
{
    CModbusServer server;
    CPortsRig rig(*LoopbackPort(server.Port()));
    ASSERT_EQ(rig.ReadFresh(PlcWord(kHoldingRegisters, 0)), Hex("0000"));
    // Only a port with nothing to read has polled since a mark that was never set.
    EXPECT_TRUE(Eventually([&] { return rig.Ports().HasPolledSince(UINT64_MAX); }));
}

TEST(Ports, WritesThatAreWaitingAtTheEndAreStillSent)
{
    CModbusServer server;
    CPortsRig rig(*LoopbackPort(server.Port()));
    // The writes are queued faster than they can be answered, so many still wait when Stop is
    // called. The tables are looked at straight after it, so Stop has to return only when the
    // writes are out.
    for (int address = 0; address < 50; ++address)
        rig.Write(PlcBit(kCoils, address), Hex("01"));
    rig.Ports().Stop();
    EXPECT_THAT(server.Get(kCoils, 0, 50), testing::Each(1));
}

// A network port is given a serial driver. This is reported once, the failure bit is set and reads
// give an empty array; no server is needed, as nothing is sent.
TEST(Ports, ADeviceWithoutAFittingDriverIsReported)
{
    CPortsRig rig(*LoopbackPort(1, "modbus_rtu"));
    EXPECT_THAT(rig.errors, testing::ElementsAre("Can not Load RuleDriver.dll"));
    EXPECT_TRUE(rig.FailureBit());
    EXPECT_EQ(rig.Read(PlcWord(kHoldingRegisters, 0)), QByteArray());
}

TEST(Ports, ALineIsUsedOnlyWhenItReadsBackAsThePortIsSet)
{
    // Starts from a zeroed termios, so only the speed and the flags given here count as what the
    // line took.
    const auto line = [](speed_t speed, tcflag_t flags) {
        termios taken{};
        cfsetospeed(&taken, speed);
        taken.c_cflag |= flags;
        return taken;
    };
    // As the expected texts show, parity 1 is odd and 2 even, and stopBits 0, 1 and 2 mean 1, 1.5
    // and 2 stop bits.
    const kestrum::SerialSettings even{.baudRate = 19200, .parity = 2, .stopBits = 0, .dataBits = 8};
    const kestrum::SerialSettings odd7{.baudRate = 9600, .parity = 1, .stopBits = 2, .dataBits = 7};
    // An empty text accepts the line. Otherwise it names the wanted settings and then the ones the
    // line took, and each refused row differs from its wanted settings in one point.
    const struct
    {
        kestrum::SerialSettings wanted;
        termios taken;
        const char* refused;
    } cases[] = {
        {even, line(B19200, CS8 | PARENB), ""},
        {even, line(B19200, CS8), "19200 8E1 (it takes 19200 8N1)"},
        {even, line(B9600, CS8 | PARENB), "19200 8E1 (it takes 9600 8E1)"},
        {even, line(B19200, CS8 | PARENB | PARODD), "19200 8E1 (it takes 19200 8O1)"},
        {even, line(B19200, CS8 | PARENB | CSTOPB), "19200 8E1 (it takes 19200 8E2)"},
        {odd7, line(B9600, CS7 | PARENB | PARODD | CSTOPB), ""},
        {odd7, line(B9600, CS8 | PARENB | PARODD | CSTOPB), "9600 7O2 (it takes 9600 8O2)"},
        // One and a half stop bits go out as two; a speed outside the table isn't read back.
        {{.baudRate = 9600, .stopBits = 1, .dataBits = 8}, line(B9600, CS8 | CSTOPB), ""},
        {{.baudRate = 9600, .stopBits = 1, .dataBits = 8}, line(B9600, CS8), "9600 8N1.5 (it takes 9600 8N1)"},
        {{.baudRate = 250000, .dataBits = 8}, line(B38400, CS8), ""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(kestrum::RefusedSettings(row.wanted, row.taken), row.refused);
}

TEST(Ports, ASerialRequestGoesOutAfterASilenceAndTakesNothingThatCameBeforeItWasOut)
{
    // At 1,200 baud the silence between frames is 37 ms, and the request's 8 characters take 73 ms.
    using Clock = std::chrono::steady_clock;
    using std::chrono::milliseconds;
    // A pseudo-terminal stands in for the line: the test holds the station's end, and CSerial
    // opens the other by its name.
    const int line = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_TRUE(line >= 0 && grantpt(line) == 0 && unlockpt(line) == 0);
    // Held open for the whole test, so the terminal and its settings last beyond the port's own
    // use of it.
    const int held = open(ptsname(line), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    tcgetattr(held, &raw);
    // Raw mode passes bytes on unchanged and without echo. The request ends in 0a, which a
    // terminal in its usual mode would send on as 0d 0a.
    cfmakeraw(&raw);
    tcsetattr(held, TCSANOW, &raw);
    std::thread station;
    {
        kestrum::CSerial port(QString::fromLocal8Bit(ptsname(line)), {.baudRate = 1200, .dataBits = 8});
        ASSERT_TRUE(port.Prepare());
        // Two bytes arrive before the request, and the silence has to be counted from them.
        ASSERT_EQ(write(line, "ab", 2), 2);
        const Clock::time_point heard = Clock::now();
        const QByteArray request = Hex("0103 0000 0001 840a");
        ASSERT_TRUE(port.Send({reinterpret_cast<const uint8_t*>(request.data()), size_t(request.size())}));
        // 30 ms leaves some slack below the 37 ms of the silence.
        EXPECT_GE(Clock::now() - heard, milliseconds(30)) << "the request went out right after what came";
        // The buffer is larger than the 8 bytes of the request, so anything sent too much would
        // show in the comparison.
        QByteArray sent(16, 0);
        sent.resize(read(line, sent.data(), size_t(sent.size())));
        EXPECT_EQ(sent, request);

        // Something comes at once, and the answer after the request has left the line.
        ASSERT_EQ(write(line, "early!!", 7), 7);
        station = std::thread([&] {
            // 150 ms is well after the 73 ms that the request takes on the line, so this is the
            // true answer.
            std::this_thread::sleep_for(milliseconds(150));
            EXPECT_EQ(write(line, "answer!", 7), 7);
        });
        // Both texts have 7 bytes, the length asked for. Had the early one been kept, it would
        // have filled the answer by itself.
        std::array<uint8_t, 7> answer{};
        EXPECT_EQ(port.Receive(answer), kestrum::ComResult::Done);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(answer.data()), 7), "answer!");
        station.join();
        port.Close();
    }
    close(held);
    close(line);
}

// Without a device, writes go to a memory of their own and are read back from there. Unlike on a
// live port, a single bit of a register can be written here.
TEST(Ports, AnOfflineDeviceHoldsWhatWasWritten)
{
    CPortsRig rig(*RtuPort(), {PlcWord(kHoldingRegisters, 10)}, {.online = false});
    rig.Write(PlcWord(kHoldingRegisters, 10, DataType::DWord), Hex("01020304"));
    rig.Write(PlcRegisterBit(kHoldingRegisters, 11, 15), Hex("01"));
    rig.Write(PlcBit(kCoils, 10), Hex("01"));
    RegisterAddress otherStation = PlcWord(kHoldingRegisters, 10);
    otherStation.station = 2;

    // Register 9 was never written and reads as 0. The DWord put 01 02 in register 10 and 03 04 in
    // 11, and bit 15 of 11 then turned its high byte 04 into 84.
    EXPECT_EQ(rig.Read(PlcBlock(kHoldingRegisters, 9, 3)), Hex("0000 0102 0384"));
    // Register 10 holds 0x0201, low byte first, so bit 9 is set.
    EXPECT_EQ(rig.Read(PlcRegisterBit(kHoldingRegisters, 10, 9)), Hex("01"));
    EXPECT_EQ(rig.Read(PlcBit(kCoils, 10)), Hex("01"));
    EXPECT_EQ(rig.Read(PlcBit(kCoils, 11)), Hex("00"));
    // The same address in another table, and below at another station, keeps its own value, here
    // still 0.
    EXPECT_EQ(rig.Read(PlcWord(kInputRegisters, 10)), Hex("0000"));
    EXPECT_EQ(rig.Read(otherStation), Hex("0000"));
}

} // namespace

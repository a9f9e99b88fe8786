#include "Support/Test.h"

#include "Platform/Profile.h"
#include "Platform/SafeSave.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "ProjectSupport/ScratchInstallation.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"

#include <QFile>
#include <QTest>
#include <QThread>

#include <numeric>

namespace register_map {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Refusal = CModbusServer::Refusal;

enum class Line { Tcp, Rtu };

constexpr int kFirstWatchWord = 300;
constexpr int kFailureWord = 400;
constexpr int kFirstBlockWord = 1000;
constexpr milliseconds kPatience{30'000};

uint16_t ValueAt(int address)
{
    return uint16_t(0x4000 + address);
}

std::vector<int> Addresses(int first, int count)
{
    std::vector<int> addresses(size_t(count), 0);
    std::iota(addresses.begin(), addresses.end(), first);
    return addresses;
}

/// A PLC whose map or reads are smaller than the panel's screen asks for, over the network or a serial line, and the
/// installed runtime on a screen that copies each watched holding register into PFW300 on, PSB15 into PFW400, and a
/// watched block of holding registers, if there is one, into PFW1000 on.
class RegisterMap : public testing::Test
{
protected:
    /// Before Start.
    void WatchBlock(int first, int count) { m_block = Addresses(first, count); }

    /// With a catalogue that lets the editor plan reads of at most `mostElements`, 0 for the installed one.
    void Start(Line line, std::function<Refusal(const CModbusServer::Request&)> refusal,
               const std::vector<int>& watched, int mostElements = 0)
    {
        if (line == Line::Rtu)
            m_plc.emplace(m_cable.emplace(m_bitsPerCharacter).PlcEnd());
        else
            m_plc.emplace();
        m_plc->Refuse(std::move(refusal));
        for (const int address : watched)
            m_plc->Set(kHoldingRegisters, address, {ValueAt(address)});
        for (const int address : m_block)
            m_plc->Set(kHoldingRegisters, address, {ValueAt(address)});
        m_watched = watched;
        QByteArray runData;
        {
            std::optional<CScratchInstallation> scratch;
            if (mostElements > 0) {
                scratch.emplace();
                const QString device = line == Line::Tcp ? "modbus_tcp" : "modbus_rtu";
                ASSERT_TRUE(CProfile(scratch->Path("Device/" + device + "/" + device + ".ini"))
                                .SetInt("Frames", "MaxElements", mostElements));
            }
            CTestProject project;
            const int link = line == Line::Tcp ? kFirstNetLink : kPlcLink;
            project.GetComList().SetPort(link, line == Line::Tcp ? *LoopbackPort(m_plc->Port()) : *RtuPort());
            for (size_t index = 0; index < watched.size(); ++index) {
                auto read = project.Make<CUnitActVarRead>();
                RegisterAddress address = PlcWord(kHoldingRegisters, watched[index]);
                address.linkIndex = link;
                read->SetRegister(address);
                KeepInPfw(project, kFirstWatchWord + int(index), std::move(read));
            }
            if (!m_block.empty()) {
                RegisterAddress address = PlcBlock(kHoldingRegisters, m_block.front(), int(m_block.size()));
                address.linkIndex = link;
                auto read = project.Make<CUnitActVarRead>();
                read->SetRegister(address);
                auto& copy = project.Add<CUnitActVarWrite>(project.Screen());
                copy.SetMultiWordObject(kLocalLink);
                copy.objectType = kObjectPfw;
                copy.address.value = kFirstBlockWord;
                copy.count = int(m_block.size());
                copy.AttachContained(copy.data.link, std::move(read));
            }
            if (m_blockCopy) {
                RegisterAddress from = PlcBlock(kHoldingRegisters, m_block.front(), int(m_block.size()));
                RegisterAddress to = PlcBlock(kHoldingRegisters, *m_blockCopy, int(m_block.size()));
                from.linkIndex = to.linkIndex = link;
                auto read = project.Make<CUnitActVarRead>();
                read->SetRegister(from);
                auto& copy = project.Add<CUnitActVarWrite>(project.Screen());
                copy.SetRegister(to);
                copy.AttachContained(copy.data.link, std::move(read));
            }
            KeepInPfw(project, kFailureWord, project.Psb(15));
            runData = project.Compile(RunMode::Online);
        }
        m_kestrum.MakePackage(runData);
        if (m_cable) {
            const QString ports = m_kestrum.PackageFolder() + "/SoftWare.ini";
            QFile::remove(ports);
            PutFile(ports, "[COM]\nCOM1=" + QFile::encodeName(m_cable->RuntimeFolder() + "/panel") + "\n");
        }
        m_kestrum.start();
        ASSERT_TRUE(m_kestrum.waitForStarted());
    }

    uint16_t Pfw(int word) const { return kestrum::CKestrumProcess::PfwWord(m_kestrum.PackageFolder(), word); }
    QString Log() const
    {
        return QString::fromUtf8(ReadWholeFile(m_kestrum.PackageFolder() + "/Operate.log").value_or(QByteArray()));
    }
    bool Shows(size_t index) const { return Pfw(kFirstWatchWord + int(index)) == ValueAt(m_watched[index]); }
    /// The words of the block that show anything but their own value.
    int BlockWrong() const
    {
        return int(std::ranges::count_if(m_block, [this, index = 0](int address) mutable {
            return Pfw(kFirstBlockWord + index++) != ValueAt(address);
        }));
    }

    /// Until every register but those lacking shows its value, and then for a while more: none may show another, those
    /// lacking show nothing, and PSB15 must keep to `failing` once they show.
    void Expect(bool failing, const std::set<int>& lacking = {})
    {
        const auto allShown = [&] {
            for (size_t index = 0; index < m_watched.size(); ++index) {
                if (!lacking.contains(m_watched[index]) && !Shows(index))
                    return false;
            }
            return BlockWrong() == 0;
        };
        ASSERT_TRUE(QTest::qWaitFor(allShown, int(kPatience.count())))
            << BlockWrong() << " words of the block don't show their value";
        m_plc->StartLog();
        std::map<int, int> wrong;
        int failureBitOff = 0;
        int samples = 0;
        for (const auto end = Clock::now() + milliseconds(4000); Clock::now() < end; QThread::msleep(20), ++samples) {
            for (size_t index = 0; index < m_watched.size(); ++index) {
                const bool lacks = lacking.contains(m_watched[index]);
                if (lacks ? Pfw(kFirstWatchWord + int(index)) != 0 : !Shows(index))
                    ++wrong[m_watched[index]];
            }
            if (BlockWrong() > 0)
                ++wrong[m_block.front()];
            failureBitOff += Pfw(kFailureWord) == 0;
        }
        for (const auto& [address, count] : wrong)
            ADD_FAILURE() << "4x" << address << " was wrong in " << count << " of " << samples << " samples";
        EXPECT_EQ(failureBitOff, failing ? 0 : samples) << "PSB15 was off in so many samples";
    }

    std::optional<CSerialCable> m_cable;
    std::optional<CModbusServer> m_plc;
    std::vector<int> m_watched;
    std::vector<int> m_block;
    /// Where the PLC's block is written back to it, in every pass.
    std::optional<int> m_blockCopy;
    int m_bitsPerCharacter = 11;
    kestrum::CKestrumProcess m_kestrum{QByteArray()};
};

/// A read of holding registers that touches any of these.
auto Touching(int first, int end)
{
    return [first, end](const CModbusServer::Request& request) {
        return request.function == 3 && request.address < end && request.address + request.count > first;
    };
}

class RegisterMapOnEachLine : public RegisterMap, public testing::WithParamInterface<Line>
{};

TEST_P(RegisterMapOnEachLine, AHoleBetweenShownRegistersTakesNeitherWithIt)
{
    // The page reads 4x8 to 4x11 at once, and the PLC lacks 4x9 and 4x10.
    const auto hole = Touching(9, 11);
    Start(GetParam(), [hole](const auto& request) { return hole(request) ? Refusal::Exception : Refusal::None; },
          {8, 11});
    Expect(false);
    EXPECT_EQ(Log(), "");
    // The page's read is tried again now and then, and its registers are read on their own meanwhile.
    const std::vector<CModbusServer::Request> log = m_plc->Log();
    EXPECT_LE(std::ranges::count(log, CModbusServer::Request{3, 8, 4}), 1);
    EXPECT_GT(std::ranges::count(log, CModbusServer::Request{3, 11, 1}), 10);
}

TEST_P(RegisterMapOnEachLine, APlcThatTakesFewerWordsAReadShowsEachOfThem)
{
    Start(
        GetParam(), [](const auto& request) { return request.count > 32 ? Refusal::Exception : Refusal::None; },
        Addresses(100, 60));
    Expect(false);
    EXPECT_EQ(Log(), "");
}

TEST_P(RegisterMapOnEachLine, RegistersThatThePlcLacksTakeNoOthersWithThem)
{
    const auto missing = Touching(151, 0x10000);
    const std::vector<int> watched = Addresses(100, 60);
    Start(
        GetParam(), [missing](const auto& request) { return missing(request) ? Refusal::Exception : Refusal::None; },
        watched);
    Expect(true, {watched.begin() + 51, watched.end()});
    EXPECT_EQ(Log().count('\n'), 1) << Log().toStdString();
    EXPECT_TRUE(Log().contains("a wrong or cut answer, or a refusal")) << Log().toStdString();
}

// The catalogue says that the PLC takes 32 registers a read, and it says nothing to a longer one. The page's reads
// touch, so that the runtime could join them; a serial device's rules would take 120.
TEST_P(RegisterMapOnEachLine, NoReadIsJoinedBeyondWhatTheCatalogueSaysThatThePlcTakes)
{
    Start(
        GetParam(), [](const auto& request) { return request.count > 32 ? Refusal::Silence : Refusal::None; },
        Addresses(0, 64), 32);
    Expect(false);
    EXPECT_EQ(Log(), "");
}

// The page reads the block in two frames, 4x0+123 and 4x123+81, the second of which also holds 4x203, and the PLC lacks
// 4x200 to 4x202.
TEST_P(RegisterMapOnEachLine, ABlockThatRunsOnIntoARefusedFrameShowsWholeOnceBothOfItsPiecesAnswer)
{
    const auto hole = Touching(200, 203);
    WatchBlock(0, 200);
    Start(GetParam(), [hole](const auto& request) { return hole(request) ? Refusal::Exception : Refusal::None; },
          {203});
    Expect(false);
    EXPECT_EQ(Log(), "");
    // The block's tail is read with the refused frame's other register, and its head with the first frame.
    const std::vector<CModbusServer::Request> log = m_plc->Log();
    EXPECT_GT(std::ranges::count(log, CModbusServer::Request{3, 123, 77}), 10);
    EXPECT_GT(std::ranges::count(log, CModbusServer::Request{3, 0, 123}), 10);
    EXPECT_LE(std::ranges::count(log, CModbusServer::Request{3, 123, 81}), 1);
}

// Eight data bits, no parity and one stop bit: ten bits a character, so that a long request leaves the line sooner than
// eleven bits a character would let it, and the PLC answers at once. The block that the page reads is written back to
// the PLC in every pass, in one request of 209 bytes.
TEST_F(RegisterMap, TheAnswerToALongWriteOnALineOfTenBitsACharacterIsTaken)
{
    m_bitsPerCharacter = 10;
    WatchBlock(0, 100);
    m_blockCopy = 1000;
    Start(Line::Rtu, [](const auto&) { return Refusal::None; }, {});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_plc->Get(kHoldingRegisters, 1099) == ValueAt(99); }, int(kPatience.count())));
    QTest::qWait(6000);
    EXPECT_EQ(Pfw(kFailureWord), 0);
    EXPECT_EQ(Log(), "");
}

INSTANTIATE_TEST_SUITE_P(, RegisterMapOnEachLine, testing::Values(Line::Tcp, Line::Rtu),
                         [](const testing::TestParamInfo<Line>& line) {
                             return line.param == Line::Tcp ? "Tcp" : "Rtu";
                         });

} // namespace register_map

/*
 * Checks that a runtime that reads a PLC over UDP takes no value from an answer of the wrong
 * length. The fixture leads one PLC register both to a retentive word and to a second PLC, so that
 * a wrong value would show in either. The test waits for good values, then sets one fault at a
 * time, samples both places while it lasts, and ends it with a new value. By then the log must
 * have gained one failure line and one recovery line.
 */
#include "Support/Test.h"

#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/MisbehavingServer.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"

#include <QTest>
#include <QThread>

#include <map>

namespace {

using std::chrono::milliseconds;

constexpr int kDatagramTimeoutMs = 300;
constexpr int kDatagramPatienceMs = 20'000;
constexpr int kDatagramShownWord = 300;
constexpr int kDatagramFailureWord = 301;
constexpr int kDatagramCopyTarget = 10;

/// The installed runtime on a project whose PLC is a server of ours over UDP. Its screen keeps the PLC's 4x0 in PFW300
/// and PSB15 in PFW301, and copies 4x0 into 4x10 of a second PLC in every pass.
class Datagrams : public testing::Test
{
protected:
    Datagrams()
    {
        CTestProject project;
        project.GetComList().SetPort(kFirstNetLink, *m_plc.PanelPort(kDatagramTimeoutMs));
        project.GetComList().SetPort(kFirstNetLink + 1, *LoopbackPort(m_second.Port()));
        // Called once for each of the two places the value goes to, as each takes a read unit of
        // its own.
        const auto plcRegister = [&] {
            auto read = project.Make<CUnitActVarRead>();
            RegisterAddress address = PlcWord(kHoldingRegisters, 0);
            address.linkIndex = kFirstNetLink;
            read->SetRegister(address);
            return read;
        };
        KeepInPfw(project, kDatagramShownWord, plcRegister());
        KeepInPfw(project, kDatagramFailureWord, project.Psb(15));
        auto& copy = project.Add<CUnitActVarWrite>(project.Screen());
        RegisterAddress target = PlcWord(kHoldingRegisters, kDatagramCopyTarget);
        target.linkIndex = kFirstNetLink + 1;
        copy.SetRegister(target);
        copy.AttachContained(copy.data.link, plcRegister());
        m_program.emplace(project.Compile(RunMode::Online));
        m_program->start();
    }

    bool Await(const std::function<bool()>& condition) const { return QTest::qWaitFor(condition, kDatagramPatienceMs); }
    uint16_t Pfw(int word) const { return m_program->PfwWord(word); }

    // The servers stand before the program: the constructor needs their ports, and destruction in
    // reverse order ends the program while they still exist.
    CMisbehavingServer m_plc{NetProtocol::Udp};
    CModbusServer m_second;
    std::optional<kestrum::CKestrumProcess> m_program;
};

TEST_F(Datagrams, ADatagramWhoseSizeDiffersFromWhatItsHeaderSaysIsRefused)
{
    uint16_t value = 1000;
    m_plc.value = value;
    // Both places must hold 1000 before the first fault, or what they held before the first good
    // read would count as wrong below.
    ASSERT_TRUE(Await([&] {
        return Pfw(kDatagramShownWord) == value && m_second.Get(kHoldingRegisters, kDatagramCopyTarget) == value;
    }));
    const struct
    {
        const char* what;
        Fault fault;
    } cases[] = {{"two bytes after the frame", Fault::Trailing},
                 {"the frame in two datagrams", Fault::InTwo},
                 {"half the frame", Fault::Cut}};
    for (const auto& [what, fault] : cases) {
        SCOPED_TRACE(what);
        // The lines that this case adds start after this many.
        const qsizetype linesBefore = m_program->LogText().count('\n');
        m_plc.fault = fault;
        // PSB15 comes on at the end of the first failed request, and stays on.
        std::map<std::pair<const char*, uint16_t>, int> wrong;
        int failing = 0;
        // Three seconds are ten times the timeout of 300 ms, which leaves room for several failed
        // requests; a sample is taken about every 5 ms.
        for (const auto end = std::chrono::steady_clock::now() + milliseconds(3000);
             std::chrono::steady_clock::now() < end; QThread::msleep(5)) {
            if (const uint16_t shown = Pfw(kDatagramShownWord); shown != value)
                ++wrong[{"PFW300", shown}];
            if (const uint16_t copied = m_second.Get(kHoldingRegisters, kDatagramCopyTarget); copied != value)
                ++wrong[{"the second PLC", copied}];
            // The word holds a bit, 0 or 1, so this counts the samples that saw the failure.
            failing += Pfw(kDatagramFailureWord);
        }
        for (const auto& [where, count] : wrong)
            ADD_FAILURE() << where.first << " showed " << where.second << " " << count << " times";
        EXPECT_GT(failing, 0);
        EXPECT_EQ(Pfw(kDatagramFailureWord), 1);

        // The value changes before the fault ends, from 1000 to 1001 in the first case, so that
        // only a fresh good answer can pass for recovery, not the value still held.
        m_plc.value = ++value;
        m_plc.fault = Fault::None;
        EXPECT_TRUE(Await([&] { return Pfw(kDatagramShownWord) == value && Pfw(kDatagramFailureWord) == 0; }));
        const QStringList lines = m_program->LogText().split('\n', Qt::SkipEmptyParts).mid(linesBefore);
        // However many requests failed, the log has one line for the failure and one for the
        // recovery.
        ASSERT_EQ(lines.size(), 2) << m_program->LogText().toStdString();
        EXPECT_TRUE(lines[0].endsWith("a wrong or cut answer, or a refusal")) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].endsWith("communication is restored")) << lines[1].toStdString();
    }
}

} // namespace

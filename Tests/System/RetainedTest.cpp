#include "Support/Test.h"

#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/RetentiveFile.h"
#include "Platform/RuntimeInstance.h"
#include "Platform/SafeSave.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/MisbehavingServer.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"

#include <QTest>

#include <iostream>

#include <csignal>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// The PLC's register holds the time in units of 10 ms; the runtime copies it into PFW300 at each pass, counts the
/// passes in PFW301, and then copies both words into two other pages of the area.
constexpr int kTimeWord = 300;
constexpr int kCountWord = 301;
constexpr int kCopies[] = {20300, 40300};
constexpr int kTimeUnitMs = 10;
/// A second, and what the PLC's value may be older than the pass that copied it: a round of the port and a pass.
constexpr milliseconds kLongestAge{1000 + 100};

class Retained : public testing::Test
{
protected:
    Retained()
    {
        CTestProject project;
        project.GetComList().SetPort(kFirstNetLink, *m_plc.PanelPort(400));
        auto plc = project.Make<CUnitActVarRead>();
        RegisterAddress address = PlcWord(kHoldingRegisters, 0);
        address.linkIndex = kFirstNetLink;
        plc->SetRegister(address);
        KeepInPfw(project, kTimeWord, std::move(plc));
        auto plusOne = project.Make<CUnitActOpteGeneral>();
        plusOne->AttachContained(plusOne->operand.link, Pfw(project, kCountWord));
        plusOne->rightOperand.value = 1;
        KeepInPfw(project, kCountWord, std::move(plusOne));
        for (const int copy : kCopies) {
            KeepInPfw(project, copy, Pfw(project, kTimeWord));
            KeepInPfw(project, copy + 1, Pfw(project, kCountWord));
        }
        m_runtime = std::make_unique<kestrum::CKestrumProcess>(project.Compile(RunMode::Online));
        m_clock = std::jthread([this](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                m_plc.value = uint16_t(Now().count() / kTimeUnitMs);
                std::this_thread::sleep_for(milliseconds(1));
            }
        });
    }

    static std::unique_ptr<CUnitActVarRead> Pfw(CTestProject& project, int word)
    {
        auto read = project.Make<CUnitActVarRead>();
        read->SetRegister({.linkIndex = kLocalLink,
                           .kind = ObjectKind::Register,
                           .objectType = kObjectPfw,
                           .dataType = DataType::Word,
                           .addressMode = 1,
                           .address = word});
        return read;
    }

    milliseconds Now() const { return std::chrono::duration_cast<milliseconds>(Clock::now() - m_epoch); }

    /// What a start would find in the data folder: its two files are copied, and read by the runtime's own code.
    std::vector<uint16_t> OnDisk()
    {
        const QTemporaryDir scratch;
        for (const char* name : {kRetainedRegistersFile, kRetainedJournalFile}) {
            if (const auto bytes = ReadWholeFile(m_runtime->DataFolder() + '/' + name))
                PutFile(scratch.filePath(name), *bytes);
        }
        kestrum::COperateLog log(scratch.path());
        kestrum::CRetentiveFile file(scratch.path(), 65536, {}, log);
        kestrum::CRegister area(kestrum::CRegister::kWordArea);
        file.Serve(area);
        std::vector<uint16_t> words;
        for (const int word : {kTimeWord, kCountWord, kCopies[0], kCopies[0] + 1, kCopies[1], kCopies[1] + 1})
            words.push_back(area.GetWord(word));
        return words;
    }

    /// The words on the disk are of one pass, and that pass is at most a second old.
    void ExpectWholeAndRecent(milliseconds moment, milliseconds& oldest)
    {
        const std::vector<uint16_t> words = OnDisk();
        ASSERT_NE(words[1], 0) << "the first pass is on the disk";
        EXPECT_EQ(words[0], words[2]);
        EXPECT_EQ(words[0], words[4]);
        EXPECT_EQ(words[1], words[3]);
        EXPECT_EQ(words[1], words[5]);
        const milliseconds age(uint16_t(moment.count() / kTimeUnitMs - words[0]) * kTimeUnitMs);
        EXPECT_LE(age, kLongestAge) << "at " << moment.count() << " ms, words " << testing::PrintToString(words);
        oldest = std::max(oldest, age);
    }

    /// Until the run has put a pass with the PLC's value on the disk.
    void AwaitFirstPass()
    {
        const uint16_t before = m_runtime->PfwWord(kTimeWord);
        m_runtime->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_runtime->PfwWord(kTimeWord) != before; }, 20000));
    }

    const Clock::time_point m_epoch = Clock::now();
    CMisbehavingServer m_plc;
    std::unique_ptr<kestrum::CKestrumProcess> m_runtime;
    std::jthread m_clock;
    std::mt19937 m_random{20261229};
};

TEST_F(Retained, WhatIsOnTheDiskIsOfOnePassAndAtMostASecondOldWheneverTheRuntimeStopsOrIsKilled)
{
    const int stops = std::max(1, qEnvironmentVariableIntValue("PLAVENOR_RETAINED_STOPS")) * 60;
    const int kills = std::max(1, qEnvironmentVariableIntValue("PLAVENOR_RETAINED_KILLS")) * 20;
    std::uniform_int_distribution<int> pause(0, 1500);
    milliseconds oldest{};

    AwaitFirstPass();
    for (int stop = 0; stop < stops && !HasFailure(); ++stop) {
        SCOPED_TRACE("stop " + std::to_string(stop));
        QTest::qWait(pause(m_random) / 5);
        // A runtime that ended has the number 0, which would stop every process of the test's group.
        const auto runtime = pid_t(m_runtime->processId());
        ASSERT_GT(runtime, 0) << "the runtime ended with " << m_runtime->exitCode() << ", status "
                              << m_runtime->exitStatus();
        const milliseconds moment = Now();
        kill(runtime, SIGSTOP);
        ExpectWholeAndRecent(moment, oldest);
        kill(runtime, SIGCONT);
    }
    for (int killed = 0; killed < kills && !HasFailure(); ++killed) {
        SCOPED_TRACE("kill " + std::to_string(killed));
        QTest::qWait(pause(m_random));
        const milliseconds moment = Now();
        m_runtime->kill();
        m_runtime->waitForFinished();
        ExpectWholeAndRecent(moment, oldest);
        AwaitFirstPass();
    }
    RecordProperty("OldestMs", int(oldest.count()));
    std::cout << stops << " stops and " << kills << " kills, the oldest on the disk " << oldest.count() << " ms\n";
}

} // namespace

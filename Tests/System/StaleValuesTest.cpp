#include "Support/Test.h"

#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/charts/TimeTrendLayout.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/PartKind.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/MisbehavingServer.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"

#include <QTest>
#include <QThread>

namespace {

using std::chrono::milliseconds;

constexpr int kStaleTimeoutMs = 300;
constexpr milliseconds kStalePatience{20'000};
/// Long enough for several rounds of a failing port, each a request, its retry and the pause.
constexpr milliseconds kStaleTime{2500};

constexpr int kKeptWord = 300;
constexpr int kFailedWord = 301;
constexpr int kCopyTarget = 10;

/// The installed runtime on a project whose PLC, the first network device, is a server of ours that misbehaves on
/// request; the retentive words that the test reads say what the runtime has.
class StaleValues : public testing::Test
{
protected:
    StaleValues() { m_project.GetComList().SetPort(kFirstNetLink, *m_plc.PanelPort(kStaleTimeoutMs)); }

    std::unique_ptr<CUnitActVarRead> PlcRegister(int link = kFirstNetLink, int address = 0)
    {
        auto read = m_project.Make<CUnitActVarRead>();
        RegisterAddress place = PlcWord(kHoldingRegisters, address);
        place.linkIndex = link;
        read->SetRegister(place);
        return read;
    }

    /// Writes the source into the register in every pass.
    void Copy(RegisterAddress target, UnitPtr source)
    {
        auto& copy = m_project.Add<CUnitActVarWrite>(m_project.Screen());
        copy.SetRegister(target);
        copy.AttachContained(copy.data.link, std::move(source));
    }
    void KeepInPfw(int word, UnitPtr source)
    {
        Copy({.linkIndex = kLocalLink,
              .kind = ObjectKind::Register,
              .objectType = kObjectPfw,
              .dataType = DataType::Word,
              .addressMode = 1,
              .address = word},
             std::move(source));
    }

    void Start()
    {
        KeepInPfw(kFailedWord, m_project.Psb(15));
        m_program.emplace(m_project.Compile(RunMode::Online));
        m_program->start();
    }

    void ExpectTheFirstRecordAfterTheFirstAnswer(UnitPtr trend);

    /// Copies the first words of a ring in the area of `objectType` from `base` on into PFW2000 in every pass; gives
    /// what the runtime then has of a word of the ring.
    std::function<uint16_t(int)> MirrorRing(uint8_t objectType, int base, int words)
    {
        constexpr int kMirror = 2000;
        auto mirror = m_project.PswBlock<CUnitActVarWrite>(kMirror, words);
        mirror->objectType = kObjectPfw;
        auto source = m_project.PswBlock(base, words);
        source->objectType = objectType;
        mirror->AttachContained(mirror->data.link, std::move(source));
        m_project.Screen().AddNewUnit(std::move(mirror));
        return [this, base](int word) { return Pfw(kMirror + word - base); };
    }

    /// Starts the runtime while the PLC, whose register holds 1234, doesn't answer: the ring starts and takes no record
    /// until the PLC first answers, and then one.
    void ExpectNoRecordBeforeTheFirstAnswer(const std::function<uint16_t(int)>& held, int base)
    {
        const int first = base + ring::kRecordsOffset;
        m_plc.fault = Fault::Silent;
        m_plc.value = 1234;
        Start();
        ASSERT_TRUE(AwaitPfw(kFailedWord, 1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return held(base) != 0; }, int(kStalePatience.count())))
            << "the ring has started";
        QThread::msleep(kStaleTime.count());
        EXPECT_EQ(held(base), first) << "no record before the first answer";

        m_plc.fault = Fault::None;
        ASSERT_TRUE(QTest::qWaitFor([&] { return held(base) != first; }, int(kStalePatience.count())));
    }

    uint16_t Pfw(int word) const { return m_program->PfwWord(word); }
    bool AwaitPfw(int word, uint16_t value) const
    {
        return QTest::qWaitFor([&] { return Pfw(word) == value; }, int(kStalePatience.count()));
    }

    CTestProject m_project;
    CMisbehavingServer m_plc;
    std::optional<kestrum::CKestrumProcess> m_program;
};

TEST_F(StaleValues, AValueOfAPlcThatNoLongerAnswersIsWrittenToNoOtherButKeptInThePanel)
{
    // The second PLC gets a copy of the first one's register in every pass, and so does PFW.
    CModbusServer second;
    m_project.GetComList().SetPort(kFirstNetLink + 1, *LoopbackPort(second.Port()));
    RegisterAddress target = PlcWord(kHoldingRegisters, kCopyTarget);
    target.linkIndex = kFirstNetLink + 1;
    Copy(target, PlcRegister());
    KeepInPfw(kKeptWord, PlcRegister());
    m_plc.value = 1000;
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.Get(kHoldingRegisters, kCopyTarget) == 1000; }, 20'000));

    for (const Fault fault : {Fault::Late, Fault::WrongId, Fault::Silent}) {
        SCOPED_TRACE(int(fault));
        m_plc.fault = fault;
        ASSERT_TRUE(AwaitPfw(kFailedWord, 1));
        // What an operator or the machine put there meanwhile stays.
        QThread::msleep(2 * kStaleTimeoutMs);
        second.Set(kHoldingRegisters, kCopyTarget, {7});
        const int writes = second.RequestCountAt(kCopyTarget);
        QThread::msleep(kStaleTime.count());
        EXPECT_EQ(second.Get(kHoldingRegisters, kCopyTarget), 7);
        EXPECT_EQ(second.RequestCountAt(kCopyTarget), writes);
        EXPECT_EQ(Pfw(kKeptWord), m_plc.value);

        m_plc.value = m_plc.value + 1;
        m_plc.fault = Fault::None;
        EXPECT_TRUE(QTest::qWaitFor([&] { return second.Get(kHoldingRegisters, kCopyTarget) == m_plc.value; }, 20'000));
        EXPECT_TRUE(AwaitPfw(kKeptWord, m_plc.value));
        // The next fault must be the one that sets PSB15 again.
        EXPECT_TRUE(AwaitPfw(kFailedWord, 0));
    }
}

TEST_F(StaleValues, NoWriteGoesToAnAddressThatAPlcGaveBeforeItsLatestReadFailed)
{
    // The second PLC gets a constant in every pass, at the address that the first one's register holds.
    CModbusServer second;
    m_project.GetComList().SetPort(kFirstNetLink + 1, *LoopbackPort(second.Port()));
    RegisterAddress target = PlcWord(kHoldingRegisters, 0);
    target.linkIndex = kFirstNetLink + 1;
    auto& write = m_project.Add<CUnitActVarWrite>(m_project.Screen());
    write.SetRegister(target);
    write.data.value = "7";
    write.AttachContained(write.address.link, PlcRegister());
    m_plc.value = kCopyTarget;
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.Get(kHoldingRegisters, kCopyTarget) == 7; }, 20'000));

    for (const Fault fault : {Fault::Late, Fault::WrongId, Fault::Silent}) {
        SCOPED_TRACE(int(fault));
        m_plc.fault = fault;
        ASSERT_TRUE(AwaitPfw(kFailedWord, 1));
        QThread::msleep(2 * kStaleTimeoutMs);
        second.Set(kHoldingRegisters, kCopyTarget, {0});
        const int requests = second.RequestCount();
        QThread::msleep(kStaleTime.count());
        EXPECT_EQ(second.RequestCount(), requests) << "no write, to the last address or any other";
        EXPECT_EQ(second.Get(kHoldingRegisters, kCopyTarget), 0);

        m_plc.fault = Fault::None;
        EXPECT_TRUE(QTest::qWaitFor([&] { return second.Get(kHoldingRegisters, kCopyTarget) == 7; }, 20'000));
        // The next fault must be the one that sets PSB15 again.
        EXPECT_TRUE(AwaitPfw(kFailedWord, 0));
    }
}

/// A trend of the PLC's register, which samples it every second into its ring at PSW1000; the first words of the ring
/// are copied to PFW2000 in every pass.
void StaleValues::ExpectTheFirstRecordAfterTheFirstAnswer(UnitPtr trend)
{
    constexpr int kRing = 1000;
    constexpr int kRecordWords = 1 + ring::kClockWords;
    constexpr int kFirstRecord = kRing + ring::kRecordsOffset;
    ASSERT_TRUE(trend);
    trend->saveMode = 0; // The download leaves the ring where the template has it.
    ring::CSampler sampler(*trend->GetFirstAttachedPart());
    ASSERT_EQ(sampler.Head().address.value, kRing);
    std::vector<std::unique_ptr<CUnitActVar>> members;
    members.push_back(PlcRegister());
    ring::SetSampledMembers(sampler.Record(), std::move(members));
    sampler.UpdateRecordLength();
    if (trend->GetKind() == PartKind::TimeTrend)
        timetrend::Relayout(*trend);
    m_project.Screen().AddNewUnit(std::move(trend));
    constexpr int kMirrored = ring::kRecordsOffset + 8 * kRecordWords;
    const auto ring = MirrorRing(kObjectPsw, kRing, kMirrored);
    ExpectNoRecordBeforeTheFirstAnswer(ring, kRing);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ring(kFirstRecord + kRecordWords), 1234) << "the first record";

    // The records go on while the PLC fails, with its last value.
    m_plc.value = 4321;
    m_plc.fault = Fault::WrongId;
    ASSERT_TRUE(AwaitPfw(kFailedWord, 1));
    const int head = ring(kRing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ring(kRing) != head; }, int(kStalePatience.count())));
    ASSERT_LT(ring(kRing), kRing + kMirrored);
    EXPECT_EQ(ring(ring(kRing)), 1234);
}

TEST_F(StaleValues, ATrendTakesItsFirstRecordAfterThePlcFirstAnsweredAndThenKeepsItsLastValue)
{
    ExpectTheFirstRecordAfterTheFirstAnswer(LoadUnitTemplate(144, m_project));
}

TEST_F(StaleValues, AHistoryTrendTakesItsFirstRecordAfterThePlcFirstAnsweredAndThenKeepsItsLastValue)
{
    ExpectTheFirstRecordAfterTheFirstAnswer(LoadUnitTemplate(int(PartKind::HistoryTrend), m_project));
}

TEST_F(StaleValues, AnXyCurveTakesItsFirstSampleAfterThePlcFirstAnswered)
{
    // The sampler of a picked curve, on its own, samples X and Y, both the PLC's register, on its pulse into its ring;
    // the first words of the ring are copied to PFW2000 in every pass.
    UnitPtr sampler = LoadUnitTemplate(m_project.GetPanel().GetXyCurveTemplate("XyCurve_SampleKeep"), m_project);
    ASSERT_TRUE(sampler);
    CUnit* modes = FindUnit(sampler.get(), {2});
    ASSERT_TRUE(modes && modes->GetChild(0));
    ring::CSampler pulsed(*modes->GetChild(0));
    std::vector<std::unique_ptr<CUnitActVar>> members;
    for (int member = 0; member < 2; ++member)
        members.push_back(PlcRegister());
    ring::SetSampledMembers(pulsed.Record(), std::move(members));
    pulsed.UpdateRecordLength();
    constexpr int kMirrored = ring::kRecordsOffset + 8 * 2;
    const CUnitActVar& head = pulsed.Head();
    const int base = head.address.value;
    const int first = base + ring::kRecordsOffset;
    m_project.Screen().AddNewUnit(std::move(sampler));
    const auto ring = MirrorRing(head.objectType, base, kMirrored);
    ExpectNoRecordBeforeTheFirstAnswer(ring, base);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(ring(first + 2), 1234) << "the first sample's X";
    EXPECT_EQ(ring(first + 3), 1234) << "and its Y";
}

} // namespace

#include "Support/Test.h"

#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "PlcSupport/RtuPeer.h"
#include "ProjectSupport/ScratchInstallation.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"

#include "Platform/SafeSave.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kStation = 2;
constexpr int kLineFailureWord = 310;
constexpr milliseconds kLinePatience{20'000};

/// The installed runtime, as a package beside its project, on a line to a peer of the test's own. Its screen copies
/// each watched register of station 2 into PFW300 on, and PSB15 into PFW310.
class SerialLine : public testing::Test
{
protected:
    void Start(CRtuPeer::Options options, const std::vector<int>& watched, Parity parity = Parity::None,
               const std::function<void(CTestProject&)>& addParts = {})
    {
        options.stations.erase(1);
        options.stations.insert(kStation);
        std::optional<CScratchInstallation> scratch;
        if (m_rules) {
            scratch.emplace();
            m_rules(scratch->Path("Device/modbus_rtu/modbus_rtu.ini"));
        }
        CTestProject project;
        const CHstyPtr<CComInfo> port = RtuPort();
        SerialPara settings = port->GetSerialPara();
        settings.parity = parity;
        if (options.pacedBaudRate > 0)
            settings.baudRate = options.pacedBaudRate;
        // No answer can come before its request could have left the line.
        if (options.pacedBaudRate == 0)
            options.pacedBaudRate = int(settings.baudRate);
        port->SetSerialPara(settings);
        m_peer.emplace(std::move(options));
        project.GetComList().SetPort(kPlcLink, *port);
        for (size_t index = 0; index < watched.size(); ++index) {
            auto read = project.Make<CUnitActVarRead>();
            RegisterAddress address = PlcWord(kHoldingRegisters, watched[index]);
            address.station = kStation;
            read->SetRegister(address);
            KeepInPfw(project, 300 + int(index), std::move(read));
        }
        KeepInPfw(project, kLineFailureWord, project.Psb(15));
        if (addParts)
            addParts(project);

        auto image = project.Compile(RunMode::Online);
        scratch.reset();
        m_kestrum.MakePackage(std::move(image));
        const QString ports = m_kestrum.PackageFolder() + "/SoftWare.ini";
        QFile::remove(ports);
        PutFile(ports,
                "[COM]\nCOM1=" + QFile::encodeName(m_portFile.isEmpty() ? m_peer->PortFile() : m_portFile) + "\n");
        if (m_beforeStart)
            m_beforeStart();
        m_kestrum.start();
        ASSERT_TRUE(m_kestrum.waitForStarted());
    }

    uint16_t Pfw(int word) const { return kestrum::CKestrumProcess::PfwWord(m_kestrum.PackageFolder(), word); }
    QString Log() const
    {
        return QString::fromUtf8(ReadWholeFile(m_kestrum.PackageFolder() + "/Operate.log").value_or(QByteArray()));
    }

    /// Watches the words for so long: each may show nothing yet or its register's value, and each must show that; those
    /// of the registers that the station lacks must show nothing.
    void ExpectOnlyTheirOwnValues(const std::vector<int>& watched, milliseconds duration,
                                  const std::set<int>& lacking = {})
    {
        std::vector<int> rightValues(watched.size());
        std::map<std::pair<int, int>, int> wrongValues;
        for (const auto end = Clock::now() + duration; Clock::now() < end; QThread::msleep(5)) {
            for (size_t index = 0; index < watched.size(); ++index) {
                const uint16_t shown = Pfw(300 + int(index));
                if (shown == CRtuPeer::ValueAt(watched[index]) && !lacking.contains(watched[index]))
                    ++rightValues[index];
                else if (shown != 0)
                    ++wrongValues[{watched[index], shown}];
            }
        }
        for (const auto& [where, count] : wrongValues)
            ADD_FAILURE() << "4x" << where.first << " showed " << where.second << " " << count << " times";
        for (size_t index = 0; index < watched.size(); ++index) {
            if (!lacking.contains(watched[index])) {
                EXPECT_GT(rightValues[index], 0) << "4x" << watched[index] << " never showed its value";
            }
        }
    }

    std::optional<CRtuPeer> m_peer;
    /// Where the runtime looks for its end of the line, if not where the peer has it.
    QString m_portFile;
    std::function<void()> m_beforeStart;
    /// Changes the rules of the device, which the project is compiled with, in a copy of the installation.
    std::function<void(const QString& file)> m_rules;
    kestrum::CKestrumProcess m_kestrum{QByteArray()};
};

TEST_F(SerialLine, ALateAnswerIsNeverTakenForTheNextRequest)
{
    // The first answer comes after the time-out, in the retry's wait, and the retry's own answer in the next one's.
    const std::vector watched{0, 21};
    Start({.delay =
               [](int number, const CRtuPeer::Request&) {
                   return milliseconds(number == 0 ? 1400 : number == 1 ? 800 : 600);
               }},
          watched);
    ExpectOnlyTheirOwnValues(watched, milliseconds(10'000));
    const std::vector<CRtuPeer::Request> requests = m_peer->Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].address, requests[1].address) << "the retry";
    EXPECT_TRUE(std::ranges::all_of(requests, [](const CRtuPeer::Request& request) { return request.count == 1; }));
}

TEST_F(SerialLine, AnswersThatComeLateAtRandomGiveNoWrongValue)
{
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    auto random = std::make_shared<std::mt19937>(seed);
    const std::vector watched{0, 21, 40};
    Start({.delay =
               [random](int, const CRtuPeer::Request&) {
                   return milliseconds(std::uniform_int_distribution(700, 1500)(*random));
               }},
          watched);
    ExpectOnlyTheirOwnValues(watched, milliseconds(60'000));
}

TEST_F(SerialLine, AStationThatAnswersEachAttemptAfterItsTimeOutGivesNoWrongValue)
{
    // The attempts go out about 1.05 s apart, and each answer comes 2.5 s after its attempt: the first's some 0.4 s
    // into the last attempt's wait, which takes it; the second's in the middle of the quiet that follows that wait, and
    // the third's about 1 s after it, in the longer quiet that a late answer calls for. Each lies 0.4 s or more inside
    // its bound, so a loaded machine doesn't move it past one, as a station that answers after the quiet would be.
    const std::vector watched{0, 21};
    Start({.delay = [](int, const CRtuPeer::Request&) { return milliseconds(2500); }}, watched);
    ExpectOnlyTheirOwnValues(watched, milliseconds(30'000));
}

TEST_F(SerialLine, AnExceptionIsTakenWhenItComes)
{
    const std::vector watched{0, 500};
    Start({.lacking = {500}}, watched);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pfw(300) == CRtuPeer::ValueAt(0); }, int(kLinePatience.count())));
    const int before = m_peer->RequestCount(kStation, 0);
    QThread::msleep(2000);
    // A round of the line asks for both registers once; waiting out the time-out in each attempt, it took 4.2 s.
    EXPECT_GT(m_peer->RequestCount(kStation, 0) - before, 20);
    EXPECT_EQ(Pfw(301), 0);
    EXPECT_EQ(Pfw(kLineFailureWord), 1);
    // The station answers its other register all the while, and the refusal goes on: it is said once.
    EXPECT_EQ(Log().count("a wrong or cut answer, or a refusal"), 1) << Log().toStdString();
    EXPECT_FALSE(Log().contains("restored")) << Log().toStdString();
}

TEST_F(SerialLine, APortThatRefusesTheProjectsSettingsIsNotUsed)
{
    // A pseudo terminal takes no parity, and says nothing of it.
    Start({}, {0}, Parity::Even);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pfw(kLineFailureWord) == 1; }, int(kLinePatience.count())));
    QThread::msleep(1000);
    EXPECT_EQ(Pfw(kLineFailureWord), 1);
    EXPECT_EQ(Pfw(300), 0);
    EXPECT_TRUE(m_peer->Requests().empty());
    const QStringList lines = Log().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << Log().toStdString();
    EXPECT_TRUE(lines[0].contains("19200 8E1 (it takes 19200 8N1)")) << lines[0].toStdString();
}

TEST_F(SerialLine, ALogThatWouldGrowPastItsBoundIsBegunAnew)
{
    // 1 MiB less 10 bytes of lines from earlier runs.
    const QByteArray earlier = QByteArray(1024 * 1024 - 10 - 1, 'x') + '\n';
    m_beforeStart = [&] { PutFile(m_kestrum.PackageFolder() + "/Operate.log", earlier); };
    Start({}, {0}, Parity::Even);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Log().contains("can't be used"); }, int(kLinePatience.count())));
    EXPECT_EQ(Log().count('\n'), 1) << Log().left(200).toStdString();
    EXPECT_EQ(ReadWholeFile(m_kestrum.PackageFolder() + "/Operate.log.1"), earlier);
}

TEST_F(SerialLine, APortThatCantBeOpenedAtTheStartAndLaterRefusesTheProjectsSettingsIsNotUsed)
{
    const QTemporaryDir folder;
    m_portFile = folder.filePath("line");
    Start({}, {0}, Parity::Even);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pfw(kLineFailureWord) == 1; }, int(kLinePatience.count())));
    // The line is plugged in.
    ASSERT_TRUE(QFile::link(m_peer->PortFile(), m_portFile));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Log().contains("can't be used"); }, int(kLinePatience.count())))
        << Log().toStdString();
    QThread::msleep(2000);
    EXPECT_EQ(Pfw(kLineFailureWord), 1);
    EXPECT_EQ(Pfw(300), 0);
    EXPECT_TRUE(m_peer->Requests().empty());
    EXPECT_EQ(Log().count("can't be used"), 1) << Log().toStdString();
    EXPECT_TRUE(Log().contains("19200 8E1 (it takes 19200 8N1)")) << Log().toStdString();
}

TEST_F(SerialLine, AValueOfAStationThatNoLongerAnswersIsWrittenToNoOtherPlcWhileOneOfItsNeighboursIs)
{
    // Station 2's 4x0 and station 3's 4x1 are copied in every pass into 4x10 and 4x11 of a PLC on the network.
    constexpr int kNeighbour = 3;
    constexpr int kFromFailing = 10;
    constexpr int kFromNeighbour = 11;
    CModbusServer other;
    auto failing = std::make_shared<std::atomic<bool>>(false);
    const auto copyInto = [&](CTestProject& project, int station, int address, int target) {
        auto& copy = project.Add<CUnitActVarWrite>(project.Screen());
        RegisterAddress to = PlcWord(kHoldingRegisters, target);
        to.linkIndex = kFirstNetLink;
        copy.SetRegister(to);
        auto read = project.Make<CUnitActVarRead>();
        RegisterAddress from = PlcWord(kHoldingRegisters, address);
        from.station = station;
        read->SetRegister(from);
        copy.AttachContained(copy.data.link, std::move(read));
    };
    Start({.stations = {kNeighbour},
           .delay =
               [failing](int, const CRtuPeer::Request& request) {
                   // Station 2 falls silent: its answers would come after the test.
                   return milliseconds(request.station == kStation && *failing ? 120'000 : 0);
               }},
          {0}, Parity::None, [&](CTestProject& project) {
              project.GetComList().SetPort(kFirstNetLink, *LoopbackPort(other.Port()));
              copyInto(project, kStation, 0, kFromFailing);
              copyInto(project, kNeighbour, 1, kFromNeighbour);
          });
    const auto copied = [&](int target, int address) {
        return QTest::qWaitFor([&] { return other.Get(kHoldingRegisters, target) == CRtuPeer::ValueAt(address); },
                               int(kLinePatience.count()));
    };
    ASSERT_TRUE(copied(kFromFailing, 0));
    ASSERT_TRUE(copied(kFromNeighbour, 1));

    *failing = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pfw(kLineFailureWord) == 1; }, int(kLinePatience.count())));
    // A round of the line waits out station 2's attempts.
    QThread::msleep(3000);
    other.Set(kHoldingRegisters, kFromFailing, {7});
    other.Set(kHoldingRegisters, kFromNeighbour, {7});
    const int writes = other.RequestCountAt(kFromFailing);
    QThread::msleep(5000);
    EXPECT_EQ(other.Get(kHoldingRegisters, kFromFailing), 7);
    EXPECT_EQ(other.RequestCountAt(kFromFailing), writes);
    EXPECT_EQ(other.Get(kHoldingRegisters, kFromNeighbour), CRtuPeer::ValueAt(1)) << "the neighbour's copy goes on";
    EXPECT_EQ(Pfw(300), CRtuPeer::ValueAt(0)) << "the panel keeps the last value";

    *failing = false;
    EXPECT_TRUE(copied(kFromFailing, 0));
}

TEST_F(SerialLine, ReadsThatWereSetApartAfterSpoiledAnswersAreJoinedAgain)
{
    // 4x0 on the common screen and 4x0 to 4x1 on the screen are one request a round, and 4x100 another, which counts
    // the rounds. Every attempt of one round's joined request gets a spoiled answer, which looks like a refusal.
    auto spoiled = std::make_shared<std::atomic<int>>(0);
    const std::vector watched{0, 1, 100};
    Start({.alter =
               [spoiled](int, const CRtuPeer::Request& request, CRtuPeer::Answer& answer) {
                   if (request.address == 0 && *spoiled > 0) {
                       --*spoiled;
                       answer.bytes[3] ^= 0x20;
                   }
               }},
          watched, Parity::None, [](CTestProject& project) {
              auto read = project.Make<CUnitActVarRead>();
              RegisterAddress address = PlcWord(kHoldingRegisters, 0);
              address.station = kStation;
              read->SetRegister(address);
              AddNumber(project, project.Screen(kCommonScreenNumber), Rect::FromSize(10, 10, 50, 15), std::move(read));
          });
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pfw(302) == CRtuPeer::ValueAt(100); }, kLinePatience.count()));
    // The requests of 4x0 in a round, over two seconds.
    const auto perRound = [&] {
        const int first = m_peer->RequestCount(kStation, 0);
        const int rounds = m_peer->RequestCount(kStation, 100);
        QThread::sleep(2);
        return double(m_peer->RequestCount(kStation, 0) - first) / (m_peer->RequestCount(kStation, 100) - rounds);
    };
    EXPECT_NEAR(perRound(), 1, 0.2);
    const auto spoiledAt = Clock::now();
    *spoiled = 4;
    QThread::sleep(1);
    EXPECT_NEAR(perRound(), 2, 0.2) << "read apart";
    QThread::msleep(
        int(std::chrono::duration_cast<milliseconds>(spoiledAt + std::chrono::seconds(11) - Clock::now()).count()));
    EXPECT_NEAR(perRound(), 1, 0.2) << "joined again";
    EXPECT_EQ(Pfw(300), CRtuPeer::ValueAt(0));
    EXPECT_EQ(Pfw(301), CRtuPeer::ValueAt(1));
    EXPECT_EQ(Pfw(kLineFailureWord), 0);
    // The joined refusal was no failure of the station.
    EXPECT_FALSE(Log().contains("a wrong or cut answer, or a refusal")) << Log().toStdString();
    EXPECT_FALSE(Log().contains("restored")) << Log().toStdString();
}

TEST_F(SerialLine, TheEndOfARunSaysNoReturnOfAStationThatStillRefuses)
{
    // The refusal takes most of a round, so that the end comes while it is on its way.
    const std::vector watched{0, 500};
    Start(
        {.delay = [](int, const CRtuPeer::Request& request) { return milliseconds(request.address == 500 ? 300 : 0); },
         .lacking = {500}},
        watched);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pfw(kLineFailureWord) == 1 && Pfw(300) == CRtuPeer::ValueAt(0); },
                                int(kLinePatience.count())));
    QThread::msleep(1500);
    m_kestrum.terminate();
    ASSERT_TRUE(m_kestrum.waitForFinished(int(kLinePatience.count())));
    const QStringList lines = Log().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << Log().toStdString();
    EXPECT_TRUE(lines[0].contains("a wrong or cut answer, or a refusal")) << Log().toStdString();
}

/// A line at each of three rates, whose silence between frames is 5, 3 and 2 ms, to a station that takes 3 ms to
/// answer.
class SerialLineAtRate : public SerialLine, public testing::WithParamInterface<int>
{
protected:
    using microseconds = std::chrono::microseconds;

    static milliseconds Turnaround(int, const CRtuPeer::Request&) { return milliseconds(3); }

    microseconds LineTime(int characters) const { return microseconds(int64_t(characters) * 11'000'000 / GetParam()); }
    /// What the panel waits between frames: four characters, and no less than 2 ms.
    microseconds Silence() const { return std::max<microseconds>(milliseconds(2), LineTime(4) + milliseconds(1)); }

    /// Station 3, which the panel doesn't ask, answers each request to station 2 as its own, 1 ms after it, and
    /// station 2 so much later than that. The registers ask for the same, so that an answer to one could pass for
    /// another's.
    void ExpectOnlyOwnAnswersBesideANeighbour(microseconds behind)
    {
        const milliseconds neighbourDelay{1};
        const std::vector watched{0, 100, 200};
        Start({.delay = [=](int, const CRtuPeer::Request&) { return neighbourDelay + behind; },
               .pacedBaudRate = GetParam(),
               .neighbour = 3,
               .neighbourDelay = neighbourDelay},
              watched);
        ExpectOnlyTheirOwnValues(watched, milliseconds(6000));
        EXPECT_EQ(Pfw(kLineFailureWord), 0);
        EXPECT_FALSE(Log().contains("a wrong or cut answer")) << Log().toStdString();
    }
};

TEST_P(SerialLineAtRate, AnExceptionThatPausesInsideIsTakenWholeAndNotForAnotherAnswer)
{
    // 4x1000 asks for what 4x0 does, so that an answer to one could pass for the other's. Each exception stops after
    // one of its first four bytes for 2, 4 or 6 ms, each pause at each place in turn.
    const std::vector watched{0, 500, 1000};
    Start({.delay = Turnaround,
           .lacking = {500},
           .pacedBaudRate = GetParam(),
           .alter =
               [](int number, const CRtuPeer::Request&, CRtuPeer::Answer& answer) {
                   if (!answer.IsException())
                       return;
                   const int turn = number % 12;
                   answer.pausedAt = size_t(1 + turn % 4);
                   answer.pause = milliseconds(2 + 2 * (turn / 4));
               }},
          watched);
    ExpectOnlyTheirOwnValues(watched, milliseconds(8000), {500});
    EXPECT_EQ(Log().count("a wrong or cut answer, or a refusal"), 1) << Log().toStdString();
}

TEST_P(SerialLineAtRate, AnExceptionInHexadecimalCharactersThatPausesInsideIsTakenWhole)
{
    // A user's rules for the same protocol in characters: two a byte, each frame ending in an LRC, so that nothing but
    // its check marks where a refusal ends. Each exception, eight characters, stops after one of its characters 5 to 8,
    // which come after the four that tell it from an answer, each place in turn, for so long that the next request has
    // left the line 0.5, 1.5 or 2.5 ms before the rest comes, and before that request's answer.
    m_rules = [](const QString& file) {
        QByteArray text = ReadWholeFile(file).value_or(QByteArray());
        ASSERT_TRUE(text.contains("check routine=CrcModbus size=2 bytes=low"));
        text.replace("check routine=CrcModbus size=2 bytes=low", "check routine=LRC size=1");
        ASSERT_TRUE(QFile::remove(file));
        PutFile(file, text + "\n[Rules]\nIsUseASC=1\n");
    };
    const microseconds afterTheNextRequest = Silence() + LineTime(14);
    const std::vector watched{0, 500, 1000};
    Start({.delay = Turnaround,
           .lacking = {500},
           .pacedBaudRate = GetParam(),
           .alter =
               [=](int number, const CRtuPeer::Request&, CRtuPeer::Answer& answer) {
                   if (answer.bytes.size() != 8)
                       return;
                   const int turn = number % 12;
                   answer.pausedAt = size_t(4 + turn % 4);
                   answer.pause = afterTheNextRequest + microseconds(500 + 1000 * (turn / 4));
               },
           .hexCharacters = true},
          watched);
    ExpectOnlyTheirOwnValues(watched, milliseconds(8000), {500});
    EXPECT_EQ(Log().count("a wrong or cut answer, or a refusal"), 1) << Log().toStdString();
}

TEST_P(SerialLineAtRate, PausesAndSpoiledBytesInsideAnswersAtRandomGiveNoWrongValue)
{
    // One answer in five pauses at a random byte, and every other one of those has a byte spoiled too.
    const unsigned seed = std::random_device()();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    auto random = std::make_shared<std::mt19937>(seed);
    const std::vector watched{0, 500, 1000};
    Start({.delay = Turnaround,
           .lacking = {500},
           .pacedBaudRate = GetParam(),
           .alter =
               [random](int, const CRtuPeer::Request&, CRtuPeer::Answer& answer) {
                   if (std::uniform_int_distribution(0, 4)(*random) != 0)
                       return;
                   answer.pausedAt = std::uniform_int_distribution<size_t>(1, answer.bytes.size() - 1)(*random);
                   answer.pause = std::chrono::microseconds(std::uniform_int_distribution(2000, 6000)(*random));
                   if (std::uniform_int_distribution(0, 1)(*random) != 0)
                       answer.bytes[std::uniform_int_distribution<size_t>(0, answer.bytes.size() - 1)(*random)] ^= 0x20;
               }},
          watched);
    ExpectOnlyTheirOwnValues(watched, milliseconds(8000), {500});
}

TEST_P(SerialLineAtRate, AFrameOfAnotherStationBeforeAnAnswerThatComesAfterTheSilenceIsPassedOver)
{
    // After the silence that follows the neighbour's frame, and before the neighbour's frame that a second attempt
    // would bring: a panel that asked again after the silence would take this answer for that attempt, and that
    // attempt's for the request after it.
    ExpectOnlyOwnAnswersBesideANeighbour(Silence() + (LineTime(7) + LineTime(8)) / 2 + microseconds(500));
}

TEST_P(SerialLineAtRate, AFrameOfAnotherStationRightBeforeTheAnswerIsPassedOver)
{
    // A panel that waited for the silence after the neighbour's frame would throw this answer away.
    ExpectOnlyOwnAnswersBesideANeighbour(microseconds(600));
}

INSTANTIATE_TEST_SUITE_P(, SerialLineAtRate, testing::Values(9600, 19200, 115200),
                         [](const testing::TestParamInfo<int>& rate) { return std::to_string(rate.param); });

} // namespace

#include "Support/Test.h"

#include "Platform/SafeSave.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/MisbehavingServer.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "RuntimeSupport/Rig.h"
#include "System/Desktop.h"

#include <QDir>
#include <QThread>

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kTimeout{400};
/// How long a round of the port takes at most while the PLC fails: a request and its retry, and the pause.
constexpr milliseconds kOutageRound = 2 * kTimeout + milliseconds(200);
/// What the machine may add to a round when others load it.
constexpr milliseconds kAllowance{300};
constexpr milliseconds kFaultTime{2000};
/// The screen is drawn every 20 ms, and the clock bit that it shows changes every 50 ms.
constexpr milliseconds kLongestStill{300};

constexpr Rect kValueBox{10, 10, 57, 25};
constexpr Rect kClockBox{10, 40, 57, 55};
constexpr int kValueWord = 300;
constexpr int kFailureWord = 301;

/// A PLC of our own that misbehaves in one way or another, and the installed runtime on a screen that shows one of its
/// registers, and a clock bit beside it.
class Outage : public testing::Test
{
protected:
    Outage()
    {
        CTestProject project;
        project.GetComList().SetPort(kFirstNetLink, *m_plc.PanelPort(int(kTimeout.count())));
        CHstyScreen& screen = project.Screen();
        AddNumber(project, screen, kValueBox, PlcRegister(project));
        AddNumber(project, screen, kClockBox, project.Psb(3));
        // The test reads these from the retentive file.
        KeepInPfw(project, kValueWord, PlcRegister(project));
        KeepInPfw(project, kFailureWord, project.Psb(15));
        PutFile(DataFolder() + "/RunData.vom", project.Compile(RunMode::Online));

        m_desktop.SetEnvironment("XDG_DATA_HOME", m_home.path());
        m_desktop.Start(kestrum::CRig::RuntimeFolder() + "/Kestrum");
        m_desktop.Await("Kestrum");
        m_lcd = m_desktop.ActiveWindowPlace();
    }

    static std::unique_ptr<CUnitActVarRead> PlcRegister(CTestProject& project)
    {
        auto read = project.Make<CUnitActVarRead>();
        RegisterAddress address = PlcWord(kHoldingRegisters, 0);
        address.linkIndex = kFirstNetLink;
        read->SetRegister(address);
        return read;
    }

    QString DataFolder() const { return m_home.path() + "/velmo/Plavenor"; }
    uint16_t Pfw(int word) const { return kestrum::CKestrumProcess::PfwWord(DataFolder(), word); }

    QImage Shown(const Rect& box) const
    {
        return m_desktop.Picture().copy(
            QRect(m_lcd.topLeft() + QPoint(box.left, box.top), QSize(box.Width(), box.Height())));
    }

    /// Until the value is shown and has been painted.
    bool AwaitValue(uint16_t value, milliseconds patience)
    {
        const auto deadline = Clock::now() + patience;
        while (Pfw(kValueWord) != value) {
            if (Clock::now() > deadline)
                return false;
            QThread::msleep(5);
        }
        QThread::msleep(100);
        return true;
    }

    double RequestsPerSecond(Clock::time_point from) const
    {
        std::this_thread::sleep_until(from + std::chrono::seconds(1));
        return m_plc.RequestsBetween(from, from + std::chrono::seconds(1));
    }

    QTemporaryDir m_home;
    CMisbehavingServer m_plc;
    CDesktop m_desktop;
    QRect m_lcd;
};

TEST_F(Outage, NoFaultOfThePlcShowsAWrongValueOrHoldsUpTheScreenAndPollingResumesWhenItIsOver)
{
    constexpr char kSilent[] = "no answer";
    constexpr char kWrong[] = "a wrong or cut answer, or a refusal";
    const struct
    {
        const char* what;
        std::optional<Fault> fault; ///< None: the server goes away.
        const char* cause;          ///< As the log says it.
    } cases[] = {
        {"accepts and never answers", Fault::Silent, kSilent},
        {"answers after the time-out", Fault::Late, kSilent},
        {"sends half a frame", Fault::Cut, kWrong},
        {"answers with another transaction", Fault::WrongId, kWrong},
        {"answers for another unit", Fault::WrongUnit, kWrong},
        {"answers with another function", Fault::WrongFunction, kWrong},
        {"answers with too few data", Fault::Short, kWrong},
        {"answers with too many data", Fault::Long, kWrong},
        {"answers with a length beyond any frame", Fault::Huge, kWrong},
        {"answers with an exception", Fault::Exception, kWrong},
        {"closes mid-frame", Fault::CutAndClosed, kWrong},
        {"floods the line with answers to other requests", Fault::Flood, kWrong},
        {"closes every connection", Fault::Closed, kSilent},
        {"resets every connection", Fault::Reset, kSilent},
        {"goes away", std::nullopt, kSilent},
    };
    const auto logLines = [this](size_t from = 0) {
        std::vector<std::string> lines;
        for (const QByteArray& line : ReadWholeFile(DataFolder() + "/Operate.log").value_or("").split('\n')) {
            if (!line.isEmpty())
                lines.push_back(line.toStdString());
        }
        lines.erase(lines.begin(), lines.begin() + std::ptrdiff_t(std::min(from, lines.size())));
        return lines;
    };
    m_plc.lateMs = int(2 * kTimeout.count());
    uint16_t value = 1000;
    m_plc.value = value;
    ASSERT_TRUE(AwaitValue(value, milliseconds(20'000)));
    const double usualRate = RequestsPerSecond(Clock::now());
    ASSERT_GT(usualRate, 20) << "the port polls every 20 ms";

    for (const auto& [what, fault, cause] : cases) {
        SCOPED_TRACE(what);
        const size_t linesBefore = logLines().size();
        const QImage shown = Shown(kValueBox);
        if (fault)
            m_plc.fault = *fault;
        else
            m_plc.GoAway();

        int wrongPictures = 0;
        QImage clock = Shown(kClockBox);
        Clock::time_point clockChanged = Clock::now();
        milliseconds longestStill{};
        for (const auto end = Clock::now() + kFaultTime; Clock::now() < end;) {
            if (Shown(kValueBox) != shown && wrongPictures++ == 0)
                SaveScreenshot(m_desktop.Picture(), QString("system/outage-%1").arg(int(fault.value_or(Fault::None))));
            EXPECT_EQ(Pfw(kValueWord), value);
            if (const QImage now = Shown(kClockBox); now != clock) {
                clock = now;
                longestStill =
                    std::max(longestStill, std::chrono::duration_cast<milliseconds>(Clock::now() - clockChanged));
                clockChanged = Clock::now();
            }
            QThread::msleep(5);
        }
        EXPECT_EQ(wrongPictures, 0);
        EXPECT_LT(longestStill, kLongestStill);
        EXPECT_EQ(Pfw(kFailureWord), 1);

        m_plc.value = ++value;
        m_plc.fault = Fault::None;
        m_plc.ComeBack();
        const Clock::time_point back = Clock::now();
        EXPECT_TRUE(AwaitValue(value, 2 * kOutageRound + kAllowance));
        EXPECT_GT(RequestsPerSecond(back + 2 * kOutageRound + kAllowance), 0.75 * usualRate);
        EXPECT_EQ(Pfw(kFailureWord), 0);
        EXPECT_NE(Shown(kValueBox), shown);

        // The outage is said once, however many rounds it lasted, and so is its end.
        const std::string station = "127.0.0.1:" + std::to_string(m_plc.Port()) + "), station 1: ";
        EXPECT_THAT(logLines(linesBefore),
                    ElementsAre(AllOf(HasSubstr(station), EndsWith(cause)),
                                AllOf(HasSubstr(station), EndsWith("communication is restored"))));
    }
}

TEST_F(Outage, AnAnswerThatComesTwiceIsPassedOverTheSecondTime)
{
    // The copy of each answer comes in the middle of the next request, before that one's own answer.
    m_plc.value = 1000;
    ASSERT_TRUE(AwaitValue(1000, milliseconds(20'000)));
    const double usualRate = RequestsPerSecond(Clock::now());
    m_plc.fault = Fault::Twice;
    const Clock::time_point from = Clock::now();
    for (const auto end = from + milliseconds(5000); Clock::now() < end; QThread::msleep(5)) {
        ASSERT_EQ(Pfw(kValueWord), 1000);
        ASSERT_EQ(Pfw(kFailureWord), 0);
    }
    // Each answer comes 10 ms later than before, in a round of 20 ms.
    EXPECT_GT(m_plc.RequestsBetween(from + milliseconds(1000), from + milliseconds(5000)) / 4.0, 0.5 * usualRate);
    EXPECT_EQ(ReadWholeFile(DataFolder() + "/Operate.log").value_or("").toStdString(), "");
}

} // namespace

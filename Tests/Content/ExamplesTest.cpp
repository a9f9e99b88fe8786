/*
 * Runs the example projects and works them as a user would, with taps at fixed points and keys on
 * the keypad, then reads the outcome from registers, pixels and the PLC's values. The Offline
 * project moves its tank by itself as the test advances the time. The Modbus project talks to a
 * server within the test, so its outcome is awaited with Eventually. A message left in the
 * fixture's log fails the test at its end. The last test compiles and saves one project repeatedly
 * and compares its fonts.
 */
#include "Support/MessageLog.h"
#include "Support/Test.h"

#include "KeypadSupport/Keypad.h"
#include "Platform/Paths.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/RunData.h"
#include "PlavEx/transfer/ComInfo.h"
#include "PlavEx/transfer/resources/HstyFont.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "RuntimeSupport/Rig.h"

#include <QFile>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

class Examples : public testing::Test, public kestrum::CRig
{
protected:
    ~Examples() override { EXPECT_EQ(m_messages.Take(), QStringList()); }

    void Open(const QString& name) { ASSERT_TRUE(m_project.Open(ProgramPath("Examples/" + name + ".plx"))); }
    // The tap has to come first, since it opens the keypad that takes the keys.
    void Enter(QPoint field, const QString& keys)
    {
        Tap(field);
        kestrum::TypeOnKeypad(*this, m_project, keys);
    }
    void Show(const QString& name) { SaveScreenshot(Picture(), "examples/" + name); }

    /// The buttons at the bottom of every screen, counted from 0.
    static QPoint ScreenButton(int index) { return {80 + 148 * index, 446}; }

    CMessageLog m_messages;
    CHstyProject m_project;
};

TEST_F(Examples, TheAlarmsScreenListsTheTanksLimitsAndKeepsWhenTheyCameAndWent)
{
    Open("Offline");
    Start(BuildRunData(m_project, RunMode::Offline));
    // Buttons count from 0 and screens from 1, so button 4 leads to screen 5.
    Tap(ScreenButton(4));
    ASSERT_EQ(CurrentScreen(), 5);
    Advance(1s);
    const QRect alarms(28, 106, 360, 120);
    const QRect history(28, 232, 560, 170);
    // Both lists are copied before the level is touched, as the state that later pictures must
    // differ from.
    const QImage calm = Picture().copy(alarms);
    const QImage nothingYet = Picture().copy(history);

    Psw().SetWord(300, 99);
    Advance(1s);
    // The overflow's own window comes up over the lists.
    Tap({494, 284});
    // The window has to be gone before the lists are copied, or the copies would differ because of
    // it and prove nothing.
    Advance(500ms);
    Show("alarms-high");
    const QImage high = Picture().copy(alarms);
    EXPECT_NE(high, calm) << "the level is above its limit";
    const QImage came = Picture().copy(history);
    EXPECT_NE(came, nothingYet);
    // Going straight from 99 to 5 ends one alarm and raises the other, so both lists have to
    // change once more.
    Psw().SetWord(300, 5);
    Advance(1s);
    Show("alarms");
    EXPECT_NE(Picture().copy(alarms), high) << "the level is below its other limit now";
    EXPECT_NE(Picture().copy(history), came);
}

} // namespace

TEST_F(Examples, TheTankKeepsItsLevelBetweenTheSetpoints)
{
    Open("Offline");
    Start(BuildRunData(m_project, RunMode::Offline));
    Advance(6s);
    Show("overview");

    Tap(ScreenButton(1));
    // The literal is in two pieces because a hex escape takes in every hex digit after it:
    // "\x7f60" would be a single character. The delete goes before the digits so that they replace
    // the old value.
    Enter({380, 134}, "\x7f"
                      "60\r");
    Enter({380, 190}, "\x7f"
                      "70\r");
    Show("setpoints");
    std::set<int> levels;
    // Forty readings at 500 ms cover 20 seconds. The ordered set then has the lowest level first
    // and the highest last, and one reading outside the band is enough to fail.
    for (int stroke = 0; stroke < 40; ++stroke) {
        Advance(500ms);
        levels.insert(Psw().GetWord(300));
    }
    EXPECT_EQ(*levels.begin(), 60);
    // The level may go one past the upper setpoint before the pump stops.
    EXPECT_THAT(*levels.rbegin(), testing::AnyOf(70, 71));

    // By hand, the pump runs on until the alarm comes.
    Tap({406, 306});
    Tap(ScreenButton(0));
    Tap({560, 138});
    Tap({560, 204});
    Advance(5s);
    Show("alarm");
    EXPECT_EQ(Psw().GetWord(300), 100);
    EXPECT_EQ(Pixel(400, 170), Rgb(220, 53, 53));
    EXPECT_EQ(LogText(), "");
}

TEST_F(Examples, TheServiceScreenNeedsItsPassword)
{
    Open("Offline");
    Start(BuildRunData(m_project, RunMode::Offline));
    // A wrong password must leave the first screen up.
    Enter(ScreenButton(2), "1111\r");
    EXPECT_EQ(CurrentScreen(), 1);
    Tap(ScreenButton(2));
    // Enter is typed separately, so that the screenshot catches the keypad with the digits still
    // in it.
    kestrum::TypeOnKeypad(*this, m_project, "1234");
    Show("password");
    kestrum::TypeOnKeypad(*this, m_project, "\r");
    EXPECT_EQ(CurrentScreen(), 3);
    Show("service");

    Press({460, 124});
    Advance(200ms);
    Release();
    // An assertion that ends the test, because front() of an empty list is undefined.
    ASSERT_EQ(printed.size(), 1u);
    SaveScreenshot(printed.front(), "examples/report");
    Tap({738, 446});
    Show("help");
}

TEST_F(Examples, TheModbusPanelShowsAndChangesThePlc)
{
    CModbusServer plc;
    plc.Set(kHoldingRegisters, 0, {55, 25, 80, 3, 1200, 0, 0x4F4C, 0x3754, 0, 0});
    Open("Modbus");
    CComInfo& port = *m_project.GetPort(kFirstNetLink);
    ModbusPara address = port.GetModbusPara();
    // The project's own loopback address and port are checked before the port is replaced by the
    // one that the test server got.
    EXPECT_EQ(std::pair(address.ip, int(address.port)), std::pair(0x7F000001u, 5020));
    address.port = plc.Port();
    // The port is part of what gets compiled, so it has to be set before BuildRunData.
    port.SetModbusPara(address);
    Start(BuildRunData(m_project, RunMode::Online));

    // Every attempt steps the panel before it looks, since its picture and its requests move on
    // only with its steps.
    const auto eventually = [&](auto condition) { return Eventually([&] { return Step(), condition(); }); };
    const ColorRef off = Pixel(600, 140);
    // The button reverses the coil, which it can do only once the PLC has answered.
    plc.Set(kCoils, 0, {1});
    ASSERT_TRUE(eventually([&] { return Pixel(600, 140) != off; }));
    Tap({710, 162});
    EXPECT_TRUE(eventually([&] { return plc.Get(kCoils, 0) == 0 && Pixel(600, 140) == off; }));
    Enter({448, 366}, "\x7f"
                      "4321\r");
    EXPECT_TRUE(eventually([&] { return plc.Get(kHoldingRegisters, 9) == 4321; }));

    for (int address = 0; address < 9; ++address) {
        // Five fields stand in a column: address 7 is in the second column and third row, at 384,
        // 228. Address 9 would be at 384, 344, which is the field typed into above.
        const QRect field(124 + address / 5 * 260, 112 + address % 5 * 58, 128, 46);
        const QImage before = Picture().copy(field);
        // The new values, 10 to 18, differ from those the registers began with, so each field has
        // something to redraw.
        plc.Set(kHoldingRegisters, address, {uint16_t(10 + address)});
        EXPECT_TRUE(eventually([&] { return Picture().copy(field) != before; })) << address;
    }
    Show("modbus");
}

TEST_F(Examples, TheOverviewShowsEveryDigitOfTheCounter)
{
    Open("Offline");
    Start(BuildRunData(m_project, RunMode::Offline));
    const QRect litres(624, 354, 148, 40);
    const auto shown = [&](uint32_t total) {
        Psw().SetDWord(304, total);
        Step();
        return Picture().copy(litres);
    };
    // These totals differ only in their first digit, and the next two only in their sign; a field
    // that cut either off would give equal pictures.
    EXPECT_NE(shown(1234567890), shown(234567890));
    EXPECT_NE(shown(uint32_t(-123456789)), shown(123456789));
}

TEST_F(Examples, EveryScreenOfTheModbusPanelSaysWhenThePlcStopsAnswering)
{
    constexpr ColorRef kDanger = Rgb(220, 53, 53);
    CModbusServer plc;
    Open("Modbus");
    CComInfo& port = *m_project.GetPort(kFirstNetLink);
    ModbusPara address = port.GetModbusPara();
    address.port = plc.Port();
    port.SetModbusPara(address);
    Start(BuildRunData(m_project, RunMode::Online));
    const auto warns = [&] { return Step(), Pixel(400, 26) == kDanger; };

    for (const int screen : {0, 1, 2}) {
        SCOPED_TRACE(screen);
        Tap(ScreenButton(screen));
        // The warning of the round before has to clear first, or it would pass for the new one.
        EXPECT_TRUE(Eventually([&] { return !warns(); }));
        plc.Stop();
        EXPECT_TRUE(Eventually(warns));
        plc.Start();
    }
    // The panel hasn't stepped since the server came back, so the picture still has the warning.
    Show("plc-failing");
}

TEST_F(Examples, TheSetpointsRefuseALevelAboveAHundredPercent)
{
    Open("Offline");
    Start(BuildRunData(m_project, RunMode::Offline));
    Tap(ScreenButton(1));

    Enter({380, 134}, "\x7f"
                      "150\r");
    // The refused 150 leaves the old value in the register and the keypad open, so 90 is typed
    // without another tap on the field.
    EXPECT_EQ(Psw().GetWord(301), 25);
    Show("limits");
    kestrum::TypeOnKeypad(*this, m_project,
                          "\x7f"
                          "90\r");
    EXPECT_EQ(Psw().GetWord(301), 90);
    EXPECT_FALSE(kestrum::OpenKeypad(*this, m_project));
}

TEST_F(Examples, TheTrendScreenDrawsTheLevelAsItRisesAndFalls)
{
    Open("Offline");
    Start(BuildRunData(m_project, RunMode::Offline));
    // The levels are gathered before the trend screen is opened, so the curve must include what
    // happened while another screen was up.
    Advance(30s);
    Tap(ScreenButton(3));
    ASSERT_EQ(CurrentScreen(), 4);
    Advance(1s);
    Show("trend");

    // The curve spans the levels that the tank has gone through, between its setpoints 25 and 80.
    constexpr ColorRef kCurve = Rgb(31, 111, 214);
    std::set<int> rows;
    for (int x = 140; x < 740; ++x) {
        for (int y = 116; y < 356; ++y) {
            if (Pixel(x, y) == kCurve)
                rows.insert(y);
        }
    }
    ASSERT_FALSE(rows.empty());
    // The distance between the highest and lowest row of the curve; a level that stood still would
    // give almost none.
    EXPECT_GT(*rows.rbegin() - *rows.begin(), 60);
}

TEST(ExampleFiles, EveryDownloadFindsTheFontsThatTheProjectKeeps)
{
    CMessageLog messages;
    const QTemporaryDir folder;
    const QString path = folder.filePath("Modbus.plx");
    ASSERT_TRUE(QFile::copy(ProgramPath("Examples/Modbus.plx"), path));
    // Saving writes to the path, hence the copy in a temporary folder.
    std::vector<QStringList> cycles;
    for (int cycle = 0; cycle < 3; ++cycle) {
        // A new project in each cycle sees only what the previous one saved.
        CHstyProject project;
        ASSERT_TRUE(project.Open(path));
        ASSERT_FALSE(BuildRunData(project, RunMode::Offline).isEmpty());
        ASSERT_TRUE(project.Save(path));
        // Each index of the list with the font that it holds.
        const auto& fonts = dynamic_cast<const CHstyList&>(*project.GetFixedChild(ResourceType::Fonts));
        QStringList held;
        // An empty place counts as "none", so a font that moved to another index shows up as a
        // difference.
        for (int index = 0; index < fonts.GetChildCount(); ++index) {
            const auto* font = dynamic_cast<const CHstyFont*>(fonts.GetChildAt(index));
            held += font ? QString("%1 %2").arg(int(font->GetKind())).arg(font->GetFont().height) : "none";
        }
        cycles.push_back(held);
    }
    // The first download gives the texts their fonts; a later one asks for the same fonts and finds them.
    EXPECT_GT(cycles[0].size(), 2);
    EXPECT_EQ(cycles[1], cycles[0]);
    EXPECT_EQ(cycles[2], cycles[0]);
    EXPECT_EQ(messages.Take(), QStringList());
}

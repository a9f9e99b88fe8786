/*
 * Checks QR codes, print parts, camera pictures and browsers by compiling small projects and
 * looking at the resulting picture, the captured prints and the list of open browsers.
 * CompiledWindow supplies a window at (100, 50), so a part's place on the screen is its place in
 * the window plus that offset. The camera picture test puts CFakeCamera behind scripted ports and
 * waits for its replies, while the last test runs the whole program as a process against a local
 * server.
 */
#include "Runtime/parts/WatchTest.h"

#include "DriverApi/CommuPort.h"
#include "HmiExecute/parts/media/CameraProtocol.h"
#include "HmiExecute/window/Printing.h"
#include "PlavEx/display/boxes/UnitQRCode.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/special/UnitCameraPic.h"
#include "PlavEx/display/special/UnitExplorer.h"
#include "PlavEx/display/special/UnitPrint.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "RuntimeSupport/ScriptedPorts.h"

#include <QTcpServer>
#include <QTest>

namespace kestrum {
namespace {

/// Answers with a grey picture of 2 x 2, whose first row is dark.
class CFakeCamera final : public ICommuPort
{
public:
    std::atomic<bool> echoes = true;
    std::atomic<int> requests = 0;
    std::atomic<bool> wasClosed = false;

    bool IsOpen() const override { return true; }
    void Close() override { wasClosed = true; }

    bool Send(std::span<const uint8_t> bytes) override
    {
        m_request.assign(bytes.begin(), bytes.end());
        // With echoes off, the second byte kept for the reply is one higher than the one sent, so
        // the reply no longer matches its request.
        m_request[1] += !echoes;
        ++requests;
        return true;
    }

    ComResult Receive(std::span<uint8_t> bytes) override
    {
        std::ranges::copy(m_request, bytes.begin());
        // The picture's four bytes follow at offset 128, so the buffer must hold at least 132.
        std::ranges::copy(std::array{10, 10, 200, 200}, bytes.subspan(128).begin());
        return ComResult::Done;
    }

private:
    std::vector<uint8_t> m_request;
};

/// A base of the fixture, so that it outlives the runtime.
struct CameraBench
{
    CFakeCamera camera;
    PortScript script;
};

// CameraBench must stay the first base: bases are destroyed in reverse order, so CWatchTest goes
// while the camera and the script still exist.
class MediaTest : protected CameraBench, public CWatchTest
{
protected:
    QString Scanned() const
    {
        const QString path = DataFolder() + "/code.png";
        Picture().save(path);
        QProcess scanner;
        scanner.start("zbarimg", {"--quiet", "--oneshot", "--raw", "-Sbinary", path});
        // If the scanner can't be started there is no output, and the comparison with the expected
        // text fails.
        scanner.waitForFinished();
        return QString::fromUtf8(scanner.readAllStandardOutput());
    }

    /// Screen 1 shows window 5, of 300 x 200, at (100, 50), until PSB300 leads to screen 2.
    CHstyWindow& CompiledWindow()
    {
        auto& open = m_project.Add<CUnitActWindow>(m_project.Screen(1), Rect::FromSize({100, 50}, {1, 1}));
        open.operand.value = 5;
        auto& leave = m_project.Add<CUnitAlterIf>(m_project.Screen(1));
        leave.AttachContained(leave.current.link, m_project.Psb(300));
        leave.AddChild(m_project.Make<CUnitActJump>()).operand.value = 2;
        m_project.Screen(2);
        CHstyWindow& window = m_project.Window(5, {300, 200});
        window.SetBackColor(kWhite);
        return window;
    }

    CTestProject m_project;
};

TEST_F(MediaTest, ACompiledQrCodeIsCentredAndCanBeScanned)
{
    m_project.Screen(1).SetBackColor(kWhite);
    const QString text = "Batch 42, 温度";
    m_project.Add<CUnitQRCode>(m_project.Screen(1), {100, 100, 300, 220}).text.value = text;
    Start(m_project.Compile());
    // The code is square, so the box's height of 120 sets its size, and half of the remaining 80
    // goes to either side: 100 + 40 = 140.
    EXPECT_EQ(Extent(kBlack), (Rect{140, 100, 260, 220}));
    EXPECT_EQ(Scanned(), text);
}

TEST_F(MediaTest, AQrCodeFollowsItsRegistersAndShowsNothingWithoutText)
{
    auto& code = m_project.Add<CUnitQRCode>(CompiledWindow(), Rect::FromSize({20, 20}, {126, 126}));
    auto* text = code.AttachContained(code.text.link, m_project.Psw(500));
    text->SetMultiWordObject(kLocalLink);
    text->address.value = 500;
    text->count = 4;
    Start(m_project.Compile());
    EXPECT_EQ(Extent(kBlack), Rect{});
    // The low byte comes first: 0x4241 is AB and 0x43 is C followed by a zero byte, which ends the
    // text before the DE of the third word.
    SetWords(500, {0x4241, 0x43, 0x4544});
    Step();
    EXPECT_EQ(Extent(kBlack), (Rect{120, 70, 246, 196}));
    EXPECT_EQ(Scanned(), "ABC");
}

TEST_F(MediaTest, APrintPartPrintsWhatLiesUnderItInAWindow)
{
    CHstyWindow& window = CompiledWindow();
    window.AddNewUnit(ColouredBox(m_project, {10, 10, 20, 20}, kRed));
    m_project.Add<CUnitPrint>(window, {10, 10, 50, 40});
    Start(m_project.Compile());
    ASSERT_EQ(printed.size(), 1U);
    EXPECT_EQ(printed[0], Picture().copy(110, 60, 40, 30));

    QImage sheet(1524, 3000, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    DrawOnSheet(sheet, printed[0]);
    // The red box fills pixels 0 to 9 of the print and 24 to 43 of the sheet, so it is drawn at
    // twice its size with a margin of 24.
    for (const auto& [place, color] : {std::pair(23, kWhite), {24, kRed}, {43, kRed}, {44, kWhite}})
        EXPECT_EQ(FromQRgb(sheet.pixel(place, place)), color) << place;
}

TEST_F(MediaTest, CameraRequestsFollowZoomAndPan)
{
    CCameraProtocol protocol({.station = 9, .size = {640, 480}, .hasColor = true});
    const auto request = [&](const CameraControls& controls) {
        return QByteArrayView(protocol.NextRequest(controls)).toByteArray().toHex();
    };
    EXPECT_EQ(request({}), "000000050000096401001500"
                           "0e1064"
                           "00000000"
                           "03"
                           "00000000"
                           "000e1064");
    EXPECT_EQ(request({.format = 5}).mid(38, 2), "3a");
    EXPECT_EQ(request({.zoom = 1}).mid(38), "06"
                                            "00000000"
                                            "028001e0");
    // Zoom 2 halves the size to 320 x 240 (0x0140, 0x00f0) and starts it at (160, 120), which
    // centres it in 640 x 480.
    EXPECT_EQ(request({.format = 2, .zoom = 2}), "000300050000096401001500"
                                                 "038464"
                                                 "00000000"
                                                 "32"
                                                 "00a00078"
                                                 "014000f0");
    // Pans are signed: 0xFFFF is one step back, from 120 to 60, and 0xFFF0 is sixteen, which stop
    // at 0. Five steps to the right stop at 320, where the cut-out meets the edge at 640.
    EXPECT_EQ(request({.zoom = 2, .panX = 5, .panY = 0xFFFF}).mid(40, 8), "0140003c");
    EXPECT_EQ(request({.zoom = 2, .panX = 5, .panY = 0xFFF0}).mid(40, 8), "01400000");
    // So high a zoom divides both sides down to 0.
    EXPECT_EQ(request({.zoom = 0xFFFF}).mid(48), "00000000");
}

TEST_F(MediaTest, TheCameraPictureShowsUntilTheCameraFallsSilent)
{
    script.connections[4] = &camera;
    makePorts = [this](const CommunicationSetup&) { return std::make_unique<CScriptedPorts>(script); };
    auto& picture = m_project.Add<CUnitCameraPic>(CompiledWindow(), {0, 0, 40, 20});
    picture.ipAddress.value = 0xC0A80009; // 192.168.0.9
    picture.backColor = kGreen;
    picture.imageSize = {2, 2};
    Start(m_project.Compile());
    EXPECT_EQ(Extent(kGreen), (Rect{100, 50, 140, 70}));

    Start(m_project.Compile(RunMode::Online));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Step(), Pixel(100, 50) != kGreen; }));
    // The dark row is sent first but shows in the lower half, so the rows run from the bottom up.
    EXPECT_EQ(Extent(Rgb(10, 10, 10)), (Rect{100, 60, 140, 70}));

    camera.echoes = false;
    const int answered = camera.requests;
    // One request may have been kept before echoes changed and counted after it, so the wait is
    // for two more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Step(), camera.requests > answered + 1; }));
    Step();
    EXPECT_NE(Pixel(100, 50), kGreen);
    Advance(Milliseconds(10100));
    EXPECT_EQ(Pixel(100, 50), kGreen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Step(), camera.wasClosed.load(); }));
}

TEST_F(MediaTest, ABrowserFollowsItsLinksAndLeavesWithItsPage)
{
    auto& browser = m_project.Add<CUnitExplorer>(CompiledWindow(), {10, 20, 110, 120});
    browser.address = "example.org";
    browser.AttachContained(browser.width.link, m_project.Psw(500));
    Start(m_project.Compile());
    Psw().SetWord(500, 150);
    Step();
    ASSERT_EQ(browsers.size(), 1U);
    // PSW500 overrides the drawn width of 100: 110 + 150 = 260.
    EXPECT_EQ(browsers[0].box, (Rect{110, 70, 260, 170}));
    EXPECT_EQ(browsers[0].address, "example.org");
    Psb().SetBit(300, true);
    Advance(Milliseconds(40));
    EXPECT_TRUE(browsers.empty());
}

TEST_F(MediaTest, TheProgramLoadsItsBrowserFetchesThePageAndExits)
{
    QTcpServer server;
    // With no port given, the system picks a free one, which the address below then carries.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    auto& browser = m_project.Add<CUnitExplorer>(m_project.Screen(1), Rect::FromSize(10, 20, 200, 100));
    browser.address = "http://127.0.0.1:" + QString::number(server.serverPort());
    CKestrumProcess program(m_project.Compile());
    QProcessEnvironment environment = program.processEnvironment();
    environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1"); // It can't be set up in most containers.
    // ThreadSanitizer can't see the locks of the web engine, nor of the pool in which Qt then paints.
    environment.insert("TSAN_OPTIONS", "report_bugs=0");
    program.setProcessEnvironment(environment);
    program.start();
    ASSERT_TRUE(server.waitForNewConnection(30000)) << program.LogText().toStdString();
    // The server sends no answer, so the program has to leave while its page is still loading. An
    // unhandled terminate signal would show as a crash exit instead of a normal one.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace kestrum

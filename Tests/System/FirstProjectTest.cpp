/*
 * Installs the built programs into a temporary folder and works them by mouse clicks at fixed
 * points, key presses and window titles, against a Modbus server inside the test. The one test
 * makes a project in the wizard, places three parts bound to the PLC, saves, reopens, runs and
 * exports it, then deletes the installation and runs the exported package alone. Each step starts
 * from the window that the step before left open, so their order matters. WorkThePanel runs twice
 * on the same server, once for the editor's run and once for the package.
 */
#include "Support/Test.h"

#include "PlcSupport/ModbusServer.h"
#include "System/Desktop.h"

#include <QDir>

namespace {

// The editor's window.
constexpr QPoint kLampTool(372, 34);
constexpr QPoint kButtonTool(396, 34);
constexpr QPoint kNumberInputTool(552, 34);
// Added to a part's position while editing: the button at (400, 60) is placed by a click at (636,
// 214). The running panel uses the same positions without it.
constexpr QPoint kScreenCorner(236, 154);

// The screen: where each part is put, and a point of it that no text covers.
constexpr QPoint kNumberInput(100, 60);
constexpr QPoint kButton(400, 60);
constexpr QPoint kLamp(600, 60);
constexpr QPoint kInside(28, 12);

constexpr int kRegister = 7;
constexpr int kCoil = 3;

/// The installed programs, worked with mouse and keyboard as the README tells a new user to.
class FirstProject : public testing::Test
{
protected:
    void RunWizard()
    {
        m_desktop.Press("ctrl+n");
        m_desktop.Await("Project wizard");
        m_desktop.Click({480, 91}); // RH700
        m_desktop.Press("Return");
        m_desktop.Click({100, 121}); // Net Device
        m_desktop.Click({62, 450});  // New
        m_desktop.Await("Name");
        m_desktop.Press("Return");
        m_desktop.Await("Project wizard");
        m_desktop.Fill({490, 145}, "127.0.0.1");
        m_desktop.Fill({640, 145}, QString::number(m_plc.Port()));
        m_desktop.Press("Return Return");
        m_desktop.Await(kEditor);
    }

    // Ends with the click on the screen and waits for nothing: BindToPlc must follow, as it awaits
    // the sheet that this click opens.
    void Place(QPoint tool, QPoint at)
    {
        m_desktop.Click(tool);
        m_desktop.Click(kScreenCorner + at);
    }

    /// On the Object page of the open sheet, whose Device box is at `device` and already shows the PLC.
    void BindToPlc(const QString& sheet, QPoint device, int address)
    {
        m_desktop.Await(sheet);
        SaveScreenshot(m_desktop.Picture(), "system/" + sheet.toLower().replace(' ', '-'));
        // The address box is found by its offset from the Device box: for the lamp, (268, 87)
        // gives a click at (208, 212).
        m_desktop.Fill(device + QPoint(-60, 125), QString::number(address));
        m_desktop.Press("Return");
        m_desktop.Await(kEditor);
    }

    void AnswerFileDialog(const QString& keys, const QString& title, const QString& path)
    {
        m_desktop.Press(keys);
        m_desktop.Await(title);
        m_desktop.Type(path);
        m_desktop.Press("Return");
    }

    void AwaitLamp(bool lit)
    {
        m_desktop.AwaitThat(lit ? "the lamp to light" : "the lamp to go out", [&] {
            const QColor color = m_desktop.ColorAt(kLamp + kInside);
            // Lit means that green exceeds red by more than 50. Unlit means a greyish colour that
            // is darker than 240, so that a white area, with a value of 255, counts as neither.
            return lit ? color.green() > color.red() + 50 : color.hsvSaturation() < 50 && color.value() < 240;
        });
    }

    /// The lamp follows the PLC, the button switches its coil on, and the keypad writes its register.
    void WorkThePanel()
    {
        // Both values are set before the window is awaited. The register goes back to 0 so that
        // the 429 of the first run can't satisfy the second.
        m_plc.Set(kCoils, kCoil, {1});
        m_plc.Set(kHoldingRegisters, kRegister, {0});
        m_desktop.Await("Kestrum");
        AwaitLamp(true);
        // The lamp must go out first, so that its next light can be put down to the click on the
        // button.
        m_plc.Set(kCoils, kCoil, {0});
        AwaitLamp(false);
        m_desktop.Click(kButton + kInside);
        AwaitLamp(true);
        EXPECT_EQ(m_plc.Get(kCoils, kCoil), 1);

        // Keys lie 57 apart across and 48 down, so key(3, 3) is at (421, 302).
        const auto key = [](int column, int row) { return QPoint(250 + 57 * column, 158 + 48 * row); };
        m_desktop.Click(kNumberInput + kInside);
        // The OK key's saturated colour tells that the keypad is painted; clicks before that would
        // miss it.
        m_desktop.AwaitThat("the keypad", [&] { return m_desktop.ColorAt(key(3, 3)).hsvSaturation() > 100; });
        for (const QPoint at : {key(0, 1), key(1, 2), key(2, 0), key(3, 3)}) // 4 2 9 OK
            m_desktop.Click(at);
        m_desktop.AwaitThat("the typed number", [&] { return m_plc.Get(kHoldingRegisters, kRegister) == 429; });
    }

    static inline const QString kEditor = "Plavenor - Project";

    // Members are destroyed in reverse order, so the desktop goes before the server and the folder
    // that its programs use.
    QTemporaryDir m_folder;
    CModbusServer m_plc;
    CDesktop m_desktop;
};

} // namespace

TEST_F(FirstProject, GoesFromTheWizardToAPlcAndRunsWithoutTheEditor)
{
    const QString prefix = m_folder.filePath("installed");
    ASSERT_EQ(QProcess::execute(CMAKE_PROGRAM, {"--install", BUILD_FOLDER, "--prefix", prefix}), 0);
    QFile::remove(prefix + "/plavenor/Option.dat"); // whatever the developer chose in the editor
    QProcess& editor = m_desktop.Start(prefix + "/plavenor/PlavEx");
    m_desktop.Await("Plavenor");

    RunWizard();
    Place(kNumberInputTool, kNumberInput);
    BindToPlc("Data Input", {323, 115}, kRegister);
    Place(kButtonTool, kButton);
    BindToPlc("Button", {268, 87}, kCoil);
    Place(kLampTool, kLamp);
    BindToPlc("Lamp", {268, 87}, kCoil);

    const QString project = m_folder.filePath("Project.plx");
    AnswerFileDialog("ctrl+s", "Save", project);
    m_desktop.Await(kEditor);
    m_desktop.Press("ctrl+q");
    m_desktop.Await("Plavenor");
    AnswerFileDialog("ctrl+o", "Open", project);
    m_desktop.Await(kEditor);
    SaveScreenshot(m_desktop.Picture(), "system/editor");

    m_desktop.Press("ctrl+b");
    WorkThePanel();
    SaveScreenshot(m_desktop.Picture(), "system/runtime");
    m_desktop.Press("alt+F4");
    m_desktop.Await(kEditor);

    const QString package = m_folder.filePath("package");
    QDir().mkpath(package);
    AnswerFileDialog("ctrl+g", "Export Dir", package);
    m_desktop.Await("Plavenor");
    m_desktop.Press("Return");
    m_desktop.Await(kEditor);
    m_desktop.Press("alt+F4");
    ASSERT_TRUE(editor.waitForFinished());
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);

    // With the installation gone, the second WorkThePanel can pass only on what the export put
    // into the package.
    ASSERT_TRUE(QDir(prefix).removeRecursively());
    m_desktop.Start(package + "/Kestrum");
    WorkThePanel();
}

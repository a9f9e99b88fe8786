/*
 * Runs programs on a virtual X display and drives them by mouse and keys as a user would. The
 * constructor starts Xvfb first and then puts its display number into the shared environment,
 * which the window manager, later programs and the X tools get. Input and window queries go
 * through short xdotool runs, while pictures are read straight from the frame buffer file in the
 * temporary folder. AwaitThat polls a condition, and when its time is up it saves a screenshot and
 * throws.
 */
#include "System/Desktop.h"

#include "Support/Test.h"

#include <QDeadlineTimer>
#include <QMap>
#include <QThread>
#include <QtEndian>

#include <stdexcept>

namespace {

constexpr int kPatienceMs = 40'000;

} // namespace

CDesktop::CDesktop()
{
    // The server finds a free display itself, and prints its number once it listens.
    QProcess& display = Start(
        "Xvfb", {"-displayfd", "1", "-screen", "0", "1366x768x24", "-fbdir", m_folder.path(), "-nocursor", "-noreset"});
    // Waits for a whole line, so that a number that has come only in part isn't taken.
    while (!display.canReadLine())
        if (!display.waitForReadyRead(kPatienceMs))
            throw std::runtime_error("Xvfb did not start");
    m_environment.insert("DISPLAY", ":" + display.readLine().trimmed());
    m_environment.insert("QT_QPA_PLATFORM", "xcb");
    m_environment.remove("QT_QPA_PLATFORMTHEME");

    const QString ready = m_folder.filePath("ready");
    // The file appears once openbox runs its startup command, which shows that it is up.
    Start("openbox", {"--sm-disable", "--startup", "touch " + ready});
    AwaitThat("the window manager", [&] { return QFile::exists(ready); });
}

CDesktop::~CDesktop()
{
    // Start puts each program in front, so the newest ends first and the display last, after those
    // that draw on it.
    for (QProcess& program : m_programs) {
        program.terminate();
        program.waitForFinished();
    }
}

QProcess& CDesktop::Start(const QString& program, const QStringList& arguments)
{
    QProcess& process = m_programs.emplace_front();
    process.setProcessEnvironment(m_environment);
    process.setWorkingDirectory(m_folder.path());
    // Errors go to the test's own output; standard output stays readable here, as the display
    // number needs.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process;
}

void CDesktop::Await(const QString& title)
{
    AwaitThat("the window " + title, [&] { return Xdotool({"getactivewindow", "getwindowname"}) == title; });
}

void CDesktop::AwaitThat(const QString& what, const std::function<bool()>& condition)
{
    // The condition is tried before the deadline is looked at, so one that already holds returns
    // without a pause.
    for (const QDeadlineTimer deadline(kPatienceMs); !condition(); QThread::msleep(50)) {
        if (deadline.hasExpired()) {
            SaveScreenshot(Picture(), "system/failure");
            throw std::runtime_error("waited in vain for " + what.toStdString());
        }
    }
}

void CDesktop::Click(QPoint at)
{
    AtPosition(at, {"click", "1"});
}

void CDesktop::ChooseLast(QPoint at)
{
    // Button 5 is the wheel turned down: five notches, 20 ms apart.
    AtPosition(at, {"click", "--repeat", "5", "--delay", "20", "5"});
}

void CDesktop::Press(const QString& keys)
{
    // Keys parted by spaces are pressed one after the other; "ctrl+a" is one chord.
    Xdotool(QStringList("key") + keys.split(' '));
}

void CDesktop::Type(const QString& text)
{
    Xdotool({"type", text});
}

void CDesktop::Fill(QPoint at, const QString& text)
{
    Click(at);
    // Selects what the field holds, so that the typed text replaces it.
    Press("ctrl+a");
    Type(text);
}

QColor CDesktop::ColorAt(QPoint at)
{
    // The answer reads "x:12 y:34 screen:0 ...".
    const QStringList fields = AtPosition(at, {"getmouselocation"}).split(' ');
    // Without its first two characters, "x:12" gives 12. These are places on the screen, as
    // Picture needs them, while `at` counts from the window's corner.
    return Picture().pixelColor(fields.value(0).mid(2).toInt(), fields.value(1).mid(2).toInt());
}

QImage CDesktop::Picture() const
{
    // The frame buffer is an XWD file: a header of big-endian words, the colour table, the pixels.
    enum Word { kHeaderSize = 0, kWidth = 4, kHeight = 5, kBytesPerLine = 12, kColorCount = 19 };
    constexpr int kColorSize = 12;
    const QByteArray file = FileBytes(m_folder.filePath("Xvfb_screen0"));
    const auto word = [&](Word index) { return qFromBigEndian<qint32>(file.data() + 4 * index); };
    // With a header of 160 bytes and 256 colours, the pixels would start at byte 160 + 12 * 256 =
    // 3232.
    const char* pixels = file.data() + word(kHeaderSize) + kColorSize * word(kColorCount);
    const QImage picture(reinterpret_cast<const uchar*>(pixels), word(kWidth), word(kHeight), word(kBytesPerLine),
                         QImage::Format_RGB32);
    // `picture` only points into the bytes of `file`; the conversion to another format makes a
    // copy that outlives them.
    return picture.convertToFormat(QImage::Format_RGB888);
}

QRect CDesktop::ActiveWindowPlace()
{
    // xdotool's own geometry counts the frame's offset twice. The answer has lines such as "  Width: 800".
    QProcess xwininfo;
    xwininfo.setProcessEnvironment(m_environment);
    xwininfo.start("xwininfo", {"-id", Xdotool({"getactivewindow"})});
    if (!xwininfo.waitForFinished(kPatienceMs))
        throw std::runtime_error("xwininfo did not run");
    QMap<QString, int> fields;
    for (const QString& line : QString(xwininfo.readAllStandardOutput()).split('\n'))
        fields.insert(line.section(':', 0, 0).trimmed(), line.section(':', 1).trimmed().toInt());
    // A field that isn't among the lines gives 0.
    return {fields["Absolute upper-left X"], fields["Absolute upper-left Y"], fields["Width"], fields["Height"]};
}

QString CDesktop::Xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.setProcessEnvironment(m_environment);
    xdotool.start("xdotool", arguments);
    if (!xdotool.waitForFinished(kPatienceMs))
        throw std::runtime_error("xdotool did not run");
    return xdotool.readAllStandardOutput().trimmed();
}

QString CDesktop::AtPosition(QPoint at, const QStringList& command)
{
    const QString x = QString::number(at.x());
    const QString y = QString::number(at.y());
    // %1 stands for the window that getactivewindow found, so x and y count from its corner. Move
    // and command share one xdotool run, so the command acts where the pointer has just gone.
    return Xdotool(QStringList{"getactivewindow", "mousemove", "--window", "%1", x, y} + command);
}

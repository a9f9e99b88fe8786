/*
 * Tests whole projects from outside: three tests start the installed program as a process of its
 * own, and the last drives a CHmiWnd inside the test process. The projects are built with the
 * editor's model and compiled to run data. A process is judged by the words in PFW.dat, the text
 * of Operate.log and its exit status, the window by its pixels and its child widgets. Program and
 * window work at their own pace, so the tests poll for a result before the next step builds on it.
 */
#include "RuntimeSupport/RigTest.h"

#include "HmiExecute/window/HmiWnd.h"
#include "Platform/RuntimeInstance.h"
#include "PlavEx/catalogue/RegisterAddress.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/input/UnitActInputchar.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"

#include <QLineEdit>
#include <QTest>

namespace kestrum {
namespace {

// Milliseconds. It is an upper limit: a wait ends as soon as its condition holds, so a large value
// only slows down a failing test.
constexpr int kPatience = 20000;

/// Counts its starts in a retentive word, to which it adds the bit that is on in the first pass only.
QByteArray StartCounter(int word = 300)
{
    // The word is read, PSB31 is added and the sum goes back to the same word. From 0, the first
    // pass stores 0 + 1 = 1 and later passes add 0; the next start makes it 2, provided that the 1
    // was kept.
    CTestProject project;
    // Used for the read and the write alike, so that both address the same retentive word.
    const auto retentive = [&](auto variable) {
        variable->SetWordObject(kLocalLink);
        variable->objectType = kObjectPfw;
        variable->address.value = word;
        return variable;
    };
    auto sum = project.Make<CUnitActOpteGeneral>();
    sum->operation = ArithmeticOperator::Plus;
    sum->AttachContained(sum->operand.link, retentive(project.Make<CUnitActVarRead>()));
    sum->AttachContained(sum->rightOperand.link, project.Psb(31));
    auto count = retentive(project.Make<CUnitActVarWrite>());
    count->AttachContained(count->data.link, std::move(sum));
    project.Screen(1).AddNewUnit(std::move(count));
    return project.Compile();
}

TEST(Program, RunsOncePerDataFolderKeepsPfwOverAKillAndExitsWhenAsked)
{
    CKestrumProcess program(StartCounter());
    program.start();
    // A missing PFW.dat reads as 0, so a 1 shows that the project ran and that its word reached
    // the file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.PfwWord(300) == 1; }, kPatience));
    EXPECT_TRUE(IsRuntimeRunning(program.DataFolder()));

    // It shares the first one's data folder and therefore its Operate.log, which is why the
    // message is looked for through the first object.
    CKestrumProcess second(&program);
    second.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.LogText().contains("already running"); }, kPatience));

    // A kill leaves the program no chance to save at its exit. The 2 after the restart can only
    // come from a 1 that was in the file before; a lost word would count to 1 again.
    program.kill();
    // The process must be gone before it is looked for, and a QProcess can't be started again
    // while it still runs.
    program.waitForFinished();
    EXPECT_FALSE(IsRuntimeRunning(program.DataFolder()));
    program.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.PfwWord(300) == 2; }, kPatience));

    EXPECT_TRUE(AskRuntimeToExit(program.DataFolder(), Milliseconds(kPatience)));
    program.waitForFinished();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// The two projects count in different words, so the word that changes tells which project ran: 300
// for the package, 301 for the data folder.
TEST(Program, APackageRunsItsOwnProjectBesideTheSimulatorOfAnother)
{
    // The user's data folder holds the project that the editor simulated last.
    CKestrumProcess package(StartCounter(301));
    package.MakePackage(StartCounter(300));
    package.start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return CKestrumProcess::PfwWord(package.PackageFolder(), 300) == 1; }, kPatience));
    EXPECT_EQ(CKestrumProcess::PfwWord(package.PackageFolder(), 301), 0);
    // The package keeps its words beside itself and has not touched the user's folder.
    EXPECT_FALSE(QFile::exists(package.DataFolder() + "/PFW.dat"));

    // It takes over the data folder but not the package's program path, so it starts the installed
    // program with the project that counts in 301.
    CKestrumProcess simulator(&package);
    simulator.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return simulator.PfwWord(301) == 1; }, kPatience));
    EXPECT_EQ(simulator.PfwWord(300), 0);
    EXPECT_TRUE(IsRuntimeRunning(package.PackageFolder()));
    EXPECT_TRUE(AskRuntimeToExit(simulator.DataFolder(), Milliseconds(kPatience)));
    EXPECT_TRUE(AskRuntimeToExit(package.PackageFolder(), Milliseconds(kPatience)));
}

TEST(Program, StaysWithItsMessageAndFailsWhenTheProjectIsDamaged)
{
    // Only the first 300 bytes of the run data are left.
    CKestrumProcess program(StartCounter().first(300));
    program.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.LogText().contains("damaged"); }, kPatience));
    // False means that the program was still running after 100 ms, waiting with its message.
    EXPECT_FALSE(program.waitForFinished(100));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished());
    // A process that a signal ends counts as CrashExit, so NormalExit shows that the program
    // handled the request to terminate and left with its own code.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
}

TEST(Window, TakesTheMouseAndTheKeyboardAndClosesEvenWithAnEditBoxOpen)
{
    // A key that opens an edit box of two characters, whose entry goes to PSW300 and 301, which a text shows.
    CTestProject project;
    const auto words = [&](auto variable) {
        variable->SetMultiWordObject(kLocalLink);
        variable->address.value = 300;
        variable->dataType = ::DataType::Regs;
        variable->count = 2;
        return variable;
    };
    auto input = project.Make<CUnitActInputchar>({0, 50, 100, 80});
    input->bufferSize.value = 2;
    auto store = words(project.Make<CUnitActVarWrite>());
    // The link needs the address of the input part, so it is set before the part is moved into the
    // condition below. The move hands over ownership only, and the address stays valid.
    store->data.link.SetFpLink(input.get(), &input->context.link, ExPropType::Own);
    auto entry = project.Make<CUnitAlterIf>();
    entry->AttachContained(entry->current.link, std::move(input));
    entry->AddChild(std::move(store));
    project.Screen(1).AddNewUnit(GreyKey(project, {0, 10, 20, 30}, std::move(entry)));
    auto& shown = project.Add<CUnitText>(project.Screen(1), {100, 0, 300, 30});
    shown.AttachContained(shown.text.link, words(project.Make<CUnitActVarRead>()));
    shown.digits.value = 4;
    const QByteArray runData = project.Compile();

    // The text as the runtime draws it, empty and with "OK", before the window runs the project.
    const auto textArea = [](const QImage& picture) {
        // Left, top, width and height: the text's box from x 100 to 300 is 200 wide. Images
        // compare equal only in the same format, hence the conversion.
        return picture.convertToFormat(QImage::Format_RGB32).copy(100, 0, 200, 30);
    };
    const auto drawn = [&] {
        CRig rig;
        rig.Start(runData);
        const QImage before = textArea(rig.Picture());
        // Two characters fill the first word, and the zeros clear the second.
        rig.Psw().Write(300, std::array<uint8_t, 4>{'O', 'K', 0, 0});
        rig.Step();
        return std::pair(before, textArea(rig.Picture()));
    }();
    const QImage& empty = drawn.first;
    const QImage& ok = drawn.second;
    // If both pictures were alike, the comparisons with the window below would prove nothing.
    ASSERT_FALSE(ok == empty);

    const QTemporaryDir folder;
    PutFile(folder.filePath("RunData.vom"), runData);
    COperateLog log(folder.path());
    CHmiWnd window({folder.path(), CRig::RuntimeFolder()}, log);
    window.show();
    EXPECT_EQ(window.size(), QSize(800, 480));

    // Waits until the released key is drawn, clicks it and waits for the edit box. The point 5, 15
    // lies in the key's box, from 0, 10 to 20, 30, and outside the input's box, which begins at y
    // 50.
    const auto openEditBox = [&] {
        return QTest::qWaitFor([&] { return window.grab().toImage().pixel(5, 15) == ToQRgb(kReleasedGrey); }, kPatience)
               && (QTest::mouseClick(&window, Qt::LeftButton, {}, {5, 15}),
                   QTest::qWaitFor([&] { return window.findChild<QLineEdit*>(); }, kPatience));
    };
    ASSERT_TRUE(openEditBox());
    EXPECT_TRUE(textArea(window.grab().toImage()) == empty);
    // Four characters are typed, but the buffer holds two, so the text must become "OK".
    QTest::keyClicks(window.findChild<QLineEdit*>(), "OKAY");
    QTest::keyClick(window.findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return textArea(window.grab().toImage()) == ok; }, kPatience));

    // The old edit box has to be gone first, or the next search would find it and pass without a
    // new one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.findChild<QLineEdit*>(); }, kPatience));
    ASSERT_TRUE(openEditBox());
    EXPECT_TRUE(window.StopRuntime());
}

} // namespace
} // namespace kestrum

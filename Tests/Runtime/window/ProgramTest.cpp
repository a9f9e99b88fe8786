#include "RuntimeSupport/RigTest.h"

#include "HmiExecute/window/HmiWnd.h"
#include "Platform/RuntimeInstance.h"
#include "PlavEx/catalogue/RegisterAddress.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/KestrumProcess.h"

#include <QLineEdit>
#include <QTest>

namespace kestrum {
namespace {

constexpr int kPatience = 20000;

/// Counts its starts in a retentive word, to which it adds the bit that is on in the first pass only.
QByteArray StartCounter(int word = 300)
{
    CTestProject project;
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.PfwWord(300) == 1; }, kPatience));
    EXPECT_TRUE(IsRuntimeRunning(program.DataFolder()));

    CKestrumProcess second(&program);
    second.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.LogText().contains("already running"); }, kPatience));

    program.kill();
    program.waitForFinished();
    EXPECT_FALSE(IsRuntimeRunning(program.DataFolder()));
    program.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.PfwWord(300) == 2; }, kPatience));

    EXPECT_TRUE(AskRuntimeToExit(program.DataFolder(), Milliseconds(kPatience)));
    program.waitForFinished();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

TEST(Program, APackageRunsItsOwnProjectBesideTheSimulatorOfAnother)
{
    // The user's data folder holds the project that the editor simulated last.
    CKestrumProcess package(StartCounter(301));
    package.MakePackage(StartCounter(300));
    package.start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return CKestrumProcess::PfwWord(package.PackageFolder(), 300) == 1; }, kPatience));
    EXPECT_EQ(CKestrumProcess::PfwWord(package.PackageFolder(), 301), 0);
    EXPECT_FALSE(QFile::exists(package.DataFolder() + "/PFW.dat"));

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
    CKestrumProcess program(StartCounter().first(300));
    program.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.LogText().contains("damaged"); }, kPatience));
    EXPECT_FALSE(program.waitForFinished(100));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
}

TEST(Window, TakesTheMouseAndTheKeyboardAndClosesEvenWithAnEditBoxOpen)
{
    const CRecord input = CRecord(PanelCode::InputChar).Box({0, 50, 100, 80}).U8(2).Named("input");
    const QTemporaryDir folder;
    PutFile(folder.filePath("RunData.vom"),
            OneScreen({Key({0, 10, 20, 30}, {If(input, {WritePsw(300, Field::Param("input", 5), DataType::Block)})}),
                       TextDisplay({}, ReadPsw(300))}));
    COperateLog log(folder.path());
    CHmiWnd window({folder.path(), CRig::RuntimeFolder()}, log);
    window.show();
    EXPECT_EQ(window.size(), QSize(800, 480));

    const auto openEditBox = [&] {
        return QTest::qWaitFor([&] { return window.grab().toImage().pixel(5, 15) == ToQRgb(kReleasedKey); }, kPatience)
               && (QTest::mouseClick(&window, Qt::LeftButton, {}, {5, 15}),
                   QTest::qWaitFor([&] { return window.findChild<QLineEdit*>(); }, kPatience));
    };
    ASSERT_TRUE(openEditBox());
    QTest::keyClicks(window.findChild<QLineEdit*>(), "OKAY");
    QTest::keyClick(window.findChild<QLineEdit*>(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadBack(window.grab().toImage(), {}) == "OK"; }, kPatience));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.findChild<QLineEdit*>(); }, kPatience));
    ASSERT_TRUE(openEditBox());
    EXPECT_TRUE(window.StopRuntime());
}

} // namespace
} // namespace kestrum

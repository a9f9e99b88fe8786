#include "Support/Test.h"

#include "Platform/RuntimeInstance.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "RuntimeSupport/Rig.h"
#include "System/Desktop.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kImportPatienceMs = 20'000;

// Where the PLC sees what each import did: its progress, running and success, and a copy of its registers, which the
// screen writes at every pass.
constexpr int kImportStatus = 900;
constexpr int kImportRunning = kImportStatus + 1;
constexpr int kImportSuccess = kImportStatus + 2;
constexpr int kImportCopy = 20;
// The second import's.
constexpr int kSecondImport = 100;

RegisterAddress OnThePlc(RegisterAddress address)
{
    address.linkIndex = kFirstNetLink;
    return address;
}

/// The installed runtime on a project whose PLC is a Modbus server of ours, with imports of Storage/0/in.csv into
/// retentive words, each on the rise of a PLC coil.
class CsvImports : public testing::Test
{
protected:
    CsvImports() { m_project.GetComList().SetPort(kFirstNetLink, *LoopbackPort(m_plc.Port())); }

    /// On the rise of coil `coil`, an import of one word a row into `words` PFW words from `base` on; its status goes
    /// to the PLC's 4x900 on, and its words, of a ring its head and tail too, to 4x20 on, each moved on by `offset`.
    CUnitActIOImport& AddImport(int coil, RegisterMode mode, int base, int words, int offset)
    {
        auto& branch = m_project.Add<CUnitAlterIf>(m_project.Screen(1));
        auto edge = m_project.Make<CUnitActEdge>();
        auto trigger = m_project.Make<CUnitActVarRead>();
        trigger->SetRegister(OnThePlc(PlcBit(kCoils, coil)));
        edge->AttachContained(edge->operand.link, std::move(trigger));
        branch.AttachContained(branch.current.link, std::move(edge));
        auto& import = branch.AddChild(m_project.Make<CUnitActIOImport>());
        import.registerArea = 1;
        import.registerMode = mode;
        import.baseAddress.value = base;
        import.capacity = words;
        import.columns = {{ "Value", ItemType::Word, OperandFormat::Dec, 5, 0 }};
        import.withDateTime = false;
        import.path.value = "in.csv";
        for (int output = 0; output < 3; ++output) {
            auto& write = import.AddChild(m_project.Make<CUnitActVarWrite>());
            write.SetRegister(OnThePlc(PlcWord(kHoldingRegisters, kImportStatus + offset + output)));
            EXPECT_TRUE(write.SetLink(write.data.link, import, 5 + output));
        }
        const int shown = mode == RegisterMode::Loop ? 4 + words + 1 : words;
        auto copy = m_project.PswBlock<CUnitActVarWrite>(0, shown);
        copy->SetRegister(OnThePlc(PlcBlock(kHoldingRegisters, kImportCopy + offset, shown)));
        auto source = m_project.PswBlock(base, shown);
        source->objectType = kObjectPfw;
        copy->AttachContained(copy->data.link, std::move(source));
        m_project.Screen(1).AddNewUnit(std::move(copy));
        return import;
    }

    void Start()
    {
        m_program.emplace(m_project.Compile(RunMode::Online));
        QDir().mkpath(Storage());
        m_plc.Set(kHoldingRegisters, kImportCopy, {9999});
        m_program->start();
        ASSERT_TRUE(m_program->waitForStarted());
        ASSERT_TRUE(Await([&] { return m_plc.Get(kHoldingRegisters, kImportCopy) == 0; })) << "the first copy";
    }

    QString Storage() const { return m_program->DataFolder() + "/Storage/0"; }
    QString File() const { return Storage() + "/in.csv"; }

    static bool Await(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kImportPatienceMs); }

    /// Raises the coil, runs `whileRead` while the runtime is held at its first read of the file, if it is given,
    /// and gives the import's success once it has ended.
    int Import(int coil, int offset = 0, const std::function<void()>& whileRead = {})
    {
        m_plc.Set(kCoils, coil, {0});
        QTest::qWait(300);
        m_plc.Set(kHoldingRegisters, kImportRunning + offset, {5});
        const int watcher = inotify_init1(IN_CLOEXEC);
        EXPECT_GE(inotify_add_watch(watcher, QFile::encodeName(File()).constData(), IN_ACCESS), 0);
        m_plc.Set(kCoils, coil, {1});
        if (whileRead) {
            pollfd read{watcher, POLLIN, 0};
            EXPECT_EQ(poll(&read, 1, kImportPatienceMs), 1) << "the import reads the file";
            ::kill(pid_t(m_program->processId()), SIGSTOP);
            whileRead();
            ::kill(pid_t(m_program->processId()), SIGCONT);
        }
        close(watcher);
        EXPECT_TRUE(Await([&] { return m_plc.Get(kHoldingRegisters, kImportRunning + offset) == 0; }))
            << "the import ends";
        QTest::qWait(300);
        return m_plc.Get(kHoldingRegisters, kImportSuccess + offset);
    }

    std::vector<uint16_t> Copied(int words, int offset = 0) const
    {
        return m_plc.Get(kHoldingRegisters, kImportCopy + offset, words);
    }

    int LinesWith(const QString& text) const { return int(m_program->LogText().count(text)); }

    CModbusServer m_plc;
    CTestProject m_project;
    std::optional<kestrum::CKestrumProcess> m_program;
};

/// Rows of 7 up to `rows`, and then the three values, so that an import that starts at row `rows` reads the whole file
/// and takes those three.
QByteArray LongFile(int rows, const std::array<int, 3>& last)
{
    QByteArray file = "Value\r\n" + QByteArray("7\r\n").repeated(rows);
    for (const int value : last)
        file += QByteArray::number(value) + "\r\n";
    return file;
}

void Overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST_F(CsvImports, AFileThatChangesWhileItIsReadIsNotTakenButOneRenamedOverItLeavesItsOwnWhole)
{
    constexpr int kRows = 20'000'000;
    AddImport(0, RegisterMode::Line, 1000, 3, 0).startId.value = kRows;
    Start();
    const QByteArray first = LongFile(kRows, {101, 102, 103});
    PutFile(File(), first);
    ASSERT_EQ(Import(0), 1);
    ASSERT_EQ(Copied(3), (std::vector<uint16_t>{101, 102, 103}));

    const QByteArray next = LongFile(kRows, {201, 202, 203});
    const struct
    {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"cut to half", [&] { ASSERT_TRUE(QFile::resize(File(), next.size() / 2)); }},
        {"cut inside its last row", [&] { ASSERT_TRUE(QFile::resize(File(), next.size() - 4)); }},
        {"written again in place",
         [&] {
             Overwrite(File(), LongFile(kRows, {301, 302, 303}));
         }},
    };
    int said = 0;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        PutFile(File(), next);
        EXPECT_EQ(Import(0, 0, change), 0);
        EXPECT_EQ(Copied(3), (std::vector<uint16_t>{101, 102, 103})) << "nothing written";
        EXPECT_EQ(LinesWith("The CSV file \"" + File() + "\" changed while it was read, so nothing of it was taken."),
                  ++said)
            << m_program->LogText().toStdString();
        // A failure that comes again is said once until an import succeeds.
        PutFile(File(), first);
        ASSERT_EQ(Import(0), 1);
    }

    // The file that the import opened is read to its end, as it was.
    PutFile(File(), next);
    const auto renameOver = [&] {
        PutFile(File() + ".new", LongFile(kRows, {401, 402, 403}));
        ASSERT_EQ(std::rename(QFile::encodeName(File() + ".new").constData(), QFile::encodeName(File()).constData()),
                  0);
    };
    EXPECT_EQ(Import(0, 0, renameOver), 1);
    EXPECT_EQ(Copied(3), (std::vector<uint16_t>{201, 202, 203}));
    EXPECT_EQ(Import(0), 1);
    EXPECT_EQ(Copied(3), (std::vector<uint16_t>{401, 402, 403}));
    EXPECT_EQ(LinesWith("changed while it was read"), 3) << m_program->LogText().toStdString();
}

TEST_F(CsvImports, AStartIdPastTheLastRowLeavesTheLineAndTheRingAsTheyWere)
{
    // The start ID is the PLC's 4x0; a line of three words at PFW1000, and a ring of three records at PFW2000.
    for (const auto& [coil, mode, base, offset] :
         {std::tuple{0, RegisterMode::Line, 1000, 0}, std::tuple{1, RegisterMode::Loop, 2000, kSecondImport}}) {
        auto startId = m_project.Make<CUnitActVarRead>();
        startId->SetRegister(OnThePlc(PlcWord(kHoldingRegisters, 0)));
        auto& import = AddImport(coil, mode, base, 3, offset);
        import.AttachContained(import.startId.link, std::move(startId));
    }
    Start();
    const auto both = [&] { return std::pair{Copied(3), Copied(8, kSecondImport)}; };
    PutFile(File(), "Value\r\n11\r\n22\r\n33\r\n");
    m_plc.Set(kHoldingRegisters, 0, {1});
    ASSERT_EQ(Import(0), 1);
    ASSERT_EQ(Import(1, kSecondImport), 1);
    const std::pair held{std::vector<uint16_t>{22, 33, 0}, std::vector<uint16_t>{2006, 0, 2004, 0, 0, 22, 33, 0}};
    ASSERT_EQ(both(), held);

    const struct
    {
        const char* what;
        QByteArray file;
        uint16_t startId;
        std::pair<std::vector<uint16_t>, std::vector<uint16_t>> taken;
    } cases[] = {
        {"the last row", "Value\r\n11\r\n22\r\n33\r\n", 2, {{33, 33, 0}, {2005, 0, 2004, 0, 0, 33, 33, 0}}},
        {"one past the last row", "Value\r\n44\r\n55\r\n66\r\n", 3, held},
        {"a file of its title row alone", "Value\r\n", 0, held},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        // What the last row leaves is taken back first.
        PutFile(File(), "Value\r\n11\r\n22\r\n33\r\n");
        m_plc.Set(kHoldingRegisters, 0, {1});
        ASSERT_EQ(Import(0), 1);
        ASSERT_EQ(Import(1, kSecondImport), 1);
        PutFile(File(), example.file);
        m_plc.Set(kHoldingRegisters, 0, {example.startId});
        EXPECT_EQ(Import(0), 1);
        EXPECT_EQ(Import(1, kSecondImport), 1);
        EXPECT_EQ(both(), example.taken);
    }
    EXPECT_FALSE(m_program->LogText().contains("in.csv")) << m_program->LogText().toStdString();
}

/// Four words of Storage/0/`file` at PSW400, a row of them.
template <class Transfer>
std::unique_ptr<Transfer> RowOfFour(CTestProject& project, const char* file)
{
    auto transfer = project.Make<Transfer>();
    transfer->registerMode = RegisterMode::Line;
    transfer->baseAddress.value = 400;
    transfer->capacity = 4;
    for (const char* title : {"A", "B", "C", "D"})
        transfer->columns.push_back({title, ItemType::Word, OperandFormat::Dec, 5, 0});
    transfer->withDateTime = false;
    transfer->path.value = file;
    return transfer;
}

/// A key at the top whose list imports a row of four words of Storage/0/`file` into PSW400, then writes them to the
/// PLC's 4x50; a key below it that exports them to Storage/0/out-`file`, then writes them to the PLC's 4x54; a
/// function field that imports Storage/0/field-`file` there on the rise of the PLC's coil 10; the screen writes the
/// clock's seconds to the PLC's 4x60 at every pass.
void AddImportAndTransferKey(CTestProject& project, CModbusServer& plc, const char* file)
{
    project.GetComList().SetPort(kFirstNetLink, *LoopbackPort(plc.Port()));
    const auto sendTo = [&](int address) {
        auto transfer = project.PswBlock<CUnitActVarWrite>(0, 4);
        transfer->SetRegister(OnThePlc(PlcBlock(kHoldingRegisters, address, 4)));
        transfer->AttachContained(transfer->data.link, project.PswBlock(400, 4));
        return transfer;
    };
    project.Screen(1).AddNewUnit(GreyKey(
        project, {0, 0, 99, 49}, Together(project, PartList(RowOfFour<CUnitActIOImport>(project, file), sendTo(50)))));
    const QByteArray exported = "out-" + QByteArray(file);
    project.Screen(1).AddNewUnit(
        GreyKey(project, {0, 60, 99, 109},
                Together(project, PartList(RowOfFour<CUnitActIOExport>(project, exported.constData()), sendTo(54)))));
    auto& field = project.Add<CUnitAlterIf>(project.Screen(1));
    auto rise = project.Make<CUnitActEdge>();
    auto coil = project.Make<CUnitActVarRead>();
    coil->SetRegister(OnThePlc(PlcBit(kCoils, 10)));
    rise->AttachContained(rise->operand.link, std::move(coil));
    field.AttachContained(field.current.link, std::move(rise));
    field.AddChild(RowOfFour<CUnitActIOImport>(project, ("field-" + QByteArray(file)).constData()));
    auto seconds = project.Psw<CUnitActVarWrite>(0);
    seconds->SetRegister(OnThePlc(PlcWord(kHoldingRegisters, 60)));
    seconds->AttachContained(seconds->data.link, project.Psw(35));
    project.Screen(1).AddNewUnit(std::move(seconds));
}

/// The installed program of such a key's project, with a data folder of its own, on a display.
class CsvImportKey : public testing::Test
{
protected:
    QProcess& Start(const char* file)
    {
        CTestProject project;
        AddImportAndTransferKey(project, m_plc, file);
        m_folder.emplace(project.Compile(RunMode::Online));
        m_desktop.SetEnvironment("XDG_DATA_HOME", m_folder->DataFolder().chopped(QString("/velmo/Plavenor").size()));
        QProcess& program = m_desktop.Start(kestrum::CRig::RuntimeFolder() + "/Kestrum");
        m_desktop.Await("Kestrum");
        return program;
    }

    CModbusServer m_plc;
    std::optional<kestrum::CKestrumProcess> m_folder;
    CDesktop m_desktop;
};

TEST_F(CsvImportKey, AKeyOfAnImportAndABlockTransferSendsTheFilesValuesToThePlcAtItsFirstPress)
{
    Start("key.csv");
    const QString file = m_folder->DataFolder() + "/Storage/0/key.csv";
    CDesktop& desktop = m_desktop;
    CModbusServer& plc = m_plc;
    for (const std::vector<uint16_t>& values : {std::vector<uint16_t>{1, 2, 3, 4}, {5, 6, 7, 8}}) {
        PutFile(
            file,
            QString("A,B,C,D\r\n%1,%2,%3,%4\r\n").arg(values[0]).arg(values[1]).arg(values[2]).arg(values[3]).toUtf8());
        desktop.Click({20, 20});
        EXPECT_TRUE(QTest::qWaitFor([&] { return plc.Get(kHoldingRegisters, 50, 4) == values; }, kImportPatienceMs))
            << "the PLC holds " << ::testing::PrintToString(plc.Get(kHoldingRegisters, 50, 4));
        QTest::qWait(500);
        EXPECT_EQ(plc.Get(kHoldingRegisters, 50, 4), values) << "and nothing else after it";
    }
}

TEST_F(CsvImportKey, AnEndWhileAKeysOrAFunctionFieldsTransferWaitsForItsFileEndsWellAndNoPassWaits)
{
    QProcess& program = Start("stalled.csv");
    // Pipes that nothing reads or writes: the imports and the export wait for them to open, as on a share that stalls.
    const QString storage = m_folder->DataFolder() + "/Storage/0/";
    ASSERT_TRUE(QDir().mkpath(storage));
    for (const char* name : {"stalled.csv", "out-stalled.csv", "field-stalled.csv"})
        ASSERT_EQ(mkfifo(QFile::encodeName(storage + name).constData(), 0600), 0);
    const std::vector<uint16_t> before{9, 9, 9, 9, 9, 9, 9, 9};
    m_plc.Set(kHoldingRegisters, 50, before);
    m_desktop.Click({20, 20});
    m_desktop.Click({20, 80});
    // The function field's import runs in a pass.
    m_plc.Set(kCoils, 10, {1});
    const uint16_t second = m_plc.Get(kHoldingRegisters, 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_plc.Get(kHoldingRegisters, 60) != second; }, 5'000))
        << "the screen goes on";
    QTest::qWait(500);
    EXPECT_EQ(m_plc.Get(kHoldingRegisters, 50, 8), before) << "the lists wait";
    ASSERT_TRUE(AskRuntimeToExit(m_folder->DataFolder(), std::chrono::milliseconds(kImportPatienceMs)));
    ASSERT_TRUE(program.waitForFinished(kImportPatienceMs));
    const QString log = m_folder->LogText();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << log.toStdString();
    EXPECT_FALSE(log.contains("still running")) << log.toStdString();
    for (const char* name : {"stalled.csv", "field-stalled.csv"})
        EXPECT_EQ(log.count("The CSV import of \"" + storage + name
                            + "\" was still waiting for its file at the end: nothing of it was taken."),
                  1)
            << log.toStdString();
    EXPECT_EQ(
        log.count("The CSV export to \"" + storage
                  + "out-stalled.csv\" was still waiting for its file at the end: its 1 records weren't written."),
        1)
        << log.toStdString();
    EXPECT_EQ(m_plc.Get(kHoldingRegisters, 50, 8), before);
}

} // namespace

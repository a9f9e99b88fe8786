/*
 * Starts the real runtime from the editor, and builds packages that run without it, then looks at
 * processes, files and messages. CRuntimeChoice swaps the installation for one with another
 * runtime folder, and CDeafRuntime plays a runtime that refuses to leave. A running runtime is
 * found through its data folder, which the tests share, so the fixture asks it to exit after each
 * one. Both helpers live inside a test's body and are therefore gone before the fixture does so.
 */
#include "EditorSupport/EditorTest.h"

#include "Platform/Folders.h"
#include "Platform/RuntimeInstance.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/shell/Simulator.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In milliseconds, as qWaitFor takes it.
constexpr int kRuntimeStartPatience = 20000;

/// While it lives, the editor's installation is one of links to the real one, and its runtime is the one given.
class CRuntimeChoice
{
public:
    explicit CRuntimeChoice(const QString& runtimeFolder)
    {
        for (const QFileInfo& entry : QDir(m_installed).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            // Config.ini is left out because it is written anew below; writing through a link
            // would change the real installation.
            if (entry.fileName() != "Config.ini") {
                EXPECT_TRUE(QFile::link(entry.filePath(), m_folder.filePath(entry.fileName())));
            }
        }
        const QString config = QString::fromUtf8(FileBytes(m_installed + "/Config.ini"));
        PutFile(
            m_folder.filePath("Config.ini"),
            QString(config).replace(QRegularExpression("(?m)^KestrumEx=.*$"), "KestrumEx=" + runtimeFolder).toUtf8());
        SetProgramFolder(m_folder.path());
    }
    // Runs before the members are destroyed, so the program folder is set back while the temporary
    // one still exists.
    ~CRuntimeChoice() { SetProgramFolder(m_installed); }
    Q_DISABLE_COPY_MOVE(CRuntimeChoice)

private:
    // Set before the constructor's body runs, while ProgramFolder still names the real
    // installation.
    const QString m_installed = ProgramFolder();
    QTemporaryDir m_folder;
};

/// A runtime that holds on to the data folder and doesn't hear the request to exit.
class CDeafRuntime
{
public:
    CDeafRuntime()
    {
        // Made before the fork because it allocates memory; the child just reads the bytes.
        const QByteArray mark = QFile::encodeName(UserDataFolder() + "/Kestrum.lock");
        // The child sends one byte through the pipe to say whether it holds the lock. The
        // constructor waits for it, so a test never starts ahead of the lock.
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        m_process = fork();
        if (m_process == 0) {
            // Only calls that are safe in the child of a process with threads. It goes with the test, however that
            // ends.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // This is what makes it deaf: the polite request to end is ignored, and SIGKILL
            // remains.
            signal(SIGTERM, SIG_IGN);
            // Start and length are left 0, which locks the whole file. Such a lock belongs to one
            // process and isn't inherited, so the child has to take it itself.
            struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
            const int file = open(mark.constData(), O_RDWR | O_CREAT, S_IRUSR | S_IWUSR);
            // F_SETLK doesn't wait: if another process has the lock, the byte sent is 0 and the
            // parent reports it.
            const char held = file >= 0 && fcntl(file, F_SETLK, &lock) == 0;
            if (write(ready[1], &held, 1) != 1)
                _exit(EXIT_FAILURE);
            for (;;)
                pause();
        }
        // With its own writing end closed, the parent's read ends when the child dies early,
        // instead of waiting forever.
        close(ready[1]);
        char held = 0;
        EXPECT_TRUE(read(ready[0], &held, 1) == 1 && held);
        close(ready[0]);
    }
    ~CDeafRuntime()
    {
        kill(m_process, SIGKILL);
        // Collects the ended child, so that no dead process is left behind under its number.
        waitpid(m_process, nullptr, 0);
    }
    Q_DISABLE_COPY_MOVE(CDeafRuntime)

private:
    pid_t m_process;
};

class Simulator : public EditorTest
{
protected:
    Simulator() { SaveAndReopen(); }
    // Also expected to succeed when no runtime was started, as in the tests that check a refusal.
    ~Simulator() override { EXPECT_TRUE(AskRuntimeToExit(UserDataFolder(), std::chrono::seconds(20))); }

    /// The process that runs the project once it has started, other than `other`; 0 when none started.
    static qint64 AwaitRuntime(qint64 other = 0)
    {
        qint64 process = 0;
        // The process found may still be the old one, so a number equal to `other` doesn't count.
        // After a timeout the result is 0, even if the old one is still running.
        const auto started = [&] {
            process = FindRuntimeProcess(UserDataFolder()).value_or(0);
            return process > 0 && process != other;
        };
        return QTest::qWaitFor(started, kRuntimeStartPatience) ? process : 0;
    }

    QString Path(const QString& name) const { return m_folder.filePath(name); }
};

TEST_F(Simulator, RunOffLineStartsTheRuntimeInThePlaceOfTheRunningOneWhateverItsFolderIsCalled)
{
    // A shell would take this name apart.
    const QString folder = Path("Bob's run $(touch Shelled); time");
    // A link with the awkward name leads to the real runtime, so the start works if the name is
    // passed on whole.
    ASSERT_TRUE(QFile::link(ProgramFolder() + "/Runtime", folder));
    const CRuntimeChoice choice(folder);

    Run(Command::RunOffLine);
    const qint64 first = AwaitRuntime();
    ASSERT_GT(first, 0) << m_messages.Take().join('\n').toStdString();
    // The first runtime has to leave before the second can use the data folder, so a new process
    // number shows that both steps took place.
    Run(Command::RunOffLine);
    EXPECT_GT(AwaitRuntime(first), 0);
    EXPECT_EQ(m_messages.Take(), QStringList());
    // The command inside the name would have created this file, in the working folder or in the
    // test's.
    EXPECT_FALSE(QFile::exists("Shelled") || QFile::exists(Path("Shelled")));
}

TEST_F(Simulator, ARuntimeThatDoesNotExitIsWaitedForAWhileAndKeepsItsRegisters)
{
    PutFile(UserDataFolder() + "/PFW.dat", "retained");
    const CDeafRuntime previous;
    QElapsedTimer clock;
    clock.start();
    Run(Command::RunOffLine);
    // Run returns after the editor has given up waiting, so the clock measures that patience, with
    // a margin.
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_EQ(m_messages.Take(),
              QStringList("Simulation software load failed, please check whether close all simulation software!"));
    // The old runtime still owns the data, so its registers must not be cleared for a start that
    // doesn't happen.
    EXPECT_EQ(FileBytes(UserDataFolder() + "/PFW.dat"), "retained");
}

TEST_F(Simulator, WithoutARuntimeSetUpNothingIsWrittenOrStarted)
{
    // An earlier test may have left the file, and the check below would then find it.
    QFile::remove(UserDataFolder() + "/RunData.vom");
    const CRuntimeChoice choice("");
    Run(Command::RunOffLine);
    // Called directly as well, in the other mode: together with the command this makes the two
    // messages expected below.
    EXPECT_FALSE(PrepareRunData(Project(), RunMode::Online));
    EXPECT_EQ(m_messages.Take(), QStringList(2, "The Kestrum SoftWare isn't installed!"));
    EXPECT_FALSE(QFile::exists(UserDataFolder() + "/RunData.vom"));
    EXPECT_FALSE(FindRuntimeProcess(UserDataFolder()));
}

TEST_F(Simulator, ARuntimeThatCannotBeStartedIsNamedAndTheRetentiveRegistersAreGoneBeforeIt)
{
    for (const char* name : {kRetainedRegistersFile, kRetainedJournalFile, kRetainedChecksumFile})
        PutFile(UserDataFolder() + '/' + name, "retained");
    // A folder is set but doesn't exist, so the preparations run and the start itself fails. The
    // retained files are gone all the same, because they are removed before the attempt.
    const CRuntimeChoice choice(Path("Nowhere"));
    Run(Command::RunOffLine);
    EXPECT_THAT(m_messages.Take(), testing::ElementsAre(testing::Truly([&](const QString& text) {
                    return text.contains(Path("Nowhere/Kestrum")) && text.contains("could not be started");
                })));
    for (const char* name : {kRetainedRegistersFile, kRetainedJournalFile, kRetainedChecksumFile})
        EXPECT_FALSE(QFile::exists(UserDataFolder() + '/' + name)) << name;
}

TEST_F(Simulator, APackageReplacesItsFilesKeepsOthersAndPassesOverWhatTheRuntimeLacks)
{
    // A runtime without drivers, browser module or panel pictures.
    const auto put = [this](const QString& name, const QByteArray& bytes) { PutFile(Path(name), bytes); };
    put("Runtime/Kestrum", "new runtime");
    // The package's copy has to be executable too, which is checked below; the content itself is
    // never run.
    QFile::setPermissions(Path("Runtime/Kestrum"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    put("Runtime/SoftWare.ini", "[COM1]\n");
    put("Runtime/lib/libPlatform.so", "platform");
    put("Runtime/Device/Device.ini", "[sequence1]\n");
    put("Runtime/Panel/RH20_RH700.ini", "[panel]\n");
    put("Package/Kestrum", "old runtime");
    put("Package/Device/Device.ini", "old devices");
    // A file that isn't part of a runtime: building must leave it alone.
    put("Package/Notes.txt", "mine");
    const CRuntimeChoice choice(Path("Runtime"));

    RunWithFile(Command::BuildScada, Path("Package"));
    EXPECT_EQ(m_messages.Take(), QStringList("Build Scada successed!"));
    QStringList files;
    for (QDirIterator entry(Path("Package"), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         entry.hasNext();)
        files.append(entry.next().sliced(Path("Package/").size()));
    // The iterator promises no order. Sorting puts capitals before small letters, which is why
    // "lib" comes last.
    files.sort();
    // The drivers, browser module and pictures that this runtime lacks cause no message;
    // Panel/PanelImage is created nevertheless.
    EXPECT_EQ(files, (QStringList{"Device", "Device/Device.ini", "Kestrum", "Notes.txt", "Panel", "Panel/PanelImage",
                                  "Panel/RH20_RH700.ini", "RunData.vom", "SoftWare.ini", "lib", "lib/libPlatform.so"}));
    EXPECT_EQ(FileBytes(Path("Package/Kestrum")), "new runtime");
    EXPECT_TRUE(QFileInfo(Path("Package/Kestrum")).isExecutable());
    EXPECT_EQ(FileBytes(Path("Package/Device/Device.ini")), "[sequence1]\n");
    EXPECT_EQ(FileBytes(Path("Package/Notes.txt")), "mine");
    // Twelve characters of text and one byte of value 1 make the 13.
    EXPECT_EQ(FileBytes(Path("Package/RunData.vom")).first(13), QByteArray("Kestrum_Flag\x01", 13));

    QFile::remove(Path("Runtime/Kestrum"));
    QFile::remove(Path("Package/SoftWare.ini"));
    // Two failures in one build: the program to copy is gone, and a folder stands where
    // SoftWare.ini should go. The build must name both in one message instead of stopping at the
    // first.
    ASSERT_TRUE(QDir().mkpath(Path("Package/SoftWare.ini")));
    RunWithFile(Command::BuildScada, Path("Package"));
    EXPECT_THAT(m_messages.Take(), testing::ElementsAre(testing::Truly([&](const QString& text) {
                    return text.contains("incomplete") && text.contains(Path("Runtime/Kestrum"))
                           && text.contains(Path("Package/SoftWare.ini") + ':');
                })));
}

TEST_F(Simulator, APackageGoesAmongOtherFilesOnlyWhenTheUserAgrees)
{
    // A name that merely begins like the runtime's doesn't make the folder a package.
    PutFile(Path("Documents/Kestrum.ini"), "mine");
    PutFile(Path("Documents/Notes.txt"), "mine");
    const auto files = [this] { return QDir(Path("Documents")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };

    m_messages.answers = {Answer::No};
    RunWithFile(Command::BuildScada, Path("Documents"));
    const auto asked = [](const QString& text) { return text.contains("holds other files"); };
    ASSERT_THAT(m_messages.Take(), testing::ElementsAre(testing::Truly(asked)));
    EXPECT_THAT(files(), testing::UnorderedElementsAre("Kestrum.ini", "Notes.txt"));
    {
        // A warning, whose box answers Enter with No.
        struct CQuestions : CMessageService
        {
            Answer Show(const Message& message) override
            {
                kinds.emplace_back(message.kind, message.buttons);
                return Answer::No;
            }
            std::vector<std::pair<MessageKind, MessageButtons>> kinds;
        } questions;
        RunWithFile(Command::BuildScada, Path("Documents"));
        EXPECT_THAT(questions.kinds, testing::ElementsAre(std::pair(MessageKind::Warning, MessageButtons::YesNo)));
    }

    m_messages.answers = {Answer::Yes};
    RunWithFile(Command::BuildScada, Path("Documents"));
    EXPECT_THAT(m_messages.Take(), testing::ElementsAre(testing::Truly(asked), "Build Scada successed!"));
    // A superset, because the package brings many files of the real runtime with it.
    EXPECT_THAT(files(), testing::IsSupersetOf({"Kestrum", "RunData.vom", "Notes.txt"}));
    EXPECT_EQ(FileBytes(Path("Documents/Notes.txt")), "mine");

    // Now it holds a package, which is replaced as it stands.
    RunWithFile(Command::BuildScada, Path("Documents"));
    EXPECT_EQ(m_messages.Take(), QStringList("Build Scada successed!"));
}

TEST_F(Simulator, TheOutputPaneListsWhatTheCompileLeftOut)
{
    auto group = std::make_unique<CUnitGroup>(Project());
    // AddChild returns a reference to the child, which the group owns. It stays valid when the
    // group is moved into the window, since the parts themselves don't move.
    auto& table = group->AddChild(std::make_unique<CUnitTable>(Project()));
    table.SetStoredRect({10, 10, 50, 50});
    auto& report = group->AddChild(std::make_unique<CUnitActVarWrite>(Project()));
    report.SetWordObject(kLocalLink);
    report.address.value = 300;
    // The link leads to a field of the table beside it in the group. The compile leaves this link
    // out, and the output pane has to say so.
    report.data.link.SetFpLink(&table, &table.hittingField.link, ExPropType::Own);
    View().GetNode().AddNewUnit(std::move(group));

    ASSERT_TRUE(QDir().mkpath(Path("Package")));
    RunWithFile(Command::BuildScada, Path("Package"));
    EXPECT_EQ(m_messages.Take(), QStringList("Build Scada successed!"));
    const QStringList lines = OutputLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains("link to Table")) << qPrintable(lines.last());
}

TEST_F(Simulator, APackageRunsWithTheLibrariesOfItsOwnFolderAndOfTheSystem)
{
    ASSERT_TRUE(QDir().mkpath(Path("Package")));
    RunWithFile(Command::BuildScada, Path("Package"));
    ASSERT_EQ(m_messages.Take(), QStringList("Build Scada successed!"));

    // Resolved to its real path, as the libraries are below, so that the two can be compared by
    // their beginning.
    const QString package = QFileInfo(Path("Package")).canonicalFilePath();
    int programs = 0;
    for (QDirIterator entry(package, {"Kestrum", "*.so"}, QDir::Files, QDirIterator::Subdirectories);
         entry.hasNext();) {
        const QString file = entry.next();
        QProcess ldd;
        ldd.start("ldd", {file});
        ASSERT_TRUE(ldd.waitForFinished()) << qPrintable(file);
        const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        EXPECT_FALSE(libraries.contains("not found")) << qPrintable(libraries);
        // A line such as "libm.so.6 => /lib/libm.so.6 (0x7f00)" yields the path after the arrow.
        for (const QRegularExpressionMatch& found : QRegularExpression("=> (\\S+)").globalMatch(libraries)) {
            // Links are followed, so a library that is merely linked into the package counts by
            // where it really lies. A path that doesn't exist becomes empty and fails the check.
            const QString library = QFileInfo(found.captured(1)).canonicalFilePath();
            EXPECT_TRUE(library.startsWith(package + '/') || library.startsWith("/usr/lib/")
                        || library.startsWith("/lib/"))
                << qPrintable(file) << " uses " << qPrintable(library);
        }
        ++programs;
    }
    // Guards against a loop that found hardly anything and so checked nothing.
    EXPECT_GE(programs, 6);

    // On another machine, where nobody has run a project.
    const QTemporaryDir elsewhere;
    QProcess runtime;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An empty data folder, so the packaged runtime can't fall back on what the editor left in the
    // user's.
    environment.insert("XDG_DATA_HOME", elsewhere.path());
    runtime.setProcessEnvironment(environment);
    runtime.start(package + "/Kestrum", {});
    // Looked up by the package's folder: a packaged runtime keeps its data there, and not in the
    // user data folder that the fixture watches.
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsRuntimeRunning(package); }, kRuntimeStartPatience))
        << runtime.readAll().toStdString();
    EXPECT_TRUE(AskRuntimeToExit(package, std::chrono::seconds(20)));
    EXPECT_TRUE(runtime.waitForFinished());
    // An exit code of 0 tells an orderly end on request from a crash.
    EXPECT_EQ(runtime.exitCode(), 0);
}

} // namespace

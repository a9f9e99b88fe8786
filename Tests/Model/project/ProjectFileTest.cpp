/*
 * Saves and opens projects as real files in a temporary folder, and checks what is left on disk
 * when a save succeeds, fails or is killed halfway. The fixture saves a small project named "Old"
 * as a.plx. Tests then change the project with Edit() or the file's bytes with Relabel() and
 * PutFile(), and compare the result with the earlier bytes or open it in another project. A file
 * size limit and a kill timer interrupt saves, which ties these tests to POSIX.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/tree/HstyPFW.h"
#include "PlavEx/tree/UndoScope.h"
#include "ProjectSupport/TestProject.h"
#include "Support/MessageLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

/// While it lives no file can grow beyond a size, and a write that tries raises a signal.
class CFileSizeLimit
{
public:
    // The handler is installed before the limit takes effect, since the default action of SIGXFSZ
    // would end the process. With SIG_IGN the write fails with an error instead.
    CFileSizeLimit(qint64 bytes, sighandler_t handler) : m_handler(std::signal(SIGXFSZ, handler))
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Only the soft limit goes down. The hard limit keeps its value, because an ordinary
        // process could not raise it again afterwards.
        const rlimit limit{rlim_t(bytes), m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit()
    {
        // Undone in reverse order: the limit goes first, so no write can raise the signal once the
        // former handler is back.
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    sighandler_t m_handler;
    rlimit m_before{};
};

// Returns at once and lets the timer strike later. SIGKILL can't be caught, so nothing is cleaned
// up. Timers are not inherited through fork, so the call belongs in the child that is to die.
void KillThisProcessAfter(qint64 nanoseconds)
{
    constexpr qint64 kSecond = 1'000'000'000;
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    timer_t timer;
    timer_create(CLOCK_MONOTONIC, &event, &timer);
    // The nanosecond field must stay below one second, hence the split: 2,500,000,000 becomes 2 s
    // and 500,000,000 ns. The empty interval makes the timer fire once; a delay of 0 would leave
    // it disarmed.
    const itimerspec once{{}, {nanoseconds / kSecond, nanoseconds % kSecond}};
    timer_settime(timer, 0, &once, nullptr);
}

class ProjectFile : public testing::Test
{
protected:
    ProjectFile()
    {
        project.SetName("Old");
        auto& action = project.Add<CUnitActWindow>(project.Screen(1));
        action.AttachContained(action.operand.link, project.Psw(300));
        project.Window(5);
        project.GetPfw().AddRange(300, 301);
        project.GetMacros().OnTreeCommand(TreeCommand::AddFunction);
        // EXPECT and not ASSERT, because a fatal assertion returns from the function, which a
        // constructor doesn't allow.
        EXPECT_TRUE(project.Save(path));
    }

    // The new name is what later tells a newly saved file from the one the constructor wrote.
    void Edit()
    {
        const CUndoScope scope(&project);
        project.SetName("New");
    }
    /// Rewrites the file's schema version and version text.
    void Relabel(uint16_t version, const QString& text)
    {
        CTArchive label;
        label << version;
        label.DownString(text);
        // Takes out as many bytes as it puts in, so the file keeps its length and the data behind
        // stays in place. Position 19 follows the 18 characters of the signature and a zero byte.
        PutFile(path, FileBytes(path).replace(19, label.GetBufferLength(), label.GetBufferBytes()));
    }
    // Hidden files are included so that a temporary file left behind by a save would be noticed.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    CMessageLog messages;
    QTemporaryDir folder;
    // Built from the folder, which must therefore be declared before it.
    const QString path = folder.filePath("a.plx");
    CTestProject project;
    CHstyProject reopened;
};

} // namespace

TEST_F(ProjectFile, AReopenedProjectIsTheOneThatWasSaved)
{
    // Compiled before saving, to be compared at the end with what the reopened project yields.
    const QByteArray compiled = project.Compile();
    ASSERT_TRUE(project.Save(path));
    EXPECT_FALSE(project.IsModified());

    ASSERT_TRUE(reopened.Open(path));
    EXPECT_FALSE(reopened.IsModified() || reopened.WasEncrypted());
    EXPECT_EQ(reopened.GetStoredForm(), project.GetStoredForm());
    EXPECT_EQ(reopened.GetPort(kPlcLink)->GetDeviceFile(), "modbus_rtu");
    EXPECT_EQ(reopened.GetMacros().FindFunction("Func1"), 0);
    EXPECT_TRUE(BuildRunData(reopened, RunMode::Offline) == compiled);
    EXPECT_EQ(messages.Take(), QStringList());
}

TEST_F(ProjectFile, AFailedWriteLeavesTheOldFileWholeAndTheProjectModified)
{
    const QByteArray old = FileBytes(path);
    Edit();
    // The limits stop the write at the first byte, within the header, in the data behind position
    // 65536, and just one byte before the end.
    for (const qint64 limit : {qint64(0), qint64(30), qint64(70000), qint64(old.size() - 1)}) {
        const bool saved = [&] {
            // The limit lives only inside this lambda. The checks after it run without it and can
            // write freely.
            const CFileSizeLimit full(limit, SIG_IGN);
            return project.Save(path);
        }();
        EXPECT_FALSE(saved) << limit;
        EXPECT_EQ(messages.Take().size(), 1);
        EXPECT_TRUE(project.IsModified());
        EXPECT_TRUE(FileBytes(path) == old);
        EXPECT_EQ(Files(), QStringList{"a.plx"});
    }
}

TEST_F(ProjectFile, AKilledSaveLeavesTheOldProjectOrTheNewOne)
{
    const QByteArray old = FileBytes(path);
    Edit();
    // Runs a save in a copy of the process and answers whether SIGKILL ended it. The parent's
    // project stays modified and unsaved, so the rounds start alike.
    const auto saveInChild = [](const std::function<void()>& saveAndDie) {
        const pid_t child = fork();
        if (child == 0) {
            saveAndDie();
            // Without this the child would return from the lambda and go on with the rest of the
            // test itself.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    };
    QElapsedTimer clock;
    clock.start();
    // Goes to another file, because a.plx must keep its old content for the comparisons.
    saveInChild([this] { project.Save(folder.filePath("timed.plx")); });
    const qint64 duration = clock.nsecsElapsed();

    // Half of the points are bytes of the file, the other half moments from the start to the end of the save.
    constexpr int kPoints = 100;
    for (int point = 0; point < kPoints; ++point) {
        ASSERT_TRUE(saveInChild([&] {
            // The limit moves from 0 to 99 % of the old size. The write that crosses it kills the
            // child, so no round can complete the file and the old one must remain.
            const CFileSizeLimit limit(old.size() * point / kPoints, [](int) { raise(SIGKILL); });
            project.Save(path);
        }));
        ASSERT_TRUE(FileBytes(path) == old) << point;
    }
    for (int point = 1; point <= kPoints; ++point) {
        // The result is ignored here: a child may finish its save before the timer strikes.
        saveInChild([&] {
            KillThisProcessAfter(duration * point / kPoints);
            project.Save(path);
        });
        // Anything that differs from the old bytes must be a complete new project. The old file is
        // then put back for the next round.
        if (FileBytes(path) != old) {
            CHstyProject saved;
            ASSERT_TRUE(saved.Open(path)) << point;
            ASSERT_EQ(saved.GetName(), "New");
            PutFile(path, old);
        }
    }
    // Messages in a child stay in its own memory, so this covers what opening the saved files
    // reported.
    EXPECT_EQ(messages.Take(), QStringList());
}

TEST_F(ProjectFile, AnEncryptedFileOpensLockedAndDoesNotCountAsSavingTheWork)
{
    Edit();
    ASSERT_TRUE(project.Save(path, SaveMode::Encrypted));
    // The plain save in a later step is still due: an encrypted copy leaves the project modified.
    EXPECT_TRUE(project.IsModified());
    EXPECT_TRUE(FileBytes(path).startsWith("velmo_Encrypt_file"));
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_TRUE(reopened.WasEncrypted());
    EXPECT_EQ(reopened.GetName(), "New");
}

TEST_F(ProjectFile, AnOlderFileIsBackedUpBesideItselfFirst)
{
    // The version text becomes part of the backup's name. Its slashes turn into underscores, so
    // "/../v2" gives "a__.._v2.plx.bk" in the same folder.
    Relabel(118, "/../v2");
    // No answer is prepared, so the question is not confirmed: the open fails and no backup
    // appears.
    EXPECT_FALSE(CHstyProject().Open(path));
    EXPECT_TRUE(messages.Take().value(0).startsWith("You open an older version"));
    EXPECT_EQ(Files().size(), 1);

    messages.answers = {Answer::Yes};
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_TRUE(reopened.IsModified());
    ASSERT_EQ(Files(), (QStringList{"a.plx", "a__.._v2.plx.bk"}));
    EXPECT_EQ(messages.Take().value(1), "Successfully backed up the old file into: \n" + folder.filePath(Files()[1]));
    // Opening converts only the project in memory. The file itself still has its old bytes, equal
    // to the backup.
    EXPECT_TRUE(FileBytes(folder.filePath(Files()[1])) == FileBytes(path));
}

TEST_F(ProjectFile, WhatCannotBeReadIsRefused)
{
    const QByteArray sound = FileBytes(path);
    // Opens into a fresh project and joins the messages, so a second, unexpected one would spoil
    // the comparison.
    const auto refusal = [this] {
        EXPECT_FALSE(CHstyProject().Open(path));
        return messages.Take().join('|');
    };
    Relabel(120, "v3.0.0");
    EXPECT_EQ(refusal(), "Please use v3.0.0 or  advance version software to open this file !");
    Relabel(35, "v2.B.0");
    EXPECT_EQ(refusal(), "Please use the latest version of the software to open the project 2.C, and re-save!");
    // From here on the cases start from the sound bytes again, since Relabel() has changed the
    // file on disk. The damage keeps the length and hits the second block behind position 65536.
    PutFile(path, QByteArray(sound).replace(65536 + 1024, 4, Hex("00000000")));
    EXPECT_EQ(refusal(), "Data validation error, please check the file is damaged!");
    // The cut falls inside the header, behind the signature, so the file is still recognised as a
    // project but ends too early.
    PutFile(path, sound.first(23));
    EXPECT_EQ(refusal(), "The data of " + path + " ends too early.");
    PutFile(path, "no project");
    EXPECT_TRUE(refusal().endsWith("is not a project file."));
    QFile::remove(path);
    EXPECT_TRUE(refusal().startsWith(path));
}

/*
 * Runs the installed program for tests in a temporary data home and looks at what it leaves
 * behind. The constructors prepare environment and program path; MakePackage and TraceFileWrites
 * change what the next start launches, so they belong before it, and MakePackage before
 * TraceFileWrites, which wraps the path set by then. The free functions read a named pipe and
 * evaluate the trace that strace wrote.
 */
#include "RuntimeSupport/KestrumProcess.h"

#include "Platform/SafeSave.h"
#include "RuntimeSupport/Rig.h"
#include "Support/Test.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace kestrum {

CKestrumProcess::CKestrumProcess(const QByteArray& runData) : m_dataHome(m_folder.path())
{
    if (!runData.isEmpty())
        PutFile(DataFolder() + "/RunData.vom", runData);
    SetUp();
}

// Takes a pointer because a constructor from a const reference would be the copy constructor. The
// folder stays the first object's, which removes it at its end and therefore must live longer.
CKestrumProcess::CKestrumProcess(const CKestrumProcess* first) : m_dataHome(first->m_dataHome), m_ownsFolder(false)
{
    SetUp();
}

CKestrumProcess::~CKestrumProcess()
{
    // The process has to be gone before the search for leftovers, or it would be reported itself.
    kill();
    waitForFinished();
    if (m_ownsFolder)
        ExpectNoneLeft();
}

// QProcess::kill isn't virtual, so this version runs only when called through a CKestrumProcess.
// Under strace the process id is that of strace, and the program is found among its children.
void CKestrumProcess::kill()
{
    if (m_traced && state() != NotRunning) {
        // The program is strace's child; strace ends with it, once it has written what it noted.
        const QString pid = QString::number(processId());
        const QByteArray children = ReadWholeFile("/proc/" + pid + "/task/" + pid + "/children").value_or(QByteArray());
        for (const QByteArray& child : children.split(' '))
            if (const int number = child.toInt(); number > 0)
                ::kill(pid_t(number), SIGKILL);
        if (waitForFinished(10'000))
            return;
    }
    // Reached without a trace, or when strace has not ended within ten seconds.
    QProcess::kill();
}

// Finds processes by the name of their executable and by the data home in their environment, so
// programs of other tests running at the same time are spared.
void CKestrumProcess::ExpectNoneLeft() const
{
    const QByteArray home = "XDG_DATA_HOME=" + QFile::encodeName(m_dataHome);
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const int number = entry.toInt();
        // Entries of /proc that are no process ids convert to 0 and are skipped.
        if (number <= 0 || QFileInfo(QFile::symLinkTarget("/proc/" + entry + "/exe")).fileName() != "Kestrum")
            continue;
        const QByteArray environment = ReadWholeFile("/proc/" + entry + "/environ").value_or(QByteArray());
        // Whole entries are compared, so a home of /tmp/a doesn't match one of /tmp/ab.
        if (!environment.split('\0').contains(home))
            continue;
        ADD_FAILURE() << "A Kestrum of the data folder " << m_dataHome.toStdString() << " was left running.";
        ::kill(pid_t(number), SIGKILL);
    }
}

void CKestrumProcess::SetUp()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", m_dataHome);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    setProcessEnvironment(environment);
    setProgram(CRig::RuntimeFolder() + "/Kestrum");
}

void CKestrumProcess::MakePackage(const QByteArray& runData)
{
    // The program's folder is found from its file, which therefore can't be a link.
    const QString installed = CRig::RuntimeFolder();
    QDir().mkpath(PackageFolder());
    for (const QFileInfo& entry : QDir(installed).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString copy = PackageFolder() + '/' + entry.fileName();
        // Only the executable is copied; the other files and folders are links, which spares
        // copying the installation.
        EXPECT_TRUE(entry.fileName() == "Kestrum" ? QFile::copy(entry.filePath(), copy)
                                                  : QFile::link(entry.filePath(), copy));
    }
    PutFile(PackageFolder() + "/RunData.vom", runData);
    setProgram(PackageFolder() + "/Kestrum");
}

uint16_t CKestrumProcess::PfwWord(const QString& folder, int word)
{
    uint16_t value = 0;
    QFile file(folder + "/PFW.dat");
    // Words lie one after another, two bytes each: word 300 begins at byte 600. If the file is
    // missing or ends before it, the value stays 0.
    if (file.open(QIODevice::ReadOnly) && file.seek(word * sizeof value))
        file.read(reinterpret_cast<char*>(&value), sizeof value);
    return value;
}

QString CKestrumProcess::LogText() const
{
    return QString::fromUtf8(ReadWholeFile(DataFolder() + "/Operate.log").value_or(QByteArray()));
}

void CKestrumProcess::TraceFileWrites(const QString& trace)
{
    // TracedFileWrites depends on these options: -f puts the process id before each call, and -y
    // adds the path to the file descriptor. The present program becomes strace's argument, so it
    // is read before strace takes its place.
    setArguments({"-f", "-y", "-e", "trace=write,pwrite64,fsync,fdatasync", "-o", trace, program()});
    setProgram("strace");
    m_traced = true;
}

QByteArray ReadPipeUntil(const QString& fifo, const std::function<bool(const QByteArray&)>& enough,
                         std::chrono::milliseconds patience)
{
    QByteArray read;
    // Without O_NONBLOCK the open would wait for a writer, and no time limit would apply.
    const int pipe = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    if (pipe < 0)
        return read;
    QElapsedTimer time;
    time.start();
    while (!enough(read) && std::chrono::milliseconds(time.elapsed()) < patience) {
        char bytes[4096];
        // Gives 0 while there is no writer and -1 while a writer has nothing to say; both lead to
        // a short sleep and another try.
        const ssize_t length = ::read(pipe, bytes, sizeof bytes);
        if (length > 0)
            read.append(bytes, length);
        else
            QThread::msleep(20);
    }
    ::close(pipe);
    // After a timeout this is what came until then, so the caller still has to check it.
    return read;
}

std::vector<TracedCall> TracedFileWrites(const QString& trace)
{
    // A line such as 12 write(7</tmp/PFW.dat>, ... gives "write" and "/tmp/PFW.dat". When strace
    // splits a call in two, the resumed half has no name right after the process id and is not
    // counted again.
    static const QRegularExpression call(R"(^\d+\s+(write|pwrite64|fdatasync|fsync)\(\d+<([^>]+)>)");
    std::vector<TracedCall> calls;
    for (const QString& line : QString::fromUtf8(ReadWholeFile(trace).value_or(QByteArray())).split('\n')) {
        if (const QRegularExpressionMatch match = call.match(line); match.hasMatch())
            calls.push_back({match.captured(1), match.captured(2)});
    }
    return calls;
}

bool SyncedBefore(const std::vector<TracedCall>& calls, const QString& file, const QString& until)
{
    // Looks for write alone, not pwrite64. If there is none, the result is false.
    const auto written = std::ranges::find(calls, TracedCall{"write", file});
    const auto end = until.isEmpty() ? calls.end() : std::find_if(written, calls.end(), [&](const TracedCall& c) {
        return (c.call == "write" || c.call == "pwrite64") && c.path == until;
    });
    const auto synced = [&](const QString& path) {
        return std::find_if(written, end, [&](const TracedCall& c) {
            return (c.call == "fdatasync" || c.call == "fsync") && c.path == path;
        });
    };
    // With write A, fsync A, fsync of its folder, write B, the result for A until B is true; if
    // the folder's fsync comes after write B, it is false.
    return written != calls.end() && synced(file) != end && synced(QFileInfo(file).path()) != end;
}

} // namespace kestrum

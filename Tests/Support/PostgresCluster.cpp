/*
 * Sets up a throwaway PostgreSQL server in a temporary folder and lets a test query, stop, crash
 * or freeze it. The constructor goes step by step; a step that fails leaves its reason in m_fault,
 * and the server is then not started. Server programs go through Run, which reports success as a
 * bool, and SQL goes through Query, which returns psql's text. Both start their process on a
 * short-lived thread and use the folder and programs chosen at construction.
 */
#include "Support/PostgresCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

/// A port that nothing listens on just now.
int FreeLoopbackPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The port in `address` is still 0, so bind lets the system pick one and getsockname tells
    // which. If either fails, the result is 0.
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0
        && getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port;
}

/// The newest installed server's programs.
QString ServerBinaries()
{
    QStringList versions = QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, since as text 9 would count as newer than 16.
    std::ranges::sort(versions, [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : versions) {
        const QString folder = "/usr/lib/postgresql/" + version + "/bin";
        if (QFile::exists(folder + "/initdb"))
            return folder;
    }
    return {};
}

/// The server's own user can't reach a test's temporary folder, which only its owner enters.
QString FolderTemplate()
{
    return geteuid() == 0 ? QString("/tmp/postgres-XXXXXX") : QDir::tempPath() + "/postgres-XXXXXX";
}

/// Runs `work`, which starts processes, on a thread of its own that ends with it. QProcess starts a process as vfork
/// does, in the memory of the thread that asks, and ThreadSanitizer then loses track of that thread's locks, so that a
/// test's own thread would be taken to share the runtime's data without them.
template <class Work>
auto OnItsOwnThread(Work work)
{
    decltype(work()) result{};
    // The join comes before the return, so `work` may capture the caller's locals by reference.
    std::thread([&] { result = work(); }).join();
    return result;
}

} // namespace

CPostgresCluster::CPostgresCluster()
    : m_folder(FolderTemplate()), m_binaries(ServerBinaries()), m_port(FreeLoopbackPort())
{
    if (m_binaries.isEmpty()) {
        m_fault = "PostgreSQL isn't installed.";
        return;
    }
    // initdb and the server refuse to run as root, so root hands the folder to the user postgres,
    // and RunHere switches to that user.
    if (geteuid() == 0) {
        const passwd* user = getpwnam("postgres");
        if (!user || chown(qPrintable(m_folder.path()), user->pw_uid, user->pw_gid) != 0) {
            m_fault = "The user postgres is missing.";
            return;
        }
        m_runAs = "postgres";
    }
    const QString passwordFile = m_folder.path() + "/password";
    QFile file(passwordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(kPassword) < 0)
        m_fault = "The password can't be written.";
    file.close();
    // Under root the file belongs to root while initdb runs as postgres, which can read it only as
    // one of the others.
    file.setPermissions(QFile::ReadOwner | QFile::ReadOther);
    QString output;
    if (m_fault.isEmpty()
        && !Run(m_binaries + "/initdb",
                {"-D", m_folder.path() + "/data", "-U", kUser, "--pwfile", passwordFile, "--auth", "scram-sha-256",
                 "-E", "UTF8", "--locale", "C", "-N"},
                &output))
        m_fault = "initdb failed: " + output;
    if (m_fault.isEmpty() && !Start()) {
        // The server's messages go to this file, so the cause of a failed start is sought here.
        QFile log(m_folder.path() + "/log");
        log.open(QIODevice::ReadOnly);
        m_fault = "The server doesn't start: " + QString::fromUtf8(log.readAll());
    }
}

CPostgresCluster::~CPostgresCluster()
{
    // The pid file is there while the server runs, so pg_ctl isn't called after a Stop or when the
    // constructor gave up early.
    if (QFile::exists(m_folder.path() + "/data/postmaster.pid"))
        Run(m_binaries + "/pg_ctl", {"-D", m_folder.path() + "/data", "-m", "immediate", "-w", "stop"});
}

bool CPostgresCluster::Start()
{
    const QString options = QString("-p %1 -k %2 -c listen_addresses=127.0.0.1 -F").arg(m_port).arg(m_folder.path());
    return Run(m_binaries + "/pg_ctl",
               {"-D", m_folder.path() + "/data", "-o", options, "-l", m_folder.path() + "/log", "-w", "start"});
}

bool CPostgresCluster::Stop()
{
    // A fast stop ends open connections and shuts down in order, so the next Start needs no
    // recovery.
    return Run(m_binaries + "/pg_ctl", {"-D", m_folder.path() + "/data", "-m", "fast", "-w", "stop"});
}

bool CPostgresCluster::Crash()
{
    // An immediate stop skips the final checkpoint, so the next Start recovers from the
    // write-ahead log.
    return Run(m_binaries + "/pg_ctl", {"-D", m_folder.path() + "/data", "-m", "immediate", "-w", "stop"});
}

bool CPostgresCluster::Hang(bool hangs)
{
    QFile pidFile(m_folder.path() + "/data/postmaster.pid");
    if (!pidFile.open(QIODevice::ReadOnly))
        return false;
    const pid_t server = QString::fromLatin1(pidFile.readLine()).trimmed().toInt();
    // Text that isn't a number gives 0, and kill would take 0 or less to mean a group of
    // processes.
    if (server <= 0)
        return false;
    // Each process that serves a connection is a child of the server, in a session of its own.
    std::vector<pid_t> processes{server};
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The command's name stands in parentheses and may hold spaces, so the split begins after
        // the last one: "812 (postgres) S 790" gives S and 790, the state and the parent.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == server)
            processes.push_back(entry.toInt());
    }
    // A child that ended between the listing and the signal, a connection just closed, needs no signal.
    return std::ranges::all_of(processes, [hangs, server](pid_t process) {
        return kill(process, hangs ? SIGSTOP : SIGCONT) == 0 || (process != server && errno == ESRCH);
    });
}

QString CPostgresCluster::Query(const QString& dataBase, const QString& sql) const
{
    return OnItsOwnThread([&] { return RunPsql(dataBase, sql); });
}

QString CPostgresCluster::RunPsql(const QString& dataBase, const QString& sql) const
{
    QProcess psql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PGPASSWORD", kPassword);
    psql.setProcessEnvironment(environment);
    // Rows come bare, with a bar between columns: SELECT 1, 2 gives 1|2 and a line break.
    psql.start(m_binaries + "/psql", {"-h", "127.0.0.1", "-p", QString::number(m_port), "-U", kUser, "-d", dataBase,
                                      "-X", "-A", "-t", "-q", "-v", "ON_ERROR_STOP=1", "-c", sql});
    psql.waitForFinished();
    return QString::fromUtf8(psql.readAllStandardOutput() + psql.readAllStandardError());
}

bool CPostgresCluster::Run(const QString& program, const QStringList& arguments, QString* output) const
{
    return OnItsOwnThread([&] { return RunHere(program, arguments, output); });
}

bool CPostgresCluster::RunHere(const QString& program, const QStringList& arguments, QString* output) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // runuser keeps the working directory, and the user postgres may not be able to enter the
    // test's own.
    process.setWorkingDirectory(m_folder.path());
    if (m_runAs.isEmpty())
        process.start(program, arguments);
    else
        process.start("runuser", QStringList{"-u", m_runAs, "--", program} + arguments);
    const bool finished = process.waitForFinished(60000);
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

#include "Platform/RuntimeInstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

// A record lock names its holder, so there is no stored process number that could have gone stale.

static int OpenInstanceFile(const QString& dataFolder, int flags)
{
    return open(QFile::encodeName(dataFolder + "/Kestrum.lock").constData(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

std::optional<qint64> FindRuntimeProcess(const QString& dataFolder)
{
    const int file = OpenInstanceFile(dataFolder, O_RDONLY);
    if (file < 0)
        return {};
    struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    const bool isHeld = fcntl(file, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    close(file);
    return isHeld ? std::optional<qint64>(lock.l_pid) : std::nullopt;
}

CRuntimeInstance::CRuntimeInstance(const QString& dataFolder) : m_file(OpenInstanceFile(dataFolder, O_RDWR | O_CREAT))
{
    struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    m_isSecond = m_file >= 0 && fcntl(m_file, F_SETLK, &lock) != 0 && (errno == EACCES || errno == EAGAIN);
}

CRuntimeInstance::~CRuntimeInstance()
{
    if (m_file >= 0)
        close(m_file);
}

bool IsRuntimeRunning(const QString& dataFolder)
{
    return FindRuntimeProcess(dataFolder).has_value();
}

bool AskRuntimeToExit(const QString& dataFolder, std::chrono::milliseconds patience)
{
    // A holder in another container has no number here, and 0 would mean our own process group.
    if (const std::optional<qint64> process = FindRuntimeProcess(dataFolder); process > 0)
        kill(pid_t(*process), SIGTERM);
    for (const QDeadlineTimer deadline(patience); IsRuntimeRunning(dataFolder); QThread::msleep(5)) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

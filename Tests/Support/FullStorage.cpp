/*
 * Makes writes fail for want of room, by one of two means that the constructor settles for the
 * object's life. On a mounted tmpfs, Fill leaves the chosen room beside a filler file; otherwise
 * it lowers a process's limit on file size. MakeRoom undoes either one and does nothing when there
 * is nothing to undo.
 */
#include "Support/FullStorage.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {

const char* const kFiller = "/filler";

} // namespace

CFullStorage::CFullStorage(const QString& folder, bool limitFiles) : m_folder(folder)
{
    QDir().mkpath(folder);
    m_mounted =
        !limitFiles && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m,mode=0700") == 0;
    // A file that would grow beyond the limit can't; without the signal, the write says why. Programs started from
    // now on inherit that.
    if (!m_mounted)
        std::signal(SIGXFSZ, SIG_IGN);
}

CFullStorage::~CFullStorage()
{
    MakeRoom();
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void CFullStorage::Fill(qint64 room, qint64 process)
{
    // An earlier filler would count as used space, and an earlier limit would be saved as the old
    // one.
    MakeRoom();
    if (m_mounted) {
        struct statvfs space
        {};
        if (::statvfs(QFile::encodeName(m_folder).constData(), &space) != 0)
            throw std::runtime_error("The small file system can't be measured");
        QFile filler(m_folder + kFiller);
        const qint64 free = qint64(space.f_bavail) * qint64(space.f_frsize);
        // With 1000000 bytes free and a room of 4096, the filler takes 995904.
        if (!filler.open(QIODevice::WriteOnly) || filler.write(QByteArray(free - room, 'x')) != free - room)
            throw std::runtime_error("The small file system can't be filled");
        return;
    }
    // prlimit takes 0 as the calling process.
    m_process = process;
    ::prlimit(pid_t(m_process), RLIMIT_FSIZE, nullptr, &m_oldLimit);
    rlimit limit = m_oldLimit;
    // Only the soft limit drops, so MakeRoom can raise it again without privileges.
    limit.rlim_cur = rlim_t(room);
    m_limited = ::prlimit(pid_t(m_process), RLIMIT_FSIZE, &limit, nullptr) == 0;
    if (!m_limited)
        throw std::runtime_error("Neither a small file system nor a limit on files can be had");
}

void CFullStorage::MakeRoom()
{
    if (m_mounted)
        QFile::remove(m_folder + kFiller);
    if (std::exchange(m_limited, false))
        ::prlimit(pid_t(m_process), RLIMIT_FSIZE, &m_oldLimit, nullptr);
}

QString CFullStorage::Cause() const
{
    return QString::fromLocal8Bit(std::strerror(m_mounted ? ENOSPC : EFBIG));
}

#include "Platform/SafeSave.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

void ReportFileError(const QFileDevice& file, QString* error, int systemError = 0)
{
    // Where a write took only part of the bytes, Qt gives no reason, or "Unknown error", but the system has one.
    const bool unexplained = file.error() == QFileDevice::NoError || file.error() == QFileDevice::WriteError
                             || file.error() == QFileDevice::UnspecifiedError;
    const QString reason =
        unexplained && systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : file.errorString();
    if (error)
        *error = QStringLiteral("%1: %2").arg(file.fileName(), reason);
}

/// Each call writes what it can; the call after a short one fails, and says why.
bool WriteAll(QFileDevice& file, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool SyncFolder(const QString& folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = handle >= 0 && ::fsync(handle) == 0;
    if (handle >= 0)
        ::close(handle);
    return synced;
}

bool SafeSave(const QString& path, QByteArrayView bytes, QString* error,
              std::optional<QFileDevice::Permissions> permissions)
{
    // commit() alone may answer true after a failed write, so each step is checked by itself.
    QSaveFile file(path);
    errno = 0;
    if (file.open(QIODevice::WriteOnly) && (!permissions || file.setPermissions(*permissions)) && WriteAll(file, bytes)
        && file.flush() && ::fsync(file.handle()) == 0 && file.commit()) {
        // A rename survives a power cut only once its folder is on the disk.
        (void)SyncFolder(QFileInfo(path).canonicalPath());
        return true;
    }
    const int systemError = errno;
    ReportFileError(file, error, systemError);
    return false;
}

bool SafeCopy(const QString& from, const QString& to, QString* error)
{
    const std::optional<QByteArray> bytes = ReadWholeFile(from, error);
    return bytes && SafeSave(to, *bytes, error);
}

std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return bytes;
    }
    ReportFileError(file, error);
    return std::nullopt;
}

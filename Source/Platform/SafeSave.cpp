#include "Platform/SafeSave.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

void ReportFileError(const QFileDevice& file, QString* error)
{
    if (error)
        *error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
}

/// A rename survives a power cut only once its folder is on the disk.
void SyncFolderOf(const QString& path)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(path).canonicalPath()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace

bool SafeSave(const QString& path, QByteArrayView bytes, QString* error)
{
    // commit() alone may answer true after a failed write, so each step is checked by itself.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && (bytes.isEmpty() || file.write(bytes.data(), bytes.size()) == bytes.size())
        && file.flush() && ::fsync(file.handle()) == 0 && file.commit()) {
        SyncFolderOf(path);
        return true;
    }
    ReportFileError(file, error);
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

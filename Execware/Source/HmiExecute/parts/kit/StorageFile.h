#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <utility>

namespace kestrum {

class CRunContext;

/// A file on one of the panel's storage devices, which live in `Storage/<device id>/` of the data folder.
struct StorageFile
{
    QString path;    ///< Empty when the name was refused.
    QString refusal; ///< Why, for the log.

    bool IsRefused() const { return path.isEmpty(); }
};

/// Turns the name that a project or the registers give, in the project's code page, into a file under the device's
/// folder. Both '/' and '\' part folders. What a naming mode adds goes before the name's last suffix, or at its end
/// when it has none. A name that is empty, absolute, has a drive, goes up with "..", or holds a control character is
/// refused: nothing outside the device's folder is ever named. So is one that ends in a separator, which names a
/// folder, and one that holds bytes that the code page can't read, so that two names of different bytes never name
/// one file. The folder itself isn't made here.
StorageFile FindStorageFile(const QString& dataFolder, int deviceId, QByteArrayView name, const QString& addition = {});

/// Makes the file with the first number from 1 on, before its suffix, that isn't there yet, and opens it to write.
/// Making it is what takes the number, so no two writers ever get the same one. False when none can be made.
bool CreateNextFreeStorageFile(QFile& file, const QString& name, QIODevice::OpenMode mode = QIODevice::WriteOnly);

/// Adds rows to a file of the storage, or makes it, so that a write that fails leaves the file as it was: one that
/// it made is removed, and one that it added to is cut back to its old length. No half row is left for the next write
/// to join.
class CStorageFileWriter
{
public:
    /// Makes the missing folders. With `numbered`, the file is a new one with the first free number (see
    /// CreateNextFreeStorageFile), else the file of the path, to add to. False, with the cause, when it can't be.
    bool Open(const QString& path, bool numbered);
    /// Whether the file was empty or missing.
    bool IsNew() const { return m_oldSize == 0; }
    bool Write(QByteArrayView bytes);
    /// For a caller that then lets go of what it wrote (a ring that it clears): the file, and the folder's entry of a
    /// file that it made, are on the disk, and the file stays open until Finish. False, with the file put back and
    /// closed, when this or any write failed.
    bool Sync();
    /// Closes the file, with `onDisk` once Sync has put it on the disk. False, with the file put back, when this or
    /// any write failed.
    bool Finish(bool onDisk = false);
    /// After a failure: which file and why.
    QString FileName() const { return m_file.fileName(); }
    QString Failure() const { return m_failure; }

private:
    bool Fail(int error);

    QFile m_file;
    qint64 m_oldSize = 0;
    bool m_made = false;
    QString m_failure;
};

/// With the turn, after the caller has let go in the registers of what the file, which Sync put on the disk, now
/// holds: closes the file once the retentive registers hold that too, at the end of this pass, so that whoever sees
/// the file end, such as the reader of a pipe, sees a state that a restart keeps. Until then a cut makes the next
/// export write the file's records again; none is lost.
void FinishOnceKept(CRunContext& run, CStorageFileWriter& file);

/// A failure that comes again in the same way at every export is said once, until one succeeds.
class CRepeatedFailures
{
public:
    /// Whether it is to be said now.
    bool IsNew(const QString& failure) { return std::exchange(m_last, failure) != failure; }
    void Succeeded() { m_last.clear(); }

private:
    QString m_last;
};

} // namespace kestrum

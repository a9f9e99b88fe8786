#pragma once

#include <QString>

class QFile;

namespace kestrum {

/// A file on one of the panel's storage devices, which live in `Storage/<device id>/` of the data folder.
struct StorageFile
{
    QString path;    ///< Empty when the name was refused.
    QString refusal; ///< Why, for the log.

    bool IsRefused() const { return path.isEmpty(); }
};

/// Turns the name that a project or the registers give into a file under the device's folder. Both '/' and '\' part
/// folders. A name that is empty, absolute, has a drive, goes up with "..", or holds a control character is refused:
/// nothing outside the device's folder is ever named. The folder itself isn't made here.
StorageFile FindStorageFile(const QString& dataFolder, int deviceId, const QString& name);

/// Makes the file with the first number from 1 on, before its suffix, that isn't there yet, and opens it to write.
/// Making it is what takes the number, so no two writers ever get the same one. False when none can be made.
bool CreateNextFreeStorageFile(QFile& file, const QString& name);

} // namespace kestrum

#pragma once

#include <QString>
#include <QTemporaryDir>

#include <initializer_list>

/// While it lives, the program folder is a temporary one that a test may change: it has the catalogues and the
/// language files, and whatever else of the installation is named, but no galleries.
class CScratchInstallation
{
public:
    explicit CScratchInstallation(std::initializer_list<QString> more = {});
    ~CScratchInstallation();

    QString Path(const QString& name) const { return m_folder.filePath(name); }
    /// The file of that name in the real installation.
    QString Installed(const QString& name) const { return m_installed + '/' + name; }

private:
    QString m_installed;
    QTemporaryDir m_folder;
};

#include "PlavEx/shell/ScadaPackage.h"

#include "Platform/Messages.h"
#include "Platform/Paths.h"
#include "Platform/SafeSave.h"
#include "PlavEx/shell/Simulator.h"
#include "PlavEx/shell/WaitCursor.h"

#include <QCoreApplication>
#include <QDir>

namespace {

class CPackageWriter
{
public:
    explicit CPackageWriter(const QString& folder) : m_folder(folder) {}

    const QStringList& Failures() const { return m_failures; }

    void Copy(const QString& from, const QString& path)
    {
        // "./SoftWare.ini" would be named so in a message.
        const QString name = QDir::cleanPath(path);
        const QString source = from + '/' + name;
        const QString target = m_folder.filePath(name);
        QString error = target;
        if (!SafeCopy(source, target, &error)
            || !QFile::setPermissions(target, QFile::permissions(source) | QFile::WriteOwner))
            m_failures.append(error);
    }

    /// Copies what there is: an installation need not have every driver, module or picture.
    void CopyMatching(const QString& from, const QString& subfolder, const QStringList& patterns)
    {
        if (!m_folder.mkpath(subfolder))
            m_failures.append(m_folder.filePath(subfolder));
        for (const QString& name : QDir(from + '/' + subfolder).entryList(patterns, QDir::Files))
            Copy(from, subfolder + '/' + name);
    }

private:
    QDir m_folder;
    QStringList m_failures;
};

} // namespace

bool WriteScadaPackage(const RunData& data, const QString& folder)
{
    CPackageWriter package(folder);
    {
        const CWaitCursor waiting;
        package.CopyMatching(data.runtimeFolder, ".", {"*.ini", "*.so"});
        package.CopyMatching(data.runtimeFolder, "lib", {"*.so"});
        package.CopyMatching(data.runtimeFolder, "Device", {"*.ini", "*.so"});
        package.CopyMatching(data.runtimeFolder, "Panel", {"*.ini"});
        package.CopyMatching(data.runtimeFolder, "Panel/PanelImage", {"*.png"});
        package.Copy(data.runtimeFolder, "Kestrum");
        package.Copy(data.dataFolder, "RunData.vom");
        if (data.hasCodeLibrary)
            package.Copy(data.dataFolder, "StdMacro.so");
    }
    if (!package.Failures().isEmpty()) {
        constexpr int kListedFailures = 8;
        ShowError(QCoreApplication::translate("CMainFrame", "The package is incomplete. These could not be copied:\n%1")
                      .arg(package.Failures().mid(0, kListedFailures).join('\n')));
    }
    return package.Failures().isEmpty();
}

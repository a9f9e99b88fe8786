/*
 * Copies part of the installation to a temporary folder, makes that the program folder, and puts
 * the former one back on destruction.
 */
#include "ProjectSupport/ScratchInstallation.h"

#include "Platform/Folders.h"

#include <filesystem>

CScratchInstallation::CScratchInstallation(std::initializer_list<QString> more) : m_installed(ProgramFolder())
{
    QStringList names{"Panel", "Device", "English", "software.ini", "custom.dat"};
    names.append(QStringList(more));
    for (const QString& name : names) {
        std::filesystem::copy(Installed(name).toStdString(), Path(name).toStdString(),
                              std::filesystem::copy_options::recursive);
    }
    // Comes last, so that a copy that throws leaves the program folder unchanged.
    SetProgramFolder(m_folder.path());
}

CScratchInstallation::~CScratchInstallation()
{
    SetProgramFolder(m_installed);
}

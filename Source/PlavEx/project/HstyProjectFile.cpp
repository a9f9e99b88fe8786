// The part of CHstyProject that opens and saves its file.

#include "PlavEx/project/HstyProject.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Messages.h"
#include "Platform/SafeSave.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/OldProjectReader.h"
#include "PlavEx/project/ProjectCipher.h"
#include "PlavEx/project/ProjectFile.h"
#include "PlavEx/tree/BlockFile.h"
#include "PlavEx/tree/CatalogLoader.h"

#include <QFile>

namespace {

// Each limit is the last version it applies to: a file of version 35 is refused, one of version 36
// goes on.
constexpr uint32_t kLastRefusedVersion = 35;
constexpr uint32_t kLastVersionWithOldErrorParts = 100;
constexpr uint32_t kLastVersionWithOldSystemPages = 102;

} // namespace

bool CHstyProject::Open(const QString& path)
{
    if (!CheckFileBeforeOpen(path) || !LoadFromFile(path))
        return false;
    // An empty catalog loads, but leaves no project to work on; saving that would destroy what the file still holds.
    if (!m_panel) {
        ShowError(CCatalogLoader::GetValidationError());
        return false;
    }
    AfterLoad();
    return true;
}

// Reads only the head of the file. An encrypted one passes at once, because its header can't be
// read before LoadFromFile has decrypted it.
bool CHstyProject::CheckFileBeforeOpen(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(path + ": " + file.errorString());
        return false;
    }
    CTArchive in(file.read(CBlockFile::kHeaderBytes));
    if (IsEncryptedProject(in.View()))
        return true;

    std::optional<ProjectHeader> header;
    try {
        header = ProjectHeader::Read(in);
    } catch (const CArchiveException& error) {
        ShowError(error.GetErrorMessage(path));
        return false;
    }
    if (!header) {
        ShowError(tr("%1 is not a project file.").arg(path));
        return false;
    }
    if (header->version <= kLastRefusedVersion) {
        ShowError(tr("Please use the latest version of the software to open the project 2.C, and re-save!"));
        return false;
    }
    // Newer versions pass as well. LoadFromFile refuses them with a message that names the version
    // needed.
    if (header->version >= kSchemaVersion)
        return true;

    if (!AskYesNo(tr("You open an older version of the project, The project will be backed up, want to continue?? \n"
                     " (the old version of the software will not open after upgrading to save projects)")))
        return false;
    // Without a backup the project isn't opened, since a later save would replace the only copy in
    // the old format.
    const std::optional<QString> backup = BackupProjectFile(path, header->versionText, BackupPlace::BesideProject);
    if (backup)
        ShowInformation(tr("Successfully backed up the old file into: \n%1").arg(*backup));
    else
        ShowError(tr("Backup file failed!"));
    return backup.has_value();
}

// Steps that are only for a project opened by the user stay out of here, because ImportFromFile
// ends here too. On false the project may be partly filled.
bool CHstyProject::LoadFromFile(const QString& path)
{
    std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) {
        ShowError(tr("Copy File Failed : %1!").arg(path));
        return false;
    }

    try {
        SetWasEncrypted(IsEncryptedProject(*bytes));
        // The decrypted bytes replace the originals, so that the header reader and
        // CProjectFile::Load both see plain data.
        if (WasEncrypted())
            bytes = DecryptProject(*bytes);
        CTArchive in(*bytes);
        const std::optional<ProjectHeader> header = ProjectHeader::Read(in);
        if (!header) {
            // Open has looked at the head of any other file.
            if (WasEncrypted())
                ShowError(tr("%1 is not a project file.").arg(path));
            return false;
        }
        if (header->version > kSchemaVersion) {
            ShowError(tr("Please use ") + header->versionText
                      + tr(" or  advance version software to open this file !"));
            return false;
        }

        // Kept in a member because AfterLoad decides by it what to bring up to date.
        m_fileVersion = header->version;
        // The page list getters dereference the fixed children, so these must exist before any
        // content is read.
        InitChildren();
        // The old format is read on from where the header ended, in the same archive. The block
        // file loader gets the whole file again from its first byte.
        if (m_fileVersion < ProjectHeader::kFirstBlockFileVersion) {
            in.SetContext(kPlainContext.OfVersion(m_fileVersion));
            COldProjectReader(*this, in).LoadOldFormat();
        } else if (!CProjectFile::Load(*this, *bytes, m_fileVersion)) {
            return false;
        }
    } catch (const CArchiveException& error) {
        ShowError(error.GetErrorMessage(path));
        return false;
    }

    // This applies to both readers and to any version below the present one. A file of the present
    // version has its stamps left alone.
    if (m_fileVersion < kSchemaVersion) {
        ClearSavedStampAll();
        ClearSecondStampAll();
    }
    return true;
}

// The steps overlap: a file of version 100 gets both, one of version 101 or 102 only the new
// system pages. GetScreen makes the common screen if the file has none, so its result can be used
// without a check.
void CHstyProject::AfterLoad()
{
    if (m_fileVersion <= kLastVersionWithOldErrorParts)
        GetScreen(kCommonScreenNumber)->CleanCommonScreen();
    if (m_fileVersion <= kLastVersionWithOldSystemPages)
        LoadSystemTemplate(true);
}

// The whole file is built in memory before SafeSave is called, so an exception from Store or from
// the encryption comes before anything is written to the path.
bool CHstyProject::Save(const QString& path, SaveMode mode)
{
    QString failure;
    try {
        const QByteArray file = CProjectFile::Store(*this);
        if (SafeSave(path, mode == SaveMode::Encrypted ? EncryptProject(file) : file, &failure)) {
            // An encrypted file can't be edited again, so it doesn't keep the work safe.
            if (mode == SaveMode::Plain)
                MarkSavedAll();
            return true;
        }
    } catch (const CArchiveException& error) {
        failure = error.GetErrorMessage(path);
    }
    ShowError(failure);
    return false;
}

bool CHstyProject::ExportXml(const QString& path)
{
    return CProjectFile::ExportXml(*this, path);
}

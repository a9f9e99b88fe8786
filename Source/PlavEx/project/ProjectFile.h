#pragma once

#include "Dll/PlavExLib/SerialContext.h"

#include <QCoreApplication>

#include <optional>

class CHstyRoot;
class CTArchive;

/// The editor's version, as files name it.
inline const QString kVersionText = QStringLiteral("v2.E.6");

/// The start of a project file.
struct ProjectHeader
{
    static constexpr uint32_t kFirstBlockFileVersion = 100;

    /// Nothing when the data doesn't begin as a project file does. Leaves an archive of the old stream format at the
    /// start of the project.
    static std::optional<ProjectHeader> Read(CTArchive& ar);

    uint32_t version = kSchemaVersion;
    /// The version of the editor that wrote the file.
    QString versionText;
};

/// The content of a project file: a header, and a block file with the catalog and one chain for each node. It is put
/// together and taken apart in memory, so no working copy, least of all a decrypted one, ever lies on a disk.
class CProjectFile
{
    Q_DECLARE_TR_FUNCTIONS(CProjectFile)

public:
    /// The whole file, with the resources that are in use. No node counts as saved for it.
    static QByteArray Store(CHstyRoot& project);
    /// Fills a project whose fixed children exist. Damaged nodes are left out, and the user is told so; false, after
    /// a message, when the catalog or the project's own record is damaged.
    static bool Load(CHstyRoot& project, QByteArray bytes, uint32_t version);

    /// Writes the project's catalog as XML, for inspection. A failure is shown to the user.
    static bool ExportXml(CHstyRoot& project, const QString& path);
};

enum class BackupPlace { BesideProject, BackFolder };

/// Copies "a.plx" to "a_<versionText>.plx.bk" and answers that path; nothing when the copy failed.
std::optional<QString> BackupProjectFile(const QString& path, const QString& versionText, BackupPlace place);

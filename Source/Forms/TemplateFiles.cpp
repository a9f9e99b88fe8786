/*
 * Lists files by extension and settles where a template with a typed name is saved, asking the
 * user before an existing file is replaced.
 */
#include "Forms/TemplateFiles.h"

#include "Forms/Field.h"
#include "Platform/Messages.h"
#include "Platform/Paths.h"

#include <QDir>

QFileInfoList FindFiles(const QString& folder, const QStringList& extensions)
{
    // To QDir an empty path is the working folder.
    if (folder.isEmpty())
        return {};
    QFileInfoList files;
    // One listing per extension keeps the files grouped in the order of `extensions`; a single
    // listing would mix them by name.
    for (const QString& extension : extensions)
        files += QDir(folder).entryInfoList({"*." + extension}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return files;
}

bool CheckTypedName(const QString& name)
{
    if (!IsPlainName(name)) {
        ShowWarning(CField::tr("A name can't contain \"/\" or \"\\\", nor be \".\" or \"..\"."));
        return false;
    }
    return true;
}

std::optional<QString> ConfirmTemplatePath(const QString& folder, const QString& name)
{
    // Checked before the name is joined to the folder, as a separator in it would lead elsewhere.
    if (!CheckTypedName(name))
        return std::nullopt;
    const QString fileName = name + '.' + kTemplateExtension;
    const QString path = folder + '/' + fileName;
    const QFileInfo existing(ResolvePath(folder, fileName));
    if (!existing.exists())
        return path;
    if (!existing.permission(QFile::WriteOwner) || !existing.isWritable()) {
        ShowWarning(CField::tr("This file exists and is read-only! Please use a different name."));
        return std::nullopt;
    }
    if (!AskOkCancel(CField::tr("This file already exists.Replace existing file?")))
        return std::nullopt;
    // In another spelling the old file would stay beside the new one.
    return QFile::rename(existing.filePath(), path) ? path : existing.filePath();
}

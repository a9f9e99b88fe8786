#pragma once

#include <QFileInfoList>

#include <optional>

/// The files of a folder that have one of the extensions, in any case: by extension, then by name.
QFileInfoList FindFiles(const QString& folder, const QStringList& extensions);

inline const QString kTemplateExtension = QStringLiteral("vot");

/// Whether a typed name is that of one file or folder; the user is told if it isn't.
bool CheckTypedName(const QString& name);

/// The path under which a template with a typed name is to be saved in a folder. Nothing if the name is unfit, or is
/// that of a template, in any case, which is read-only or which the user wants to keep.
std::optional<QString> ConfirmTemplatePath(const QString& folder, const QString& name);

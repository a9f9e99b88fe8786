#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <optional>

/// Replaces or creates a file in one step: whatever happens, even to the power, `path` holds all of its old content
/// or all of `bytes`. A link is followed, and an existing file keeps its permissions, unless `permissions` are given:
/// the new content then has those before it holds a byte.
[[nodiscard]] bool SafeSave(const QString& path, QByteArrayView bytes, QString* error = nullptr,
                            std::optional<QFileDevice::Permissions> permissions = std::nullopt);

/// SafeSave with the content of another file.
[[nodiscard]] bool SafeCopy(const QString& from, const QString& to, QString* error = nullptr);

/// Puts a folder's entries on the disk: a file made or renamed in it survives a power cut only once they are.
[[nodiscard]] bool SyncFolder(const QString& folder);

std::optional<QByteArray> ReadWholeFile(const QString& path, QString* error = nullptr);

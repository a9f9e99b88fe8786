#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Encrypts a secret for this user alone, with a key that is made on first use and kept in a file of mode 0600 in the
/// user's data folder. The result is printable and never a number; it is empty if there can be no key.
QString ProtectSecret(const QByteArray& secret);

/// Nothing if `text` wasn't made by ProtectSecret with this user's key.
std::optional<QByteArray> UnprotectSecret(const QString& text);

/// A salted, slow hash, as printable text, for passwords that only have to be recognised.
QString HashPassword(const QString& password);
bool PasswordMatches(const QString& password, const QString& hash);

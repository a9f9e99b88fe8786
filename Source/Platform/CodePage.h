#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The 8-bit text of panel images, registers and old files. Its code page doesn't follow the user's locale: editor
// and runtime must agree on it, so both take it from CodePage.ini in the runtime's folder.

/// Characters that the code page lacks become `replacement`. No terminator is counted.
QByteArray ToCodePage(QStringView text, char replacement = '?');

/// Converts all of `bytes`, NULs included.
QString FromCodePage(QByteArrayView bytes);

/// Nothing when a byte of them isn't a character of the code page, so that two texts of different bytes never
/// come out the same.
std::optional<QString> FromCodePageExactly(QByteArrayView bytes);

/// Converts the text in a fixed-size field, which ends at its first NUL if it has one.
QString FromCodePageField(QByteArrayView field);

#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

/// Expected bytes, written as they stand in a file: Hex("01 00 ff").
inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(text);
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '<' << bytes.toHex(' ').toStdString() << '>';
}

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

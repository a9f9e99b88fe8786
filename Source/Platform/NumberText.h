#pragma once

#include <QString>

#include <cstdint>

// Numbers in files and registers, which must not depend on the user's locale. For the other direction use
// QString::number and QString::asprintf, which don't either.

/// The integer that `text` begins with, after any blanks: 0 if there is none. Base 16 accepts "0x". Values beyond
/// 64 bits saturate.
std::int64_t LeadingInteger(QStringView text, int base = 10);

/// The decimal fraction, with a point and perhaps an exponent, that `text` begins with: 0 if there is none.
double LeadingReal(QStringView text);

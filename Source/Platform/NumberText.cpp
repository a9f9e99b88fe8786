/*
 * Parses the number at the start of a text and ignores whatever follows it.
 */
#include "Platform/NumberText.h"

#include <charconv>
#include <cstdlib>

std::int64_t LeadingInteger(QStringView text, int base)
{
    return std::strtoll(text.toLatin1().constData(), nullptr, base);
}

double LeadingReal(QStringView text)
{
    QByteArray digits = text.trimmed().toLatin1();
    // from_chars accepts a leading minus but no plus.
    if (digits.startsWith('+'))
        digits.remove(0, 1);
    double value = 0;
    std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    return value;
}

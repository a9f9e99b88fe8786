/*
 * Converts between a register word and the text of a number with decimals. Reading takes the
 * number at the start of the text, scales it by a power of 10 or 16 and fits it into 32 bits;
 * floats skip the scaling.
 */
#include "Forms/ScaledText.h"

#include "Platform/Numeric.h"
#include "PlavEx/parts/actions/values/UnitActFormat.h"

#include <QRegularExpression>

#include <cmath>

namespace {

uint32_t SaturatedScaledBits(double number, OperandFormat format)
{
    // Dec goes through int32_t to keep the sign: -5 becomes 0xFFFFFFFB.
    if (BasicFormat(format) == OperandFormat::Dec)
        return uint32_t(SaturatingCast<int32_t>(number));
    return SaturatingCast<uint32_t>(number);
}

/// The number that the text begins with, after any blanks.
std::optional<double> LeadingScaledNumber(const QString& text, bool hex)
{
    static const QRegularExpression decimal(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?))");
    // Takes no sign, so "-1A" gives nothing, while "0x1A" and "1A" both give 26.
    static const QRegularExpression hexadecimal(R"(^\s*(0[xX])?([0-9a-fA-F]+))");
    const QRegularExpressionMatch match = (hex ? hexadecimal : decimal).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool read = false;
    const double number = hex ? double(match.captured(2).toULongLong(&read, 16)) : match.captured(1).toDouble(&read);
    return read || hex ? std::optional(number) : std::nullopt;
}

} // namespace

QString ScaledValueToText(uint32_t word, OperandFormat format, int digits, int decimals)
{
    return CUnitActFormat::FormatValue(word, format, digits, decimals);
}

std::optional<uint32_t> ScaledValueFromText(const QString& text, OperandFormat format, int decimals)
{
    const OperandFormat basic = BasicFormat(format);
    if (basic == OperandFormat::None)
        return std::nullopt;
    const std::optional<double> number = LeadingScaledNumber(text, basic == OperandFormat::Hex);
    if (!number)
        return std::nullopt;
    switch (basic) {
    // The word holds the bits of the float, and `decimals` plays no part.
    case OperandFormat::Float: return ToBits(float(*number));
    case OperandFormat::Hex: return SaturatedScaledBits(*number * std::pow(16.0, std::max(decimals, 0)), format);
    default:
        // Without decimals the fraction is dropped: "12.9" gives 12.
        if (decimals <= 0)
            return SaturatedScaledBits(std::trunc(*number), format);
        // The correction keeps a fraction that has no exact binary form from losing its last digit.
        const double correction = text.contains('-') ? -0.5 : 0.1;
        // "0.29" with 2 decimals comes to slightly less than 29 in binary; adding 0.1 lifts it
        // past 29, so that 29 is held and not 28.
        return SaturatedScaledBits(*number * std::pow(10.0, decimals) + correction, format);
    }
}

/*
 * Turns the 32-bit words of an axis into text and back, and compares and divides them, each time
 * reading the bits as the format's basic type says. Decimals only move the point: ScaledText
 * divides by a power of ten or sixteen, and ScaledWord multiplies by the same power.
 */
#include "TempDll/Kit/ScaledValue.h"

#include "Platform/NumberText.h"

#include <cmath>

namespace {

double Power(int base, int exponent)
{
    return std::pow(double(base), exponent);
}

QString Fixed(double number, const ScaledFormat& format)
{
    // The inner call builds the format for the outer one: a total of 5 with 2 decimals gives
    // "%3.2f". The width is a minimum, so longer numbers are not cut.
    return QString::asprintf(qPrintable(QString::asprintf("%%%d.%df", format.total - format.decimals, format.decimals)),
                             number);
}

/// The number that `text` begins with, or 0.
double Number(const QString& text)
{
    const double number = LeadingReal(text);
    return std::isfinite(number) ? number : 0;
}

} // namespace

QString ScaledText(uint32_t& word, const ScaledFormat& format)
{
    const bool scaled = format.decimals > 0;
    switch (BasicFormat(format.type)) {
    case OperandFormat::Dec:
        return scaled ? Fixed(float(double(FromBits<int32_t>(word)) / Power(10, format.decimals)), format)
                      : QString::number(FromBits<int32_t>(word));
    case OperandFormat::Hex:
        // 0x1234 with two decimals is divided by 256 and cut to 0x12. The caller's word changes
        // too.
        if (scaled)
            word = uint32_t(double(word) / Power(16, format.decimals));
        return QString::number(word, 16).toUpper();
    case OperandFormat::Float: return Fixed(FromBits<float>(word), format);
    case OperandFormat::Unsigned:
        return scaled ? Fixed(float(double(word) / Power(10, format.decimals)), format) : QString::number(word);
    default: return {};
    }
}

std::optional<uint32_t> ScaledWord(const QString& text, const ScaledFormat& format)
{
    const bool scaled = format.decimals > 0;
    switch (BasicFormat(format.type)) {
    case OperandFormat::Dec:
        // Signed values are cut towards zero, unsigned ones below are rounded: with two decimals
        // "1.239" becomes 123 here and 124 there.
        if (scaled)
            return ToBits(int32_t(std::trunc(Number(text) * Power(10, format.decimals))));
        return ParseOperand(text, format.type);
    case OperandFormat::Hex: {
        const uint32_t word = ParseOperand(text, format.type);
        return scaled ? uint32_t(double(word) * Power(16, format.decimals)) : word;
    }
    case OperandFormat::Float: return ToBits(float(Number(text)));
    case OperandFormat::Unsigned:
        if (scaled)
            return uint32_t(std::llround(Number(text) * Power(10, format.decimals)));
        return ParseOperand(text, format.type);
    default: return std::nullopt;
    }
}

bool IsOrdered(uint32_t lower, uint32_t upper, OperandFormat type)
{
    // The same bits can order differently: 0xFFFFFFFF is -1 as Dec and lies below 0, but is the
    // largest value as Unsigned. Types without an order pass.
    switch (BasicFormat(type)) {
    case OperandFormat::Dec: return FromBits<int32_t>(lower) <= FromBits<int32_t>(upper);
    case OperandFormat::Float: return FromBits<float>(lower) <= FromBits<float>(upper);
    case OperandFormat::Hex:
    case OperandFormat::Unsigned: return lower <= upper;
    default: return true;
    }
}

uint32_t SegmentStep(uint32_t lower, uint32_t upper, uint32_t segments, OperandFormat type)
{
    if (segments == 0)
        return 0;
    if (IsFloatFormat(type))
        return ToBits(float((FromBits<float>(upper) - FromBits<float>(lower)) / float(segments)));
    // Unsigned subtraction also suits signed limits, as it wraps: from -10 to 10 it gives 20, and
    // 4 segments of 5. A remainder is dropped, so 10 over 3 segments gives 3.
    return (upper - lower) / segments;
}

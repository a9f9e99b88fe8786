/*
 * Converts between a 32-bit operand word and its text, with the format deciding how the same bits
 * are read. Reading takes the longest number at the start of the text and ignores what follows.
 */
#include "Forms/OperandText.h"

#include "PlavEx/parts/OperandFormat.h"

#include <QRegularExpression>

#include <bit>
#include <cstdlib>

namespace {

std::optional<uint32_t> LeadingOperandInteger(const QString& text, int base)
{
    const QByteArray digits = text.toLatin1();
    char* end = nullptr;
    const long long value = std::strtoll(digits.constData(), &end, base);
    // Text without leading digits gives nothing. The range spans signed and unsigned words, so
    // "-1" becomes 0xFFFFFFFF, as does "4294967295". Larger numbers are refused, even those that
    // strtoll has to clamp.
    if (end == digits.constData() || value < INT32_MIN || value > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::optional<uint32_t> LeadingOperandFloat(const QString& text)
{
    // toFloat fails on trailing characters, so the number is cut out first: "1.5 m" is read as
    // 1.5, or 0x3FC00000.
    static const QRegularExpression number(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    bool read = false;
    const float value = number.match(text).captured().toFloat(&read);
    return read ? std::optional(std::bit_cast<uint32_t>(value)) : std::nullopt;
}

} // namespace

QString OperandToText(uint32_t word, int formatCode, OperandStyle style)
{
    switch (BasicFormat(OperandFormat(formatCode))) {
    case OperandFormat::Dec: return QString::number(static_cast<int32_t>(word));
    case OperandFormat::Hex: return QString::asprintf(style.upperCaseHex ? "%X" : "%x", word);
    case OperandFormat::Float: return QString::number(std::bit_cast<float>(word), 'f');
    case OperandFormat::Unsigned: return QString::number(word);
    default: return {};
    }
}

std::optional<uint32_t> OperandFromText(const QString& text, int formatCode, OperandStyle style)
{
    constexpr int kBaseByPrefix = 0;
    switch (BasicFormat(OperandFormat(formatCode))) {
    case OperandFormat::Dec:
    // In base 10, "0x1F" stops at the x and gives 0.
    case OperandFormat::Unsigned: return LeadingOperandInteger(text, style.prefixes ? kBaseByPrefix : 10);
    case OperandFormat::Hex: return LeadingOperandInteger(text, 16);
    case OperandFormat::Float: return LeadingOperandFloat(text);
    default: return std::nullopt;
    }
}

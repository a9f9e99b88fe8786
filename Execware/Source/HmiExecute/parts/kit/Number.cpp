/*
 * Converts between 32-bit patterns, linked values and double, which holds every 32-bit integer and
 * float exactly, and prints numbers. A read takes the link's value when there is one, else the
 * stored bits; a result goes through ToBits and NumberValue back into a value.
 */
#include "HmiExecute/parts/kit/Number.h"

#include "Platform/Numeric.h"

#include <algorithm>
#include <charconv>

namespace kestrum {

double FromBits(int32_t bits, NumberFormat format)
{
    switch (format) {
    case NumberFormat::Signed: return bits;
    case NumberFormat::Float: return std::bit_cast<float>(bits);
    case NumberFormat::Hex:
    // The bits of -1 become 4294967295 here.
    case NumberFormat::Unsigned: return static_cast<uint32_t>(bits);
    }
    return 0;
}

double FromValue(const CHmiDigital& value, NumberFormat format)
{
    if (format == NumberFormat::Float)
        return value.GetFloat();
    return FromBits(format == NumberFormat::Signed ? value.GetInt() : value.GetLong(), format);
}

int32_t ToBits(double number, NumberFormat format)
{
    if (format == NumberFormat::Float)
        return std::bit_cast<int32_t>(static_cast<float>(number));
    // A negative number in an unsigned format goes this way too, so that -1 gives 0xFFFFFFFF and
    // not 0.
    if (format == NumberFormat::Signed || number < 0)
        return SaturatingRound(number);
    // 3000000000 comes out as the int32_t -1294967296, which has the same bits.
    return static_cast<int32_t>(SaturatingRound<uint32_t>(number));
}

double ReadNumber(CRunContext& run, const LinkedInt& operand, NumberFormat format)
{
    CHmiDigital value;
    return operand.link.GetValue(run, value) ? FromValue(value, format) : FromBits(operand.stored, format);
}

double ReadNumberBits(CRunContext& run, const LinkedInt& operand, NumberFormat format)
{
    CHmiDigital value;
    if (!operand.link.GetValue(run, value))
        return FromBits(operand.stored, format);
    // The integer 1065353216 is taken as the bits 0x3F800000, so it reads as 1.0.
    if (format == NumberFormat::Float && value.GetType() != CHmiDigital::Type::Float)
        return FromBits(value.GetLong(), format);
    return FromValue(value, format);
}

CHmiDigital NumberValue(int32_t bits, NumberFormat format)
{
    CHmiDigital value;
    if (format == NumberFormat::Float)
        value.SetFloat(std::bit_cast<float>(bits));
    else
        value.SetLong(bits);
    return value;
}

static void PadNumber(std::string& text, int width, char padding)
{
    // With '0' and width 4, "-5" becomes "-005"; text that is already longer stays whole.
    if (std::ssize(text) < width)
        text.insert(padding == '0' && text.starts_with('-') ? 1 : 0, width - text.size(), padding);
}

void PrintInteger(std::string& text, int64_t number, int base, int width, char padding)
{
    char digits[24];
    char* end = std::to_chars(digits, std::end(digits), number, base).ptr;
    std::transform(digits, end, digits, [](char digit) { return digit >= 'a' ? digit - 'a' + 'A' : digit; });
    text.assign(digits, end - digits);
    PadNumber(text, width, padding);
}

void PrintFixed(std::string& text, double number, int decimals, int width, char padding)
{
    // The largest double has 309 digits before the point; a sign and the point make 311.
    constexpr int kLongestIntegerPart = 312;
    text.resize(kLongestIntegerPart + decimals);
    const auto printed =
        std::to_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed, decimals);
    text.resize(printed.ptr - text.data());
    // Infinity and NaN are padded with spaces, since zeros belong only before digits.
    PadNumber(text, width, std::isfinite(number) ? padding : ' ');
}

} // namespace kestrum

#pragma once

#include "HmiExecute/core/UnitLink.h"

#include <string>

namespace kestrum {

/// What the 32 bits of a number stand for. Records may hold other codes.
enum class NumberFormat : uint8_t { Signed, Hex, Float, Unsigned };

/// Below this, a divisor or the length of a range counts as 0.
constexpr double kTiny = 1e-6;

constexpr bool IsKnown(NumberFormat format)
{
    return format <= NumberFormat::Unsigned;
}

/// The double-word parts have the codes 5 to 8 for the same four formats.
constexpr NumberFormat FromDoubleWordFormat(NumberFormat format)
{
    constexpr int kFirst = 5;
    const int code = static_cast<int>(format);
    return code >= kFirst ? static_cast<NumberFormat>(code - kFirst) : format;
}

/// 0 for an unknown format.
double FromBits(int32_t bits, NumberFormat format);
double FromValue(const CHmiDigital& value, NumberFormat format);

/// The bits of a float, or of the number rounded half away from zero. What lies out of range becomes the nearest
/// number within it, except that the unsigned formats take a negative number as its two's complement.
int32_t ToBits(double number, NumberFormat format);

/// The linked number, else the stored one.
double ReadNumber(CRunContext& run, const LinkedInt& operand, NumberFormat format);

/// As ReadNumber, but in the float format a linked integer of any type holds the bits of a float.
double ReadNumberBits(CRunContext& run, const LinkedInt& operand, NumberFormat format);

/// 32 bits as a result or a parameter: a float in that format, else a signed integer.
CHmiDigital NumberValue(int32_t bits, NumberFormat format);

/// The result of a calculation.
inline void PutNumber(CHmiDigital& result, double number, NumberFormat format)
{
    result = NumberValue(ToBits(number, format), format);
}

// Printing, in place of the text that was there, and without regard to the user's locale. The text is padded on the
// left to `width`; zeros go behind the sign.
void PrintInteger(std::string& text, int64_t number, int base, int width, char padding);
void PrintFixed(std::string& text, double number, int decimals, int width, char padding);

} // namespace kestrum

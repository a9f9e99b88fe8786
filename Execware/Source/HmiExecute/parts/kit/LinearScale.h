#pragma once

#include "HmiExecute/parts/kit/Number.h"

namespace kestrum {

class CRecordReader;

/// Two bounds, each 32 bits in a format that the owner knows.
struct LinkedRange
{
    LinkedInt high;
    LinkedInt low;

    static LinkedRange Read(CRecordReader& in);
};

/// Two bounds as numbers.
struct NumberRange
{
    double high = 0;
    double low = 0;

    static NumberRange Of(CRunContext& run, const LinkedRange& range, NumberFormat format);
};

/// Where `x`, which isn't clamped, lies in `to` when it lies so in `from`; nothing when `from` is empty or reversed.
inline std::optional<double> MapLinearly(double x, NumberRange from, NumberRange to)
{
    if (from.high - from.low < kTiny)
        return {};
    return (to.low * (from.high - x) + to.high * (x - from.low)) / (from.high - from.low);
}

/// Converts between the number in a register and the one that the operator sees.
struct LinearScale
{
    NumberFormat valueType = NumberFormat::Signed; ///< Of the register's side.
    LinkedRange first;
    LinkedRange second;

    static LinearScale Read(CRecordReader& in);

    // Both map the first range onto the second, with `x` clamped to the first.
    std::optional<double> ToDisplay(CRunContext& run, double x, NumberFormat displayFormat) const;
    std::optional<double> FromDisplay(CRunContext& run, double x, NumberFormat displayFormat) const;
};

} // namespace kestrum

/*
 * Maps a number linearly from a scale's first range onto its second, with the bounds of both read
 * through their links on each call. The two directions differ only in which range is read in the
 * register's format.
 */
#include "HmiExecute/parts/kit/LinearScale.h"

#include "HmiExecute/core/RecordReader.h"

namespace kestrum {

LinkedRange LinkedRange::Read(CRecordReader& in)
{
    // Braces evaluate from left to right, so the record gives the high bound first.
    return {in.I32(), in.I32()};
}

NumberRange NumberRange::Of(CRunContext& run, const LinkedRange& range, NumberFormat format)
{
    return {ReadNumber(run, range.high, format), ReadNumber(run, range.low, format)};
}

static std::optional<double> MapClamped(CRunContext& run, const LinearScale& scale, double x, NumberFormat firstFormat,
                                        NumberFormat secondFormat)
{
    const NumberRange from = NumberRange::Of(run, scale.first, firstFormat);
    const NumberRange to = NumberRange::Of(run, scale.second, secondFormat);
    // With 0 to 100 mapped onto 0 to 10, 150 is clamped to 100 and gives 10.
    return MapLinearly(x > from.high ? from.high : x < from.low ? from.low : x, from, to);
}

LinearScale LinearScale::Read(CRecordReader& in)
{
    return {in.Code<NumberFormat>(), LinkedRange::Read(in), LinkedRange::Read(in)};
}

std::optional<double> LinearScale::ToDisplay(CRunContext& run, double x, NumberFormat displayFormat) const
{
    return MapClamped(run, *this, x, valueType, displayFormat);
}

std::optional<double> LinearScale::FromDisplay(CRunContext& run, double x, NumberFormat displayFormat) const
{
    return MapClamped(run, *this, x, displayFormat, valueType);
}

} // namespace kestrum

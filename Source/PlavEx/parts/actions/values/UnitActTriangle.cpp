/*
 * Computes trigonometric functions and their inverses for previews, and stores and downloads the
 * choice of function and unit. The forward action reads its operand in a chosen format and works
 * in double; the inverse one takes a float and stays in float until a result in degrees is needed.
 */
#include "PlavEx/parts/actions/values/UnitActTriangle.h"

#include "Platform/Numeric.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

#include <numbers>

namespace {

double TrigValue(TrigFunction function, double angle)
{
    switch (function) {
    case TrigFunction::Sine: return std::sin(angle);
    case TrigFunction::Cosine: return std::cos(angle);
    case TrigFunction::Tangent: return std::tan(angle);
    case TrigFunction::Cotangent: return 1 / std::tan(angle);
    }
    // Reached only by a number that names no function.
    return 0;
}

float InverseTrigValue(TrigFunction function, float value)
{
    constexpr float kRightAngle = 1.570796326F;
    switch (function) {
    case TrigFunction::Sine: return std::asin(value);
    case TrigFunction::Cosine: return std::acos(value);
    case TrigFunction::Tangent: return std::atan(value);
    // Keeps the result between 0 and pi without a jump at zero: 0 gives the right angle, and -1
    // gives about 2.356.
    case TrigFunction::Cotangent: return kRightAngle - std::atan(value);
    }
    return 0;
}

} // namespace

void CUnitActTriangle::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(format, function, unit);
}

void CUnitActTriangle::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Triangle);
    // The archive has the format first, the record has it last.
    out.U8(function, unit, format);
    out.I32(operand);
}

CVariantData CUnitActTriangle::Evaluate() const
{
    const std::optional<double> angle = PreviewNumber(operand, format);
    if (!angle)
        return CVariantData::NoValue();
    // The library functions expect radians: 90 degrees become about 1.5708, whose sine is 1.
    const double toRadians = unit == AngleUnit::Degrees ? std::numbers::pi / 180 : 1;
    return CVariantData::Float(float(TrigValue(function, *angle * toRadians)));
}

void CUnitActATriangle::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(function, unit);
}

void CUnitActATriangle::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::ATriangle);
    out.U8(function, unit);
    out.I32(operand);
}

CVariantData CUnitActATriangle::Evaluate() const
{
    // Reads the operand's bits as a float instead of converting an integer: 0x3F000000 is 0.5,
    // whose arcsine is about 0.5236, or 30 in degrees.
    const std::optional<float> value = operand.TryGetFloat();
    if (!value)
        return CVariantData::NoValue();
    const float angle = InverseTrigValue(function, *value);
    if (unit != AngleUnit::Degrees)
        return CVariantData::Float(angle);
    constexpr double kPanelPi = 3.1415926535;
    return CVariantData::Int(SaturatingCast(angle * 180.0 / kPanelPi));
}

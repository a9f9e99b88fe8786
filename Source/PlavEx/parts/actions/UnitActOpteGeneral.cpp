#include "PlavEx/parts/actions/UnitActOpteGeneral.h"

#include "Platform/Numeric.h"
#include "PlavEx/parts/RecordWriter.h"

OperandFormat CUnitActOpteGeneral::GetResultFormat() const
{
    using enum OperandFormat;
    for (const OperandFormat format : {Float, Dec, Hex, Unsigned, OldFloat, OldDec, OldHex}) {
        if (leftFormat == format || rightFormat == format)
            return format;
    }
    return OldUnsigned;
}

void CUnitActOpteGeneral::SetUpperLimit(bool enabled, uint32_t value, const CUnitActVar* variable)
{
    SetLimit(upperLimit, enabled, value, variable);
}

void CUnitActOpteGeneral::SetLowerLimit(bool enabled, uint32_t value, const CUnitActVar* variable)
{
    SetLimit(lowerLimit, enabled, value, variable);
}

void CUnitActOpteGeneral::SetLimit(Limit& limit, bool enabled, uint32_t value, const CUnitActVar* variable)
{
    limit.enabled = enabled;
    limit.bound.value = enabled ? value : 0;
    SetVariable(limit.bound.link, enabled ? variable : nullptr);
}

void CUnitActOpteGeneral::Serialize(CPartArchive& ar)
{
    CUnitActOpte::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(leftFormat, rightFormat);
    if (ar.Since(104))
        ar.U32(lowerLimit.enabled, lowerLimit.bound, upperLimit.enabled, upperLimit.bound);
}

void CUnitActOpteGeneral::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Arithmetic);
    out.U8(operation, leftFormat);
    out.I32(operand);
    out.U8(rightFormat);
    out.I32(rightOperand);
    for (const Limit* limit : {&upperLimit, &lowerLimit}) {
        out.U8(limit->enabled);
        if (limit->enabled)
            out.U32(limit->bound);
    }
}

double CUnitActOpteGeneral::Calculate(double left, double right) const
{
    switch (operation) {
    case ArithmeticOperator::Plus: return left + right;
    case ArithmeticOperator::Minus: return left - right;
    case ArithmeticOperator::Multiply: return left * right;
    case ArithmeticOperator::Divide: return right == 0 ? 0 : left / right;
    }
    return 0;
}

CVariantData CUnitActOpteGeneral::Evaluate() const
{
    constexpr double kUnlimited = std::numeric_limits<double>::infinity();
    const OperandFormat format = GetResultFormat();
    const std::optional<double> left = PreviewNumber(operand, leftFormat);
    const std::optional<double> right = PreviewNumber(rightOperand, rightFormat);
    const std::optional<double> upper = upperLimit.enabled ? PreviewNumber(upperLimit.bound, format) : kUnlimited;
    const std::optional<double> lower = lowerLimit.enabled ? PreviewNumber(lowerLimit.bound, format) : -kUnlimited;
    if (!left || !right || !upper || !lower)
        return CVariantData::NoValue();

    const double result = std::max(std::min(Calculate(*left, *right), *upper), *lower);
    if (IsFloatFormat(format))
        return CVariantData::Float(float(result));
    const ValueType type = BasicFormat(format) == OperandFormat::Unsigned ? ValueType::U32 : ValueType::Int;
    return {type, uint32_t(SaturatingCast<int64_t>(result))};
}

QString CUnitActOpteGeneral::GetClassName() const
{
    return QStringList{" + ", " - ", " * ", " / "}.value(int(operation));
}

void CUnitActOpteGeneral::DescribeProperties(CPropertyTable& table)
{
    DescribeOperands(table, ValueTypeOf(leftFormat), ValueTypeOf(rightFormat));
    table.Add(tr("Upper limit"), PROPERTYTYPE::Int, upperLimit.bound).Delivers(ValueTypeOf(GetResultFormat()));
    table.Add(tr("Lower limit"), PROPERTYTYPE::Int, lowerLimit.bound).Delivers(ValueTypeOf(GetResultFormat()));
}

#include "PlavEx/parts/actions/UnitActExponent.h"

#include "Platform/Numeric.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActExponent::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(leftFormat);
    ar.I32(rightOperand.value);
    ar.U8(rightFormat);
    ar.Link(rightOperand.link);
}

void CUnitActExponent::WriteRecord(CRecordWriter& out, PanelCode code) const
{
    out.Begin(code);
    out.U8(leftFormat);
    out.I32(operand);
    out.U8(rightFormat);
    out.I32(rightOperand);
}

CVariantData CUnitActExponent::Evaluate() const
{
    const std::optional<double> left = PreviewNumber(operand, leftFormat);
    const std::optional<double> right = PreviewNumber(rightOperand, rightFormat);
    return left && right ? Calculate(float(*left), float(*right)) : CVariantData::NoValue();
}

void CUnitActExponent::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("X Data"), PROPERTYTYPE::Int, operand).Delivers(ValueTypeOf(leftFormat));
    table.Add(tr("Y Data"), PROPERTYTYPE::Int, rightOperand).Delivers(ValueTypeOf(rightFormat));
}

CVariantData CUnitActExponentPow::Calculate(float base, float exponent) const
{
    return CVariantData::Int(SaturatingCast(std::pow(base, exponent)));
}

CVariantData CUnitActExponentSqrt::Calculate(float base, float exponent) const
{
    return CVariantData::Float(exponent == 0 ? 0 : std::pow(base, 1 / exponent));
}

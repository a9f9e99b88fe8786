#include "PlavEx/parts/actions/UnitActOpteCompare.h"

#include "PlavEx/parts/RecordWriter.h"

void CUnitActOpteCompare::Serialize(CPartArchive& ar)
{
    CUnitActOpte::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(format);
}

void CUnitActOpteCompare::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Compare);
    out.U8(operation, format);
    out.U32(operand, rightOperand);
}

CVariantData CUnitActOpteCompare::Evaluate() const
{
    const std::optional<double> left = PreviewNumber(operand, format);
    const std::optional<double> right = PreviewNumber(rightOperand, format);
    if (!left || !right)
        return CVariantData::NoValue();

    // Floats this close count as equal. Integers never are, unless they are equal.
    constexpr double kTolerance = 1e-6;
    const double difference = *left - *right;
    switch (operation) {
    case CompareOperator::Greater: return CVariantData::Bit(difference > 0);
    case CompareOperator::Equal: return CVariantData::Bit(std::abs(difference) < kTolerance);
    case CompareOperator::Less: return CVariantData::Bit(difference < 0);
    case CompareOperator::GreaterOrEqual: return CVariantData::Bit(-difference < kTolerance);
    case CompareOperator::LessOrEqual: return CVariantData::Bit(difference < kTolerance);
    case CompareOperator::NotEqual: return CVariantData::Bit(std::abs(difference) > kTolerance);
    }
    return CVariantData::Bit(false);
}

QString CUnitActOpteCompare::GetClassName() const
{
    return QStringList{" > ", " == ", " < ", " >= ", " <= ", " != "}.value(int(operation));
}

void CUnitActOpteCompare::DescribeProperties(CPropertyTable& table)
{
    DescribeOperands(table, ValueTypeOf(format), ValueTypeOf(format));
}

#include "PlavEx/parts/actions/UnitActOpteLogic.h"

#include "PlavEx/parts/RecordWriter.h"

bool CUnitActOpteLogic::IsDynamic() const
{
    return HasGeometryLinks() || operand.IsRelated() || (operation != LogicOperator::Not && rightOperand.IsRelated());
}

void CUnitActOpteLogic::WriteDownload(CRecordWriter& out) const
{
    if (operation == LogicOperator::Not) {
        out.Begin(PanelCode::Not);
        out.U8(operand);
    } else {
        out.Begin(operation == LogicOperator::Or ? PanelCode::Or : PanelCode::And);
        out.U8(operand, rightOperand);
    }
}

CVariantData CUnitActOpteLogic::Evaluate() const
{
    const std::optional<int32_t> left = operand.TryGet();
    const std::optional<int32_t> right = rightOperand.TryGet();
    if (!left || !right)
        return CVariantData::NoValue();
    switch (operation) {
    case LogicOperator::And: return CVariantData::Bit(*left && *right);
    case LogicOperator::Or: return CVariantData::Bit(*left || *right);
    case LogicOperator::Not: return CVariantData::Bit(!*left);
    }
    return CVariantData::Bit(false);
}

QString CUnitActOpteLogic::GetClassName() const
{
    return QStringList{" And ", " OR ", " Not "}.value(int(operation));
}

void CUnitActOpteLogic::DescribeProperties(CPropertyTable& table)
{
    DescribeOperands(table, ValueType::Int, ValueType::Int);
}

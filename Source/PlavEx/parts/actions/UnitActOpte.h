#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/UnitAct.h"

/// The base of the actions that join two operands by an operator. The left one is the action's operand.
template <class Operator>
class CUnitActOpte : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActOpte)

public:
    Operator operation{};
    Linked<int32_t> rightOperand;

    void Serialize(CPartArchive& ar) override
    {
        CUnitAct::Serialize(ar);
        ar.OldClassVersion();
        ar.U8(operation);
        ar.I32(rightOperand);
    }

protected:
    using CUnitAct::CUnitAct;

    void DescribeOperands(CPropertyTable& table, ValueType left, ValueType right)
    {
        table.Add(tr("Left operand"), PROPERTYTYPE::Int, operand).Delivers(left);
        table.Add(tr("Right operand"), PROPERTYTYPE::Int, rightOperand).Delivers(right);
    }
};

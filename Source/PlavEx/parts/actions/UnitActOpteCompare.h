#pragma once

#include "PlavEx/parts/actions/UnitActOpte.h"

enum class CompareOperator : int32_t { Greater, Equal, Less, GreaterOrEqual, LessOrEqual, NotEqual };

/// Compares two operands of one format, and yields a bit.
class CUnitActOpteCompare : public CUnitActOpte<CompareOperator>
{
public:
    explicit CUnitActOpteCompare(CUnitOwner& owner) : CUnitActOpte(owner, InsertCommand::ActOpteCompare) {}

    OperandFormat format = OperandFormat::Dec;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override;
    void DescribeProperties(CPropertyTable& table) override;
};

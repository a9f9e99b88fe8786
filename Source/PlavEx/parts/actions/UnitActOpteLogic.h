#pragma once

#include "PlavEx/parts/actions/UnitActOpte.h"

enum class LogicOperator : int32_t { And, Or, Not };

/// Joins two bits, or negates the left one.
class CUnitActOpteLogic : public CUnitActOpte<LogicOperator>
{
public:
    explicit CUnitActOpteLogic(CUnitOwner& owner) : CUnitActOpte(owner, InsertCommand::ActOpteLogic) {}

    bool IsDynamic() const override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override;
    void DescribeProperties(CPropertyTable& table) override;
};

#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Runs the built-in function of the panel whose number is its operand.
class CUnitActSpecial : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActSpecial)

public:
    explicit CUnitActSpecial(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActSpecial) {}

    bool IsDynamic() const override { return true; }
    CVariantData Evaluate() const override { return CVariantData::NoValue(); }
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Special function"); }
    /// The record has no room for a link.
    void DescribeProperties(CPropertyTable&) override {}
};

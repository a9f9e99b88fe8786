#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Runs its children once for each step from its operand to the end value.
class CUnitActFor : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActFor)

public:
    explicit CUnitActFor(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActFor) {}

    Linked<int32_t> endValue;
    int32_t step = 1;
    /// For other parts to follow; it isn't stored.
    Linked<int32_t> currentValue;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Cycle components"); }
    void DescribeProperties(CPropertyTable& table) override;
};

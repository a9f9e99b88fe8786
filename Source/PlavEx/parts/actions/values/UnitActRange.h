/*
 * Describes a check of one number against an upper and a lower limit, each with its own switch,
 * all three read in one format.
 */
#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/UnitAct.h"

/// Tells whether its operand lies between two limits.
class CUnitActRange : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActRange)

public:
    explicit CUnitActRange(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActRange) {}

    OperandFormat format = OperandFormat::Dec;
    bool upperEnabled = true;
    bool lowerEnabled = true;
    // With the lower limit at 0, a new action accepts 0 to 100, both included.
    Linked<int32_t> upperLimit{100};
    Linked<int32_t> lowerLimit;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override { return tr("Range check"); }
    void DescribeProperties(CPropertyTable& table) override;
};

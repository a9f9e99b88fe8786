#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Types the character whose code is its operand.
class CUnitActInput : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActInput)

public:
    explicit CUnitActInput(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActInput) {}

    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("User Input"); }
    void DescribeProperties(CPropertyTable& table) override;
};

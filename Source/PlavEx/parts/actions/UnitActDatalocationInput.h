#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Sends the control command in its operand to a locate-input part.
class CUnitActDatalocationInput : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActDatalocationInput)

public:
    explicit CUnitActDatalocationInput(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActDatalocationInput) {}

    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Location command"); }
    void DescribeProperties(CPropertyTable& table) override;
};

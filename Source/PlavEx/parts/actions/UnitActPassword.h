#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Lets the actions of a key go on only if the level in its operand, or a higher one, is open. Level 0 always is.
class CUnitActPassword : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActPassword)

public:
    explicit CUnitActPassword(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActPassword) {}

    CVariantData Evaluate() const override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Password"); }
    /// The record has no room for a link, and a level that is linked in vain would leave the gate open.
    void DescribeProperties(CPropertyTable&) override {}
};

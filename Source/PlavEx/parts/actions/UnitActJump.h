#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Shows the screen whose number is its operand.
class CUnitActJump : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActJump)

public:
    explicit CUnitActJump(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActJump) {}

    void CollectActionTargets(ActionTargets& targets) const override;
    bool UsesTarget(const std::set<int>& screens) const override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Screen Jump"); }
    void DescribeProperties(CPropertyTable& table) override;
};

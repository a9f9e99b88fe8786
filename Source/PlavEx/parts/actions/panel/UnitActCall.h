#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Shows the window whose number is its operand, where the action stands, for as long as a signal says so.
class CUnitActCall : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActCall)

public:
    explicit CUnitActCall(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActCall) {}

    /// The panel gets the opposite of this value.
    Linked<int32_t> popUp;

    void Serialize(CPartArchive& ar) override;
    void CollectActionTargets(ActionTargets& targets) const override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Call window"); }
    void DescribeProperties(CPropertyTable& table) override;
};

#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Wakes the back light, unless its operand says to do nothing.
class CUnitActLcd : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActLcd)

public:
    explicit CUnitActLcd(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActLcd) {}

    static constexpr int kWakeUp = 0;
    static constexpr int kNoAction = 1;

    bool IsDynamic() const override { return true; }
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Background light"); }
    void DescribeProperties(CPropertyTable& table) override;
};

#pragma once

#include "PlavEx/parts/UnitAct.h"

enum class BeepMode : uint8_t { Once, Continuous };

/// Sounds the beeper on an edge of the signal that its operand follows: 0 when it opens, 1 when it closes.
class CUnitActBeep : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActBeep)

public:
    explicit CUnitActBeep(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActBeep) {}

    BeepMode mode = BeepMode::Once;

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return true; }
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Beep"); }
    void DescribeProperties(CPropertyTable& table) override;
};

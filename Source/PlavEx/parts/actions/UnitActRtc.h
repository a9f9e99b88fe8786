#pragma once

#include "PlavEx/parts/UnitAct.h"

enum class ClockItem : uint8_t { Year, Month, Date, Hour, Minute, Second, Week };

/// Sets one item of the panel's clock to its operand.
class CUnitActRtc : public CUnitAct
{
public:
    explicit CUnitActRtc(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActRtc) {}

    ClockItem item = ClockItem::Year;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return " RTC "; }
};

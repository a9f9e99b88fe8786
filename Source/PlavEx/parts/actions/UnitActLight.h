#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Sets the panel's LEDs.
class CUnitActLight : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActLight)

public:
    explicit CUnitActLight(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActLight) {}

    /// Their count is what is stored as the operand.
    std::vector<uint8_t> leds;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return "LED Light"; }
    void DescribeProperties(CPropertyTable& table) override;
};

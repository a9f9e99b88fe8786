#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Counts the edges of a signal up to the set value, its operand.
class CUnitActCounter : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActCounter)

public:
    explicit CUnitActCounter(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActCounter) {}

    /// The link is the signal; the value is the edge that counts: 1 when it opens, 0 when it closes.
    Linked<int32_t> countEdge;
    Linked<int32_t> resetEdge;
    Linked<uint16_t> currentValue;
    Linked<uint8_t> status;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override { return "COUNT"; }
    void DescribeProperties(CPropertyTable& table) override;
};

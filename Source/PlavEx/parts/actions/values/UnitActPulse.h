#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Gives a pulse every so many rises of a signal, its operand, while it is permitted.
class CUnitActPulse : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActPulse)

public:
    explicit CUnitActPulse(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActPulse) {}

    Linked<int32_t> permit;
    Linked<int32_t> source;
    /// The first pulse comes as soon as it is permitted.
    bool runImmediately = true;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override { return "Pulse"; }
    void DescribeProperties(CPropertyTable& table) override;
};

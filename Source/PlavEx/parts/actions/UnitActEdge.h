#pragma once

#include "PlavEx/parts/UnitAct.h"

enum class EdgeKind : uint8_t { Ascend, Descend };

/// Yields 1 at the moment that its operand rises, or falls.
class CUnitActEdge : public CUnitAct
{
public:
    explicit CUnitActEdge(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActEdge) {}

    EdgeKind edge = EdgeKind::Ascend;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override { return "Edge"; }
};

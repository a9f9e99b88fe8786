#include "PlavEx/parts/actions/UnitActEdge.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActEdge::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(edge);
}

void CUnitActEdge::WriteDownload(CRecordWriter& out) const
{
    out.Begin(edge == EdgeKind::Ascend ? PanelCode::RisingEdge : PanelCode::FallingEdge);
    out.U8(operand);
}

CVariantData CUnitActEdge::Evaluate() const
{
    // Only a constant has no edges; one that is folded away would never fire.
    return operand.link.IsContain() || !operand.TryGet() ? CVariantData::NoValue() : CVariantData::Bit(false);
}

#include "PlavEx/parts/actions/UnitActNot.h"

#include "PlavEx/parts/RecordWriter.h"

CVariantData CUnitActNot::Evaluate() const
{
    // The record holds the constant negated and the panel negates it again, so a constant comes out as it went in.
    const std::optional<int32_t> value = operand.TryGet();
    return value ? CVariantData::Bit(*value != 0) : CVariantData::NoValue();
}

void CUnitActNot::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Not);
    out.U8(operand.value == 0);
    out.Link(operand.link);
}

#include "PlavEx/parts/actions/UnitActPassword.h"

#include "PlavEx/parts/RecordWriter.h"

CVariantData CUnitActPassword::Evaluate() const
{
    return operand.value == 0 && !operand.IsRelated() ? CVariantData::Bit(true) : CVariantData::NoValue();
}

void CUnitActPassword::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Password);
    out.U8(operand.value);
}

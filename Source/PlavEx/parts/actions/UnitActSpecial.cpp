#include "PlavEx/parts/actions/UnitActSpecial.h"

#include "PlavEx/parts/RecordWriter.h"

void CUnitActSpecial::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Special);
    out.U8(operand.value);
}

#include "PlavEx/parts/actions/UnitActRtc.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActRtc::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(item);
}

void CUnitActRtc::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Rtc);
    out.U8(item, operand);
}

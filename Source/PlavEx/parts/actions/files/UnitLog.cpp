#include "PlavEx/parts/actions/files/UnitLog.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitLog::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.TextOnce8BitOf<uint16_t>(text.value);
    ar.Link(text.link);
}

void CUnitLog::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Log);
    out.Text16(text.value);
    out.Link(text.link);
}

void CUnitLog::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Input Context"), PROPERTYTYPE::Int, operand);
}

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
    // "Input Context" is the only link that the editor offers, so a log whose text comes from elsewhere has it there.
    out.Link(text.link.IsPropertyRelated() ? text.link : operand.link);
}

void CUnitLog::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Input Context"), PROPERTYTYPE::Int, operand);
}

/*
 * Stores the mode of a beep and sends it together with the operand, which the property table
 * offers as the trigger source.
 */
#include "PlavEx/parts/actions/panel/UnitActBeep.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActBeep::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(mode);
}

void CUnitActBeep::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Beep);
    out.U8(mode, operand);
}

void CUnitActBeep::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Trigger Source"), PROPERTYTYPE::Int, operand);
}

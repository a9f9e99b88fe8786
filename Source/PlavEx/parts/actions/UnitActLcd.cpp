#include "PlavEx/parts/actions/UnitActLcd.h"

#include "PlavEx/parts/RecordWriter.h"

void CUnitActLcd::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Lcd);
    out.U8(operand);
}

void CUnitActLcd::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Trigger Source"), PROPERTYTYPE::Int, operand);
}

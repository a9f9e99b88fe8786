#include "PlavEx/parts/actions/UnitActOpenpassword.h"

#include "PlavEx/parts/RecordWriter.h"

void CUnitActOpenpassword::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::OpenPassword);
    out.I32(operand);
}

void CUnitActOpenpassword::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Password"), PROPERTYTYPE::Int, operand);
}

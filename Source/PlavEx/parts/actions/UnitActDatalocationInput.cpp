#include "PlavEx/parts/actions/UnitActDatalocationInput.h"

#include "PlavEx/parts/RecordWriter.h"

void CUnitActDatalocationInput::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::DataLocationInput);
    out.I32(operand);
}

void CUnitActDatalocationInput::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Control Command ID"), PROPERTYTYPE::Asc, operand);
}

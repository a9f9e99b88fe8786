#include "PlavEx/parts/actions/UnitActInput.h"

#include "PlavEx/parts/RecordWriter.h"

void CUnitActInput::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Input);
    out.U8(operand);
}

void CUnitActInput::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("ASC Code"), PROPERTYTYPE::Asc, operand);
}

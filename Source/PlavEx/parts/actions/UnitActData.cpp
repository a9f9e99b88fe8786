#include "PlavEx/parts/actions/UnitActData.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActData::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(format);
}

void CUnitActData::DescribeProperties(CPropertyTable& table)
{
    CUnitAct::DescribeProperties(table);
    table[0].Delivers(ValueType::NoValue);
}

void CUnitActDataValue::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::DataValue);
    out.I32(operand);
}

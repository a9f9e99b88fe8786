/*
 * Stores and sends a character input whose one setting of its own is the buffer size; the record
 * puts the geometry before it.
 */
#include "PlavEx/parts/actions/input/UnitActInputchar.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActInputchar::Serialize(CPartArchive& ar)
{
    // The stored layout continues from CUnit and not from CUnitAct, so another base call here
    // could shift the fields after it.
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(bufferSize);
}

void CUnitActInputchar::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::InputChar);
    out.Geometry();
    out.U8(bufferSize);
}

void CUnitActInputchar::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("left Upper X"), tr("left Upper Y"), tr("Height"), tr("Width")});
    table.Add(tr("Buffer Size"), PROPERTYTYPE::Int, bufferSize);
    // These four can be linked to by other parts, but the record leaves them out.
    table.Add(tr("Input Context"), PROPERTYTYPE::Int, context).Delivers(ValueType::NoValue);
    table.Add(tr("Input status"), PROPERTYTYPE::Bool, status).Delivers(ValueType::NoValue);
    table.Add(tr("Input result"), PROPERTYTYPE::Bool, result).Delivers(ValueType::NoValue);
    table.Add(tr("Bit Length"), PROPERTYTYPE::Int, bitLength).Delivers(ValueType::NoValue);
}

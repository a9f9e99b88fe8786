/*
 * Stores a loop's start, end and step and writes them as one record.
 */
#include "PlavEx/parts/actions/values/UnitActFor.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActFor::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.I32(endValue.value, step);
    // The step is a plain number, so the end value's link is the only one stored here.
    ar.Link(endValue.link);
}

void CUnitActFor::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::For);
    // The current value has no place in the record or the archive.
    out.I32(operand, endValue, step);
}

void CUnitActFor::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Start value"), PROPERTYTYPE::Int, operand);
    table.Add(tr("End Value"), PROPERTYTYPE::Int, endValue);
    table.Add(tr("Current value"), PROPERTYTYPE::Int, currentValue).Delivers(ValueType::NoValue);
}

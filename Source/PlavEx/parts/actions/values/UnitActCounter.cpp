/*
 * Stores a counter and writes its record, and works out a preview only where the outcome is
 * certain without running. The count and reset signals and the set value are inputs; the current
 * value and the status are offered to other parts as results.
 */
#include "PlavEx/parts/actions/values/UnitActCounter.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActCounter::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(countEdge.value, resetEdge.value);
    ar.U16(currentValue.value);
    ar.U8(status.value);
    // All links follow all values, in the same order as the values.
    for (EXPROPERTY* link : {&countEdge.link, &resetEdge.link, &currentValue.link, &status.link})
        ar.Link(*link);
}

void CUnitActCounter::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Counter);
    out.U8(countEdge, resetEdge);
    // The current value and the status go out as bare numbers, unlike the inputs beside them.
    out.U16(operand, currentValue.value);
    out.U8(status.value);
}

// For the count signal any known value will do, even 0; the reset signal must be known and
// non-zero. Otherwise the preview stays open.
CVariantData CUnitActCounter::Evaluate() const
{
    // A signal that never changes is never counted, and a counter that is always reset never gets anywhere.
    const bool stands = countEdge.TryGet() || resetEdge.TryGet().value_or(0) != 0;
    return stands ? CVariantData::Bit(false) : CVariantData::NoValue();
}

void CUnitActCounter::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Count signal"), PROPERTYTYPE::Bool, countEdge);
    table.Add(tr("Reset signal"), PROPERTYTYPE::Bool, resetEdge);
    table.Add(tr("Set value"), PROPERTYTYPE::Int, operand);
    table.Add(tr("Current value"), PROPERTYTYPE::Int, currentValue).Delivers(ValueType::NoValue);
    table.Add(tr("Status"), PROPERTYTYPE::Bool, status).Delivers(ValueType::NoValue);
}

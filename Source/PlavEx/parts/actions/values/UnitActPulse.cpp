/*
 * Stores a pulse generator and writes its record. The preview is false where no pulse can come,
 * and otherwise open, since pulses depend on how the signals change over time.
 */
#include "PlavEx/parts/actions/values/UnitActPulse.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActPulse::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    const int version = ar.OldClassVersion();
    ar.U8(permit.value, source.value);
    ar.Link(permit.link);
    ar.Link(source.link);
    // Older data leaves `runImmediately` as it was, which is true in a new action.
    if (version >= 2)
        ar.U8(runImmediately);
}

void CUnitActPulse::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Pulse);
    out.U8(permit, source);
    out.U16(operand);
    out.U8(runImmediately);
}

// An unknown signal gives an empty optional, which never equals 0, so it can't count as proof that
// nothing fires.
CVariantData CUnitActPulse::Evaluate() const
{
    // One that runs immediately fires when its permit comes on, even from a source that never rises.
    const bool neverFires = permit.TryGet() == 0 || (source.TryGet() == 0 && !runImmediately);
    return neverFires ? CVariantData::Bit(false) : CVariantData::NoValue();
}

void CUnitActPulse::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Permit signal"), PROPERTYTYPE::Bool, permit);
    table.Add(tr("Source signal"), PROPERTYTYPE::Bool, source);
    table.Add(tr("Cycles"), PROPERTYTYPE::Int, operand);
}

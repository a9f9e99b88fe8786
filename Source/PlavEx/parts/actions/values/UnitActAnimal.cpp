/*
 * Stores and downloads the animations that step a value through a range or a list. The base class
 * handles the signals and offers the steps as two helpers, which each derived class calls itself,
 * because its own fields stand between the signals and the steps.
 */
#include "PlavEx/parts/actions/values/UnitActAnimal.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActAnimal::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(repeat, permit);
}

void CUnitActAnimal::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Permit signal"), PROPERTYTYPE::Bool, permit);
    table.Add(tr("Reset signal"), PROPERTYTYPE::Bool, operand).Types(ValueType::Int);
}

// Only the form in use is stored, so the mode must come first: on loading it decides what is read
// next.
void CUnitActAnimal::SerializeSteps(CPartArchive& ar)
{
    ar.U8(mode);
    if (mode == AnimalSteps::Range)
        ar.I32(start, end);
    else
        ar.Items(list, sizeof(int32_t), [&](int32_t& value) { ar.I32(value); });
}

void CUnitActAnimal::WriteSteps(CRecordWriter& out) const
{
    out.U8(mode);
    if (mode == AnimalSteps::Range) {
        // Steps are 16 bits wide in the record, though the archive keeps 32.
        out.U16(start, end);
        return;
    }
    out.Count8(std::ssize(list));
    for (const int32_t value : list)
        out.U16(value);
}

void CUnitActAnimalRotate::Serialize(CPartArchive& ar)
{
    CUnitActAnimal::Serialize(ar);
    const int version = ar.OldClassVersion();
    ar.I32(period);
    // Version 0 has no direction, and `forward` then keeps the value it had.
    if (version > 0)
        ar.U8(forward);
    SerializeSteps(ar);
}

void CUnitActAnimalRotate::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::AnimalRotate);
    out.U8(permit, operand, repeat);
    // The direction byte is left out when nothing repeats, so the record's length depends on the
    // `repeat` byte just before it.
    if (repeat)
        out.U8(forward);
    out.I32(period);
    WriteSteps(out);
}

void CUnitActAnimalRotateEx::Serialize(CPartArchive& ar)
{
    CUnitActAnimal::Serialize(ar);
    ar.OldClassVersion();
    ar.I32(period.value);
    ar.U8(trip);
    SerializeSteps(ar);
    // The link follows the steps instead of its value, as files before 108 end without it.
    if (ar.Since(108))
        ar.Link(period.link);
}

void CUnitActAnimalRotateEx::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::AnimalRotateEx);
    out.U8(permit, operand, repeat, trip);
    out.I32(period);
    WriteSteps(out);
}

void CUnitActAnimalRotateEx::DescribeProperties(CPropertyTable& table)
{
    CUnitActAnimal::DescribeProperties(table);
    table.Add(tr("Cycles"), PROPERTYTYPE::Int, period);
}

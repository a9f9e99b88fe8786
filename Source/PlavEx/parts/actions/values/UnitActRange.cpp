/*
 * Tells whether a number lies within limits that can be switched off one by one. The same format
 * interprets the operand and both limits, in the preview as in the property table.
 */
#include "PlavEx/parts/actions/values/UnitActRange.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActRange::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    const int version = ar.OldClassVersion();
    // Used for the upper limit first and then the lower, an order the stored data depends on. Up
    // to version 1 a limit has no link.
    const auto serializeLimit = [&](bool& enabled, Linked<int32_t>& limit) {
        ar.U8(enabled);
        ar.I32(limit.value);
        if (version > 1)
            ar.Link(limit.link);
    };
    ar.U8(format);
    serializeLimit(upperEnabled, upperLimit);
    serializeLimit(lowerEnabled, lowerLimit);
}

void CUnitActRange::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Range);
    out.U8(format);
    out.I32(operand);
    out.U8(upperEnabled);
    // Written even if the limit is off, so the record's layout stays the same.
    out.I32(upperLimit);
    out.U8(lowerEnabled);
    out.I32(lowerLimit);
}

CVariantData CUnitActRange::Evaluate() const
{
    // Without limits the answer is certain, even if the operand is unknown.
    if (!lowerEnabled && !upperEnabled)
        return CVariantData::Bit(true);
    const std::optional<double> value = PreviewNumber(operand, format);
    // A disabled limit takes on the value itself, so its comparison below can't fail.
    const std::optional<double> lower = lowerEnabled ? PreviewNumber(lowerLimit, format) : value;
    const std::optional<double> upper = upperEnabled ? PreviewNumber(upperLimit, format) : value;
    if (!value || !lower || !upper)
        return CVariantData::NoValue();
    // Both limits belong to the range: 100 passes an upper limit of 100.
    return CVariantData::Bit(!(*value < *lower || *value > *upper));
}

void CUnitActRange::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("value"), PROPERTYTYPE::Int, operand).Delivers(ValueTypeOf(format));
    table.Add(tr("Upper limit"), PROPERTYTYPE::Int, upperLimit).Delivers(ValueTypeOf(format));
    table.Add(tr("Lower limit"), PROPERTYTYPE::Int, lowerLimit).Delivers(ValueTypeOf(format));
}

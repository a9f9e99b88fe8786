/*
 * Stores and sends the two axes of a chart, and works out what one segment spans. A single
 * template moves an axis through the same calls for the archive and the record, the horizontal
 * axis first, so a change to it alters both layouts at once. PanelSegmentValue stands apart: it
 * depends on its arguments alone and changes no field.
 */
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

#include "Platform/Numeric.h"

#include <cmath>

namespace {

/// An axis has one layout in the file and in the panel record.
void TransferBenchmarkAxis(auto& stream, auto& axis)
{
    stream.U8(axis.dataType);
    stream.U32(axis.maximum, axis.minimum);
    stream.U8(axis.segments);
    stream.U32(axis.segmentValue);
}

} // namespace

void CUnitActBenchmark::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    TransferBenchmarkAxis(ar, horizontal);
    TransferBenchmarkAxis(ar, vertical);
    ar.I32(functionId, zoomValue, zoomInterval);
}

void CUnitActBenchmark::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Benchmark);
    TransferBenchmarkAxis(out, horizontal);
    TransferBenchmarkAxis(out, vertical);
    // The function number narrows to 16 bits here, while the archive uses 32.
    out.U16(functionId);
    out.I32(zoomValue, zoomInterval);
}

void CUnitActBenchmark::DescribeProperties(CPropertyTable& table)
{
    const auto add = [&](const QString& name, auto& field) {
        table.Add(name, PROPERTYTYPE::Int, field).Delivers(ValueType::NoValue);
    };
    add(tr("Hor Max Value"), horizontal.maximum);
    add(tr("Hor Min Value"), horizontal.minimum);
    add(tr("Hor Value"), horizontal.segmentValue);
    add(tr("Ver Max Value"), vertical.maximum);
    add(tr("Ver Min Value"), vertical.minimum);
    add(tr("Ver Value"), vertical.segmentValue);
    add(tr("Control information"), functionId);
    add(tr("Zoom current value"), zoomValue);
    add(tr("Zoom interval"), zoomInterval);
}

uint32_t CUnitActBenchmark::PanelSegmentValue(OperandFormat format, uint32_t maximum, uint32_t minimum, int segments,
                                              bool vertical)
{
    // This also keeps the division below from meeting a zero.
    if (segments <= 0)
        return 0;
    const OperandFormat basic = BasicFormat(format);
    // The panel reads hexadecimal limits as unsigned numbers.
    const auto limit = [basic](uint32_t bits) -> float {
        switch (basic) {
        case OperandFormat::Float: return FromBits<float>(bits);
        case OperandFormat::Dec: return float(FromBits<int32_t>(bits));
        default: return float(bits);
        }
    };
    // The step stays in float to match the panel: whole numbers above 16777216 may already be
    // rounded before the subtraction, and a double would keep digits that the panel loses.
    const float step = (limit(maximum) - limit(minimum)) / float(segments);
    if (basic == OperandFormat::Float)
        return ToBits(step);
    // With limits 200 and 0 in 3 segments the step is about 66.67: Unsigned, and Hex on the
    // horizontal axis, cut it to 66, while Dec and vertical Hex round it to 67.
    const bool cuts = basic == OperandFormat::Unsigned || (basic == OperandFormat::Hex && !vertical);
    const double number = cuts ? std::trunc(double(step)) : double(step);
    // A negative step is returned as the bits of a signed number, also for unsigned formats:
    // maximum 0 and minimum 100 in 4 segments give -25, returned as 4294967271.
    if (basic == OperandFormat::Dec || number < 0)
        return uint32_t(SaturatingRound<int32_t>(number));
    return SaturatingRound<uint32_t>(number);
}

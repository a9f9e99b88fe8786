#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/UnitAct.h"

/// The two axes of a chart, which the operator can page through and zoom.
class CUnitActBenchmark : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActBenchmark)

public:
    struct Axis
    {
        OperandFormat dataType = OperandFormat::Dec;
        Linked<uint32_t> maximum{100};
        Linked<uint32_t> minimum;
        int32_t segments = 1;
        /// What one segment spans.
        Linked<uint32_t> segmentValue{100};
    };

    explicit CUnitActBenchmark(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActBenchmark) {}

    /// What one of `segments` segments spans as the panel works it out from the limits, in every pass: in floats,
    /// then rounded to a whole number, or cut for unsigned numbers and for hexadecimal ones on the horizontal axis.
    static uint32_t PanelSegmentValue(OperandFormat format, uint32_t maximum, uint32_t minimum, int segments,
                                      bool vertical);

    Axis horizontal;
    Axis vertical;
    Linked<int32_t> functionId;
    /// In percent.
    Linked<int32_t> zoomValue{100};
    Linked<int32_t> zoomInterval;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Benchmark"); }
    void DescribeProperties(CPropertyTable& table) override;
};

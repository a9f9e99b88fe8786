#pragma once

#include "PlavEx/display/charts/SampleCurve.h"
#include "PlavEx/display/charts/TrendStyle.h"
#include "PlavEx/parts/Unit.h"

enum class TrendDirection : uint8_t { Horizontal, Vertical };
enum class TrendOrder : uint8_t { LeftToRight, RightToLeft };
enum class TrendAlignment : uint8_t { Head, Middle, Tail };
enum class TrendDataType : uint8_t { Byte, Word, DWord };
enum class TrendReference : uint8_t { BottomRight, BottomLeft };

/// A row of values from consecutive registers, as a polyline, dots or columns. It is also one line of a real-time
/// trend.
class CUnitTrend : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitTrend)

public:
    explicit CUnitTrend(CUnitOwner& owner) : CUnit(owner, InsertCommand::Trend) {}

    /// The values in the block, and how many of them are valid.
    Linked<int32_t> totalCount;
    Linked<int32_t> realCount;
    Linked<TrendStyle> style;
    Linked<TrendDirection> direction;
    Linked<TrendOrder> order;
    Linked<TrendAlignment> alignment;
    Linked<ColorRef> color{kBlack};
    Linked<int32_t> distance;
    /// Its link reads the registers.
    Linked<uint8_t> dataBlock;
    Linked<TrendDataType> dataType;
    TrendReference referencePoint = TrendReference::BottomRight;
    Linked<int32_t> value;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    bool IsDynamic() const override { return true; }

protected:
    QString GetClassName() const override { return tr("Data Map"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;

private:
    SamplePercents<6> m_preview;
};

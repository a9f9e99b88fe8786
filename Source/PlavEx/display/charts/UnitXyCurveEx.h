#pragma once

#include "Platform/Figures.h"
#include "PlavEx/display/charts/SampleCurve.h"
#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/Unit.h"

#include <functional>

enum class XyDisplayMode : uint32_t { Lines, Points, LinesAndPoints };
enum class XyDrawMode : uint32_t { Never, Once, Always };
enum class XyPointShape : uint8_t { Square, Circle };

/// The values that an axis spans.
struct XyRange
{
    OperandFormat format = OperandFormat::Dec;
    /// Files hold it; the panel doesn't get it.
    uint32_t secondCode = 0;
    /// The bits of numbers in that format.
    uint32_t maximum = 100;
    uint32_t minimum = 0;
};

/// One axis of an XY poly map, and the registers that its values come from.
struct XyAxis
{
    /// The address of the first value.
    uint32_t registerCode = 0;
    /// Its link contains the variable that reads a run of values.
    Linked<uint32_t> pickData;
    /// Where the panel is reading; that variable's address follows it.
    Linked<uint32_t> dataAddress;
    XyRange range;
};

/// The XY poly map: one block of registers plotted against another, as lines, points or both.
class CUnitXyCurveEx : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitXyCurveEx)

public:
    explicit CUnitXyCurveEx(CUnitOwner& owner) : CUnit(owner, InsertCommand::XyCurveEx) {}

    /// Whether the link of the buffer size counts.
    bool registerBuffer = false;
    /// In points.
    Linked<int32_t> bufferSize{100};
    /// X and y alternate in the block of the x axis.
    bool sharedBlock = true;
    XyAxis xAxis;
    XyAxis yAxis;

    /// Whether a register decides when the curve is drawn, through the link of the draw mode.
    Linked<bool> redraw;
    Linked<XyDrawMode> drawMode{XyDrawMode::Always};
    Linked<bool> firstScan;

    XyDisplayMode displayMode = XyDisplayMode::LinesAndPoints;
    bool transparent = true;
    Linked<ColorRef> frameColor{kBlack};
    Linked<ColorRef> backColor{kWhite};
    Linked<ColorRef> lineColor{kBlack};
    Linked<ColorRef> pointColor{kBlack};
    /// Half the side of a point.
    int32_t pointSize = 4;
    XyPointShape pointShape = XyPointShape::Square;
    int32_t lineWidth = 1;
    PenStyle lineStyle = PenStyle::Solid;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    /// The first register of an axis's walk moves with the points that it walks through, as far as they move, in a
    /// batch copy and in a replace alike.
    void OnVariablesChanged(bool carry, int delta) override;
    void RenameVariables(const CUnitActVar& from, const CUnitActVar& to) override;
    /// The panel knows only the record with links.
    bool IsDynamic() const override { return true; }

protected:
    QString GetClassName() const override { return tr("XY Poly Map"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;

private:
    /// Runs `move` and moves each axis's first register as far as its points moved.
    void FollowPoints(const std::function<void()>& move);

    CSamplePairs m_preview;
};

#pragma once

#include "Platform/Rect.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "TempDll/Kit/ScaledValue.h"
#include "TempDll/Kit/SubPart.h"

#include <QCoreApplication>

#include <functional>
#include <optional>

class CFormPage;
class CProperty;

namespace xycurve {

/// The sub-parts of an XY trend that the sheet reaches: the axes (1), the frame (2) with the plotting area (2, 1, 1),
/// the ticks (3, e) and the labels (4, e, 1) of each axis, the fixed curves (6) and the picked curves (7). The
/// constructor finds them all, and throws CShapeError if one is missing.
struct XyTrendShape
{
    explicit XyTrendShape(CUnit& trend);

    CUnit& trend;
    CUnitActBenchmark& axes;
    CUnit& frame;
    CUnit& area;
    CUnit& fixedCurves;
    CUnit& pickedCurves;

    /// The plotting area, as it is stored.
    Rect Plot() const;
    CUnit& Ticks(int axis) const;
    CUnit& Labels(int axis) const;
};

/// The number format of an axis, which the curve pages use as the coordinates page has it now.
struct AxisFormat
{
    int type = 0;
    int total = 5;
    int decimals = 0;

    ScaledFormat Scaled() const { return {OperandFormat(type), total, decimals}; }
};

/// Both axes' formats, shared by the pages of one sheet.
struct TrendFormats
{
    AxisFormat x;
    AxisFormat y;
    /// The units that the fixed and the picked curves will take in the trend as the curve pages have them now; until
    /// a page tells, those that the trend holds.
    std::function<int64_t()> fixedCurveUnits;
    std::function<int64_t()> pickedCurveUnits;
};

/// The panel numbers the units of the trend in 16 bits: why the trend, with its curves as the pages have them now,
/// can't go to the panel; nothing when it can.
std::optional<QString> TooManyUnits(const XyTrendShape& shape, const TrendFormats& formats);
/// The units of a curve made from the template of this key, or none when it can't be read.
std::optional<int64_t> CurveTemplateUnits(const CUnit& trend, const char* key);

/// The frame, the axes, the ticks and the labels.
CFormPage& AddCoordinatesPage(CProperty& sheet, const XyTrendShape& shape, TrendFormats& formats);
/// The curves through points that the user gives.
CFormPage& AddFixedCurvesPage(CProperty& sheet, const XyTrendShape& shape, TrendFormats& formats);

/// The curves of samples of two registers.
CFormPage& AddPickedCurvesPage(CProperty& sheet, const XyTrendShape& shape, TrendFormats& formats);

/// The path of a curve's sub-part that maps a value of one axis onto the distance in pixels.
void SetDistance(CUnit& curve, int path, const CUnitActBenchmark::Axis& axis, int pixels, OperandFormat type);
/// Places a curve over the plotting area, less its right column and bottom row.
void PlaceCurve(CUnit& curve, const Rect& plot);
/// Places a curve and gives it the axes' limits and formats.
void FitCurve(CUnit& curve, const XyTrendShape& shape);
/// The same for every curve of the trend, after the axes changed.
void FitAllCurves(const XyTrendShape& shape);

} // namespace xycurve

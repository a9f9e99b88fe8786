#include "TempDll/XyCurve/XyTrend.h"

#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "TempDll/Kit/Plugin.h"

namespace xycurve {

XyTrendShape::XyTrendShape(CUnit& part)
    : trend(part), axes(SubPart<CUnitActBenchmark>(part, {1})), frame(SubPart(part, {2})),
      area(SubPart(part, {2, 1, 1})), fixedCurves(SubPart(part, {6})), pickedCurves(SubPart(part, {7}))
{
    for (const int axis : {1, 2}) {
        SubPart(part, {3, axis, 1});
        Expect<CUnitAlter>(FindUnit(&part, {4, axis}));
        SubPart(part, {4, axis, 1, 1});
        if (Ticks(axis).children.size() < 2 || Labels(axis).children.size() < 2)
            throw CShapeError();
    }
    Expect<CUnitAlter>(FindUnit(&part, {2, 1}));
}

Rect XyTrendShape::Plot() const
{
    return area.GetStoredRect();
}

CUnit& XyTrendShape::Ticks(int axis) const
{
    return SubPart(trend, {3, axis});
}

CUnit& XyTrendShape::Labels(int axis) const
{
    return SubPart(trend, {4, axis, 1});
}

void SetDistance(CUnit& curve, int path, const CUnitActBenchmark::Axis& axis, int pixels, OperandFormat type)
{
    auto& convert = SubPart<CUnitActConvert>(curve, {path});
    convert.source.format = type;
    convert.source.up.value = axis.maximum.value;
    convert.source.low.value = axis.minimum.value;
    convert.target.format = OperandFormat::Dec;
    convert.target.up.value = uint32_t(std::max(pixels, 0));
    convert.target.low.value = 0;
}

void PlaceCurve(CUnit& curve, const Rect& plot)
{
    curve.SetStoredRect(Rect::FromSize(plot.left, plot.top, plot.Width() - 1, plot.Height() - 1));
}

namespace {

void ShowXyTrend(CUnit& part, QWidget* view)
{
    const XyTrendShape shape(part);
    TrendFormats formats;
    CProperty sheet(QCoreApplication::translate("xycurve", "XyCurve"), part, view);
    AddCoordinatesPage(sheet, shape, formats);
    AddFixedCurvesPage(sheet, shape, formats);
    AddPickedCurvesPage(sheet, shape, formats);
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace

} // namespace xycurve

EXPORT_PROPERTY_SHEET(xycurve::ShowXyTrend)

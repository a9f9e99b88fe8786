/*
 * Opens the property sheet of an XY trend and supplies helpers that its pages share. ShowXyTrend
 * first resolves the sub-parts into one XyTrendShape, so a part of the wrong shape throws before a
 * page is built. The three curve and axis pages then get references to that shape and to one
 * TrendFormats, which is how they see each other's pending formats and unit counts. Both live on
 * the stack of ShowXyTrend, which stays there until DoModal returns.
 */
#include "TempDll/XyCurve/XyTrend.h"

#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitNumbers.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/project/HstyProject.h"
#include "TempDll/Kit/Plugin.h"

namespace xycurve {

XyTrendShape::XyTrendShape(CUnit& part)
    : trend(part), axes(SubPart<CUnitActBenchmark>(part, {1})), frame(SubPart(part, {2})),
      area(SubPart(part, {2, 1, 1})), fixedCurves(SubPart(part, {6})), pickedCurves(SubPart(part, {7}))
{
    // These lookups drop their results: they're here to fail early, so that Ticks and Labels find
    // their paths later. Both axes also need at least two ticks and two labels.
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
    // A negative distance would wrap to a huge unsigned number, so -1 becomes 0.
    convert.target.up.value = uint32_t(std::max(pixels, 0));
    convert.target.low.value = 0;
}

void PlaceCurve(CUnit& curve, const Rect& plot)
{
    curve.SetStoredRect(Rect::FromSize(plot.left, plot.top, plot.Width() - 1, plot.Height() - 1));
}

std::optional<QString> TooManyUnits(const XyTrendShape& shape, const TrendFormats& formats)
{
    const auto units = [](const CUnit& group, const std::function<int64_t()>& pending) {
        // The emptied group itself is still counted in the rest, hence the -1 for what the trend
        // holds.
        return pending ? pending() : group.CountUnits() - 1;
    };
    // The rest as the download writes it: its reduction leaves out what the panel never shows.
    UnitPtr rest = shape.trend.Clone();
    for (const int group : {6, 7})
        SubPart(*rest, {group}).children.clear();
    const auto* project = dynamic_cast<const CHstyProject*>(&shape.trend.GetOwner());
    int64_t total = 0;
    // The reduction can give several parts. The largest one counts, not their sum, and the curves
    // are added to it.
    for (const UnitPtr& subPart : CUnit::Reduce(std::move(rest), true, project && project->GetOptimize()))
        total = std::max<int64_t>(total, subPart->CountUnits());
    total += units(shape.fixedCurves, formats.fixedCurveUnits) + units(shape.pickedCurves, formats.pickedCurveUnits);
    // A total equal to kNoUnitNumber still passes; one more gives the message.
    if (total <= kNoUnitNumber)
        return std::nullopt;
    return QCoreApplication::translate("xycurve", "An XY trend goes to the panel as %1 parts at most; with these "
                                                  "curves it takes %2.")
        .arg(kNoUnitNumber)
        .arg(total);
}

std::optional<int64_t> CurveTemplateUnits(const CUnit& trend, const char* key)
{
    const UnitPtr curve = LoadUnitTemplate(trend.GetPanel().GetXyCurveTemplate(key), trend.GetOwner());
    return curve ? std::optional<int64_t>(curve->CountUnits()) : std::nullopt;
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

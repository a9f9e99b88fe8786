/*
 * Registers the chart parts with the factory, pairing each type id with the class to build for it;
 * a further class of this family needs a pairing of its own here.
 */
#include "PlavEx/parts/PartFamilies.h"

#include "PlavEx/display/charts/UnitPathProgress.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/charts/UnitXyCurve.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/parts/UnitFactory.h"

void AddChartParts(CUnitFactory& factory)
{
    factory.Add<CUnitTrend>(TypeId::Trend);
    factory.Add<CUnitTimeChart>(TypeId::TimeChart);
    factory.Add<CUnitXyCurve>(TypeId::XyCurve);
    factory.Add<CUnitXyCurveEx>(TypeId::XyCurveEx);
    factory.Add<CUnitPathProgress>(TypeId::PathProgress);
}

// The charts that draw the present values of several registers side by side.

#include "Content/kit/Kit.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"

namespace content {

namespace {

constexpr Rect kChartArea{0, 0, 240, 140};
constexpr int kValues = 5;

Part Axis(QPoint from, QPoint to)
{
    Part line = Make<CUnitPaintLine>(Rect{from.x(), from.y(), to.x(), to.y()});
    line.As<CUnitPaintLine>().frameColor.value = palette::kSlate;
    return line;
}

} // namespace

/// (1) a structure whose members are the charted registers, in chart order; (2) the trend that draws the
/// structure's record, with (2, -1) the conversion of a value into its height; (3) on, the axes.
Part FoldChartTemplate()
{
    Part record = Make<CUnitActStruct>();
    auto& members = record.As<CUnitActStruct>();
    for (int value = 0; value < kValues; ++value) {
        auto variable = std::make_unique<CUnitActVarRead>(Owner());
        variable->SetRegister(Psw(kFirstUserRegister + value));
        ring::AppendMember(members, std::move(variable));
    }

    Part chart = Make<CUnitTrend>(kChartArea);
    auto& trend = chart.As<CUnitTrend>();
    trend.totalCount.value = kValues;
    trend.realCount.value = kValues;
    trend.color.value = palette::kAccent;
    trend.dataType.value = TrendDataType::Word;
    trend.dataBlock.link.SetFpLink(&members, &members.structData.link, ExPropType::Own);

    // The value becomes a height within the chart, however large the chart is made.
    Part height = Make<CUnitActConvert>();
    auto& convert = height.As<CUnitActConvert>();
    Follow(convert.operand.link, trend, trend.value.link);
    Follow(convert.target.up.link, trend, trend.height.link);
    chart.Compute(trend.distance.link, std::move(height));

    const QPoint origin(kChartArea.left, kChartArea.bottom);
    return Group(std::move(record), std::move(chart), Axis(origin, kChartArea.TopLeft()),
                 Axis(origin, kChartArea.BottomRight()))
        .KeptWhole();
}

} // namespace content

/*
 * Stores, downloads and previews a plot of one register block against another, and keeps its start
 * registers in step with its variables. The two axes hold the state that matters most: the link of
 * pickData contains the variable that reads the points, and registerCode must move along with that
 * variable's address. Both ways in which variables change therefore run inside FollowPoints.
 * WriteDownload leaves out links that the current flags make pointless, whereas Serialize has no
 * such conditions and passes both axes whole.
 */
#include "PlavEx/display/charts/UnitXyCurveEx.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitActVar.h"

#include <array>
#include <functional>

namespace {

void WriteXySource(CRecordWriter& out, const XyAxis& axis)
{
    out.U32(axis.registerCode);
    out.Link(axis.pickData.link);
    out.Link(axis.dataAddress.link);
}

// The range and the source are separate parameters because, with a shared block, the y range goes
// out with the step and element bits of the x variable. Without a variable both numbers are 1.
void WriteXyRange(CRecordWriter& out, const XyRange& range, const XyAxis& source)
{
    out.U8(range.format);
    out.U32(range.maximum, range.minimum);
    const auto* variable = source.pickData.link.GetContainUnit<CUnitActVar>();
    out.U8(variable ? variable->GetNumberStep(0) : 1, variable ? variable->GetElementBits() : 1);
}

} // namespace

// The layout is the same whatever the flags say, so the y axis's source stays in the file even
// while the block is shared. The fields of the two axes alternate, and the ranges follow at the
// end. Of firstScan only the link is passed.
void CUnitXyCurveEx::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.Link(firstScan.link);
    ar.U8(registerBuffer);
    ar.I32(bufferSize, redraw, drawMode, displayMode, transparent);
    ar.U32(frameColor, backColor, lineColor, pointColor, pointSize);
    ar.U8(pointShape);
    ar.U32(lineWidth);
    ar.U8(lineStyle);
    ar.I32(sharedBlock);
    ar.U32(xAxis.registerCode, yAxis.registerCode, xAxis.pickData, yAxis.pickData, xAxis.dataAddress,
           yAxis.dataAddress);
    for (XyRange* range : {&xAxis.range, &yAxis.range})
        ar.U32(range->format, range->secondCode, range->maximum, range->minimum);
}

void CUnitXyCurveEx::FollowPoints(const std::function<void()>& move)
{
    // Looked up afresh before and after the move, so no pointer to a contained variable is held
    // while `move` runs.
    const auto pointsOf = [](const XyAxis& axis) { return axis.pickData.link.GetContainUnit<CUnitActVar>(); };
    std::array<int, 2> before{};
    std::array<XyAxis*, 2> axes{&xAxis, &yAxis};
    for (size_t index = 0; index < axes.size(); ++index) {
        if (const CUnitActVar* points = pointsOf(*axes[index]))
            before[index] = points->address.value;
    }
    move();
    // Adds the difference and not the new address, so an offset between the register and the
    // variable survives. Unsigned addition wraps, which makes a move downwards work too: from 100
    // to 96 adds -4 as a 32-bit word, and the register drops by 4. An axis without a variable
    // keeps its register.
    for (size_t index = 0; index < axes.size(); ++index) {
        if (const CUnitActVar* points = pointsOf(*axes[index]))
            axes[index]->registerCode += uint32_t(points->address.value - before[index]);
    }
}

void CUnitXyCurveEx::OnVariablesChanged(bool carry, int delta)
{
    FollowPoints([&] { CUnit::OnVariablesChanged(carry, delta); });
}

void CUnitXyCurveEx::RenameVariables(const CUnitActVar& from, const CUnitActVar& to)
{
    FollowPoints([&] { CUnit::RenameVariables(from, to); });
}

// Each flag goes out ahead of the links that depend on it: registerBuffer before the link of the
// buffer size, sharedBlock before the source of y, redraw before its own link and that of the draw
// mode. A change to a condition changes the record's length, so flag and links must agree.
void CUnitXyCurveEx::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::XyCurveEx);
    out.Geometry();
    out.Link(firstScan.link);
    out.U8(registerBuffer);
    out.I32(bufferSize.value);
    if (registerBuffer)
        out.Link(bufferSize.link);

    out.U8(sharedBlock);
    WriteXySource(out, xAxis);
    if (!sharedBlock)
        WriteXySource(out, yAxis);
    WriteXyRange(out, xAxis.range, xAxis);
    // In a shared block the y values are read by the x axis's variable, so its step and bits apply
    // to both ranges.
    WriteXyRange(out, yAxis.range, sharedBlock ? xAxis : yAxis);

    out.U8(displayMode, redraw.value, drawMode.value);
    if (redraw.value) {
        out.Link(redraw.link);
        out.Link(drawMode.link);
    }
    out.U8(transparent);
    for (const Linked<ColorRef>* color : {&frameColor, &backColor, &lineColor, &pointColor})
        out.Color(*color);
    out.U32(pointSize);
    out.U8(pointShape);
    out.U32(lineWidth);
    out.U8(lineStyle);
}

void CUnitXyCurveEx::DescribeProperties(CPropertyTable& table)
{
    using enum PROPERTYTYPE;
    DescribeGeometry(table, {tr("Hor Coord"), tr("Ver Coord"), tr("Height"), tr("Width")}, Int);
    table.Add(tr("Screen First Scan"), Bool, firstScan).Delivers(ValueType::NoValue);
    table.Add(tr("Frame Color"), Color, frameColor);
    table.Add(tr("Background Color"), Color, backColor);
    table.Add(tr("Fold color"), Color, lineColor);
    table.Add(tr("Point Color"), Color, pointColor);
    // What this row and the one for redraw deliver is chosen from the value of redraw at the time
    // of this call.
    table.Add(tr("Draw Mode"), Enum, drawMode).Delivers(redraw.value ? ValueType::NoValue : ValueType::U32);
    table.Add(tr("Buffer Size"), Int, bufferSize);
    table.Add(tr("X Pick Data"), Int, xAxis.pickData);
    table.Add(tr("Y Pick Data"), Int, yAxis.pickData);
    table.Add(tr("X Data Address"), Int, xAxis.dataAddress).Delivers(ValueType::NoValue);
    table.Add(tr("Y Data Address"), Int, yAxis.dataAddress).Delivers(ValueType::NoValue);
    table.Add(tr("Draw again"), Bool, redraw).Delivers(redraw.value ? ValueType::NoValue : ValueType::Bit);
}

void CUnitXyCurveEx::OnDraw(QPainter& painter) const
{
    DrawRectangle(painter, GetRect(), LinePen(frameColor.value), transparent ? QBrush() : ToQColor(backColor.value));

    const QPolygon points = m_preview.PlacedIn(GetRect());
    // The line is painted first so that the marks lie on top of it. Lines alone ends at the return
    // below, and a mode outside the enum leaves just the frame and its background.
    const bool both = displayMode == XyDisplayMode::LinesAndPoints;
    if (both || displayMode == XyDisplayMode::Lines)
        DrawPolyline(painter, points, LinePen(lineColor.value, lineWidth, lineStyle));
    if (!both && displayMode != XyDisplayMode::Points)
        return;

    if (pointShape == XyPointShape::Square) {
        DrawSquareMarks(painter, points, pointColor.value, pointSize);
    } else if (pointShape == XyPointShape::Circle) {
        for (const QPoint point : points)
            DrawEllipse(painter, MarkAround(point, pointSize), LinePen(pointColor.value), ToQColor(pointColor.value));
    }
}

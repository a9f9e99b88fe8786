#include "PlavEx/display/charts/UnitXyCurve.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitXyCurve::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.I32(horDistance, verDistance, mode);
    ar.Color(color);
    ar.I32(realCount, pickOver);
}

void CUnitXyCurve::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::XyCurve);
    out.Geometry();
    out.Coord(horDistance);
    out.Coord(verDistance);
    out.U8(mode.value);
    out.Color(color);
    out.U16(realCount.value);
    out.U8(pickOver);
}

void CUnitXyCurve::DescribeProperties(CPropertyTable& table)
{
    using enum PROPERTYTYPE;
    DescribeGeometry(table, {tr("Hor Coord"), tr("Ver Coord"), tr("Height"), tr("Width")}, Int);
    table.Add(tr("Hor Distance"), Int, horDistance).Delivers(ValueType::NoValue);
    table.Add(tr("Ver Distance"), Int, verDistance).Delivers(ValueType::NoValue);
    table.Add(tr("Design mode"), Enum, mode);
    table.Add(tr("Color"), Color, color);
    table.Add(tr("Number of real data"), Int, realCount).Delivers(ValueType::NoValue);
    table.Add(tr("Pick Over"), Bool, pickOver).Delivers(ValueType::NoValue);
}

void CUnitXyCurve::OnDraw(QPainter& painter) const
{
    const QPolygon points = m_preview.PlacedIn(GetRect());
    if (mode.value == XyCurveMode::Fold)
        DrawPolyline(painter, points, LinePen(color.value));
    else if (mode.value == XyCurveMode::Dot)
        DrawSquareMarks(painter, points, color.value);
}

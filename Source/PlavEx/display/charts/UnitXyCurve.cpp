#include "PlavEx/display/charts/UnitXyCurve.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"

#include <QPainter>
#include <QScopeGuard>

#include <cmath>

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

std::optional<QPolygon> CUnitXyCurve::GivenPoints() const
{
    const auto distances = [](const EXPROPERTY& link) -> std::optional<std::vector<int>> {
        const auto* convert = link.GetContainUnit<CUnitActConvert>();
        const auto* values = convert ? convert->operand.link.GetContainUnit<CUnitSimArray>() : nullptr;
        if (!values)
            return std::nullopt;
        std::vector<int> pixels;
        for (int index = 0; index < values->GetCount(); ++index) {
            const double pixel = convert->MapWord(uint32_t(values->GetElementValue(index).value_or(0)));
            pixels.push_back(int(std::lround(pixel)));
        }
        return pixels;
    };
    const std::optional<std::vector<int>> across = distances(horDistance.link);
    const std::optional<std::vector<int>> up = distances(verDistance.link);
    if (!across || !up || across->size() != up->size())
        return std::nullopt;
    const Rect rect = GetRect();
    QPolygon points;
    for (size_t index = 0; index < across->size(); ++index)
        points << QPoint(rect.left + (*across)[index], rect.bottom - (*up)[index]);
    return points;
}

void CUnitXyCurve::OnDraw(QPainter& painter) const
{
    const QPolygon points = GivenPoints().value_or(m_preview.PlacedIn(GetRect()));
    // As on the panel, what lies beyond the curve's box and its right column and bottom row isn't drawn.
    const Rect box = GetRect();
    painter.save();
    const auto restore = qScopeGuard([&painter] { painter.restore(); });
    painter.setClipRect(QRect(box.left, box.top, box.Width() + 1, box.Height() + 1), Qt::IntersectClip);
    if (mode.value == XyCurveMode::Fold)
        DrawPolyline(painter, points, LinePen(color.value));
    else if (mode.value == XyCurveMode::Dot)
        DrawSquareMarks(painter, points, color.value);
}

/*
 * Stores, downloads and draws a curve of value pairs. For drawing, OnDraw tries three sources in
 * turn: GivenPoints works out the real points when both distances map simulated arrays,
 * PickedPoints makes up a wave when the curve walks a ring of samples, and otherwise a fixed
 * preview fills the box. All three yield a polygon in the painter's coordinates, which is clipped
 * to the box and shown as a line or as dots.
 */
#include "PlavEx/display/charts/UnitXyCurve.h"

#include "Platform/Figures.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"

#include <QPainter>
#include <QScopeGuard>

#include <cmath>
#include <numbers>

void CUnitXyCurve::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.I32(horDistance, verDistance, mode);
    ar.Color(color);
    ar.I32(realCount, pickOver);
}

// The record isn't a copy of the file: the mode shrinks from 32 bits to 8 and the count to 16, and
// the colour comes after the mode. The count goes out as a bare number, without its link.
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
    // Follows one distance from its link to a conversion, and from that conversion's operand to an
    // array. If either unit is absent there are no pixels to give, and the whole curve falls back
    // to another source.
    const auto distances = [](const EXPROPERTY& link) -> std::optional<std::vector<int>> {
        const auto* convert = link.GetContainUnit<CUnitActConvert>();
        const auto* values = convert ? convert->operand.link.GetContainUnit<CUnitSimArray>() : nullptr;
        if (!values)
            return std::nullopt;
        std::vector<int> pixels;
        for (int index = 0; index < values->GetCount(); ++index) {
            // An element without a value counts as 0 and is still mapped, so the index of each
            // pixel matches that of its element.
            const double pixel = convert->MapWord(uint32_t(values->GetElementValue(index).value_or(0)));
            pixels.push_back(int(std::lround(pixel)));
        }
        return pixels;
    };
    const std::optional<std::vector<int>> across = distances(horDistance.link);
    const std::optional<std::vector<int>> up = distances(verDistance.link);
    // Points pair up by index, so arrays of different lengths give no curve. Two empty arrays do
    // give one, without points, and OnDraw then tries no other source.
    if (!across || !up || across->size() != up->size())
        return std::nullopt;
    const Rect rect = GetRect();
    QPolygon points;
    // Distances count upwards from the bottom, but the painter's y grows downwards: with left 10
    // and bottom 200, the pair (30, 50) lands at (40, 150).
    for (size_t index = 0; index < across->size(); ++index)
        points << QPoint(rect.left + (*across)[index], rect.bottom - (*up)[index]);
    return points;
}

std::optional<QPolygon> CUnitXyCurve::PickedPoints() const
{
    // A curve of picked samples walks their ring (-3), which has a slot more than the samples that it keeps.
    const auto* walk = contained.size() > 2 ? dynamic_cast<const CUnitActQueueSearch*>(contained[2].get()) : nullptr;
    // A ring of 101 slots keeps 100 samples. A curve without the walk gets 0 here and so no
    // points.
    const int kept = walk ? walk->operand.value - 1 : 0;
    if (kept < 1)
        return std::nullopt;
    // As many points as the curve keeps, along a wave from the left to the right, one to a column at most; the dots
    // stay clear of the axes, and the curves of one trend, which their second tag numbers, apart.
    const Rect rect = GetRect().Inflated(-3, -3);
    // With 100 samples kept and 60 columns free, 60 points are shown. The lower bound of 2 keeps a
    // very narrow box from giving a count of zero or less.
    const int shown = std::min(kept, std::max(rect.Width(), 2));
    QPolygon points;
    for (int index = 0; index < shown; ++index) {
        // A single point sits in the middle, which also avoids dividing by shown - 1 when that is
        // 0.
        const double along = shown == 1 ? 0.5 : double(index) / (shown - 1);
        // The height swings between 0.15 and 0.85 of the box over one and a quarter waves, and
        // each step of saveMode shifts the wave by 0.7 of a half turn.
        const double up = 0.5 + 0.35 * std::sin((along * 2.5 + saveMode * 0.7) * std::numbers::pi);
        points << QPoint(rect.left + int(std::lround(along * (rect.Width() - 1))),
                         rect.bottom - 1 - int(std::lround(up * (rect.Height() - 1))));
    }
    return points;
}

void CUnitXyCurve::OnDraw(QPainter& painter) const
{
    std::optional<QPolygon> drawn = GivenPoints();
    if (!drawn)
        drawn = PickedPoints();
    const QPolygon points = drawn.value_or(m_preview.PlacedIn(GetRect()));
    // As on the panel, what lies beyond the curve's box and its right column and bottom row isn't drawn.
    const Rect box = GetRect();
    painter.save();
    const auto restore = qScopeGuard([&painter] { painter.restore(); });
    // Width and height grow by one so that the right column and the bottom row stay visible.
    // Intersecting keeps a clip that the caller has already set, and the guard restores it on
    // leaving.
    painter.setClipRect(QRect(box.left, box.top, box.Width() + 1, box.Height() + 1), Qt::IntersectClip);
    if (mode.value == XyCurveMode::Fold)
        DrawPolyline(painter, points, LinePen(color.value));
    else if (mode.value == XyCurveMode::Dot)
        DrawSquareMarks(painter, points, color.value);
}

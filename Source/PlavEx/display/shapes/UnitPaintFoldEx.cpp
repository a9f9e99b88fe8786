/*
 * Keeps, draws and sends a polygon with a band of colour inside it. The rectangle, blockSize and
 * direction give the band, to which OnDraw clips a second drawing of the same outline.
 * WriteDownload has one fixed record and doesn't use the base class's choice between vectors,
 * masks and pictures.
 */
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"

#include "PlavEx/display/shapes/tracking/RelativePoints.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

#include <QPainter>

void CUnitPaintFoldEx::Serialize(CPartArchive& ar)
{
    CUnitPaintFold::Serialize(ar);
    ar.OldClassVersion();
    ar.Raw().Fields(blockSize.value, blockColor.value, direction);
    ar.Link(blockSize.link);
    ar.Link(blockColor.link);
}

bool CUnitPaintFoldEx::IsDynamic() const
{
    // The frame style and the fill flag are left out because the record doesn't hold them.
    return HasGeometryLinks() || AnyRelated(blockSize, blockColor, frameColor, SolidFillColor());
}

void CUnitPaintFoldEx::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::FoldEx);
    out.Geometry();
    out.U8(direction);
    out.Coord(blockSize);
    out.Color(frameColor);
    out.Color(SolidFillColor());
    out.Color(blockColor);

    // The outline goes out closed: a triangle of 3 points is sent as 4, the last repeating the
    // first. The copy leaves the stored points alone, and the count below must include the added
    // point.
    QPolygon outline = points;
    if (!points.isEmpty() && points.first() != points.last())
        outline << points.first();
    out.Count16(outline.size());
    WritePoints(out, outline);
}

void CUnitPaintFoldEx::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("Hor Coord"), tr("Ver Coord"), tr("Area Height"), tr("Area Width")}, PROPERTYTYPE::Int);
    table.Add(tr("Block Height"), PROPERTYTYPE::Int, blockSize);
    table.Add(tr("Frame Color"), PROPERTYTYPE::Color, frameColor);
    table.Add(tr("Background color"), PROPERTYTYPE::Color, SolidFillColor());
    table.Add(tr("Block Color"), PROPERTYTYPE::Color, blockColor);
}

Rect CUnitPaintFoldEx::GetBand(const Rect& area) const
{
    if (area.IsEmpty())
        return {};
    // The band stays within the area: at a width of 50, a size of 80 gives 50 and one of -5 gives
    // 0. The inner max keeps the upper limit from dropping below 0, which std::clamp doesn't
    // allow.
    const int across = std::clamp(blockSize.value, 0, std::max(area.Width(), 0));
    const int along = std::clamp(blockSize.value, 0, std::max(area.Height(), 0));
    switch (direction) {
    case BandDirection::Down: return {area.left, area.top, area.right, area.top + along};
    case BandDirection::Up: return {area.left, area.bottom - along, area.right, area.bottom};
    case BandDirection::Right: return {area.left, area.top, area.left + across, area.bottom};
    case BandDirection::Left: return {area.right - across, area.top, area.right, area.bottom};
    }
    return {};
}

void CUnitPaintFoldEx::OnDraw(QPainter& painter) const
{
    const Rect area = GetRect();
    const QPolygon outline = ToAbsolutePoints(points, area);
    DrawPolygon(painter, outline, LinePen(frameColor.Get(), 1, frameStyle.value), ToQColor(SolidFillColor().Get()));
    // Intersecting keeps the clip that the painter came with.
    painter.setClipRect(GetBand(area).ToQRect(), Qt::IntersectClip);
    DrawPolygon(painter, outline, Qt::NoPen, ToQColor(blockColor.Get()));
}

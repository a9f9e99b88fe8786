/*
 * Keeps, draws and sends an open polyline or a closed polygon. The points are relative to the
 * stored rectangle and become pixels only when they are drawn, edited or written, so the figure
 * follows its rectangle. ChooseRecord decides whether the panel gets vectors, masks or a picture;
 * WriteDownload and IsDynamic both follow its answer, so a new case there needs a matching one in
 * each.
 */
#include "PlavEx/display/shapes/UnitPaintFold.h"

#include "PlavEx/display/shapes/tracking/RelativePoints.h"
#include "PlavEx/display/shapes/tracking/ShapeFocus.h"
#include "PlavEx/display/shapes/tracking/TrackerPolyline.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

QPolygon CUnitPaintFold::GetVertices() const
{
    return ToAbsolutePoints(points, GetStoredRect());
}

void CUnitPaintFold::SetVertices(const QPolygon& vertices)
{
    // The points must be made relative to the same bounds that are stored, or GetVertices wouldn't
    // give these vertices back.
    const Rect bounds = BoundsOfPoints(vertices);
    SetStoredRect(bounds);
    points = ToRelativePoints(vertices, bounds);
    // Comes last, because it drops the preview, whose mask shows the old points, and renders a
    // picture fill for the new rectangle.
    RenderBitmap();
}

void CUnitPaintFold::SetOpen(bool open)
{
    m_open = open;
    if (open)
        ResetFill();
}

void CUnitPaintFold::Serialize(CPartArchive& ar)
{
    constexpr int kFirstPresentLayout = 4;

    CUnitPaint::Serialize(ar);
    if (const int version = ar.OldClassVersion(); version < kFirstPresentLayout) {
        LoadOld(ar, version);
        return;
    }
    ar.Raw().Fields(m_open, m_spareColor);
    ar.Raw().Items(points);
}

void CUnitPaintFold::LoadOld(CPartArchive& ar, int version)
{
    constexpr int kFirstRelativeVersion = 2;
    constexpr int kFirstVersionWithOpenFlag = 3;

    CTArchive& raw = ar.Raw();
    ar.U8(fillFlag.value);
    // Files before version 2 hold neither kind nor parameter; the parameter then counts as 1.
    uint8_t parameter = 1;
    if (version >= kFirstRelativeVersion) {
        UseOldFillKind(raw.Read<FillKind>());
        raw >> parameter;
    }
    // The colour is read even if the fill isn't solid, as the fields after it depend on the
    // reading position.
    if (const auto color = raw.Read<ColorRef>(); auto* solid = FindFill<CPaintSolid>())
        solid->color.value = color;
    SetOldFillParameter(parameter);

    if (version >= kFirstVersionWithOpenFlag)
        raw >> m_open;
    raw >> m_spareColor;
    raw.Items<uint16_t>(points);
    // Before version 2 the points are absolute. They are converted against the part's rectangle,
    // so that has to be loaded by now.
    if (version < kFirstRelativeVersion)
        points = ToRelativePoints(points, Rect::FromSize(x.value, y.value, width.value, height.value));
    // Without a stored flag, a figure counts as closed if its last point repeats its first: (0,
    // 0), (9, 0), (0, 0) is closed, while no points at all give an open one.
    if (version < kFirstVersionWithOpenFlag)
        m_open = points.isEmpty() || points.first() != points.last();
    ar.SkipLink();
    ar.SkipLink();
}

PanelCode CUnitPaintFold::ChooseRecord() const
{
    // The limit of 255 points comes from the 8-bit count in WriteVectors.
    const bool vectors = frameWidth.Get() <= 1 && points.size() <= UINT8_MAX;
    if (!IsFilled()) {
        if (!vectors)
            return PanelCode::MonoPicture;
        return m_open ? PanelCode::Polyline : PanelCode::Polygon;
    }
    // A filled polygon needs a width of exactly 1 to go out as vectors; an unfilled one may also
    // have 0.
    if (HasPlainFill() && vectors && frameWidth.Get() == 1)
        return PanelCode::Polygon;
    // The Map record has no field for the fill flag, so a flag with a link needs the masks, which
    // send that link.
    return IsPictureFill() && !fillFlag.IsRelated() ? PanelCode::Map : PanelCode::TwoColorPicture;
}

bool CUnitPaintFold::IsDynamic() const
{
    if (HasGeometryLinks())
        return true;
    // Only links that the chosen record contains count. Masks, for example, have no frame style.
    switch (ChooseRecord()) {
    case PanelCode::Map: return false;
    case PanelCode::MonoPicture: return frameColor.IsRelated();
    case PanelCode::TwoColorPicture: return AnyRelated(frameColor, fillFlag, SolidFillColor());
    default: return AnyRelated(frameColor, frameStyle, fillFlag, SolidFillColor());
    }
}

void CUnitPaintFold::WriteDownload(CRecordWriter& out) const
{
    const PanelCode code = ChooseRecord();
    if (code == PanelCode::Map)
        WriteAsPicture(out, GetRect().Inflated(1, 1).TopLeft());
    else if (code == PanelCode::MonoPicture || code == PanelCode::TwoColorPicture)
        WriteMasks(out, code);
    else
        WriteVectors(out, code);
}

void CUnitPaintFold::WritePoints(CRecordWriter& out, const QPolygon& relative) const
{
    // A rectangle at (0, 0) turns the points into offsets; the callers send the position earlier
    // in the record.
    for (const QPoint point : ToAbsolutePoints(relative, Rect::FromSize({}, GetRect().Size()))) {
        out.Coord(point.x());
        out.Coord(point.y());
    }
}

void CUnitPaintFold::WriteVectors(CRecordWriter& out, PanelCode code) const
{
    out.Begin(code);
    out.Position();
    out.Coord(height.value);
    out.Coord(width.value);
    out.Count8(points.size());
    WritePoints(out, points);
    out.U8(frameStyle);
    WriteFrameColor(out);
    // ChooseRecord gives an open figure the Polyline code, whose record ends without fill fields.
    if (!m_open) {
        out.U8(fillFlag);
        WriteFillColor(out);
    }
}

void CUnitPaintFold::WriteMasks(CRecordWriter& out, PanelCode code) const
{
    const int penWidth = frameWidth.Get();
    // Half the pen, rounded up, is added on each side to make room for a thick outline: a width of
    // 3 gives (3 + 1) / 2 = 2, and 0 or less gives 0.
    const int padding = Rect::Sum(std::max(penWidth, 0), 1) / 2;
    const Rect area = GetRect().Normalized().Inflated(padding, padding);

    BeginMaskRecord(out, code, area);
    out.Color(frameColor);
    if (code == PanelCode::MonoPicture) {
        WriteTransparentBackground(out);
        // The frame alone is white; the inside is as black as the canvas.
        WriteShapeMask(out, area, LinePen(kWhite, penWidth), Qt::black);
        return;
    }
    // This mask covers the frame and the inside. The second one covers the inside alone, as its
    // black pen cuts the frame out. The fill's flag and colour have to stand between the two.
    WriteShapeMask(out, area, LinePen(kWhite, penWidth), Qt::white);
    out.U8(fillFlag.Get());
    out.Link(fillFlag.link);
    WriteFillColor(out);
    WriteShapeMask(out, area, LinePen(kBlack, penWidth), Qt::white);
}

std::unique_ptr<CTrackerBase> CUnitPaintFold::CreateTracker() const
{
    return std::make_unique<CTrackerPolyline>(GetStoredRect(), points, !m_open);
}

std::unique_ptr<CFocusBase> CUnitPaintFold::CreateFocusRect() const
{
    return std::make_unique<CFocusPolyline>(GetStoredRect(), GetVertices(), locked);
}

bool CUnitPaintFold::SetRectFromTracker(const CTrackerBase& tracker)
{
    const auto* figure = dynamic_cast<const CTrackerPolyline*>(&tracker);
    if (locked || !figure)
        return CUnitPaint::SetRectFromTracker(tracker);
    SetRect(figure->GetRect());
    points = figure->GetPoints();
    m_open = !figure->IsClosed();
    RenderBitmap();
    return true;
}

void CUnitPaintFold::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Start Hor Coord"), PROPERTYTYPE::Coord, x);
    table.Add(tr("Start Ver Coord"), PROPERTYTYPE::Coord, y);
    table.Add(m_open ? tr("Linear") : tr("Frame Style"), PROPERTYTYPE::LineStyle, frameStyle);
    table.Add(tr("Color"), PROPERTYTYPE::Color, frameColor);
    if (!m_open) {
        table.Add(tr("Fill"), PROPERTYTYPE::Bool, fillFlag);
        DescribeFillColors(table);
    }
}

void CUnitPaintFold::DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const
{
    if (m_open)
        DrawPolyline(painter, ToAbsolutePoints(points, rect), pen);
    else
        DrawPolygon(painter, ToAbsolutePoints(points, rect), pen, brush);
}

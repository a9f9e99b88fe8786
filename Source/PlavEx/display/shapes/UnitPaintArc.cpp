#include "PlavEx/display/shapes/UnitPaintArc.h"

#include "Platform/Numeric.h"
#include "PlavEx/display/shapes/tracking/ShapeFocus.h"
#include "PlavEx/display/shapes/tracking/TrackerArc.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

namespace {

/// Whether the distance between the two is an int.
bool FitsInt(int to, int from)
{
    return std::in_range<int>(int64_t{to} - from);
}

QPoint RoundedArcOffset(double dx, double dy)
{
    return {SaturatingCast(dx + 0.5), SaturatingCast(dy + 0.5)};
}

} // namespace

void CUnitPaintArc::SetArc(const ArcGeometry& arc)
{
    m_arc = arc;
    SetStoredRect(GetArcBounds().Normalized());
    UpdateDerived();
    RenderBitmap();
}

void CUnitPaintArc::SetPie(bool pie)
{
    if (!pie)
        ResetFill();
    // The centre comes into the part's rectangle or leaves it; a mask of the old one would cut the pie off.
    if (pie != IsPie())
        SetArc({m_arc.ellipse, m_arc.start, m_arc.end, pie});
}

void CUnitPaintArc::UpdateDerived()
{
    m_centre = m_arc.ellipse.Center();
    m_semiAxes = {m_arc.ellipse.Width() / 2, m_arc.ellipse.Height() / 2};
    startAngle.value = m_arc.AngleOf(m_arc.start);
    endAngle.value = m_arc.AngleOf(m_arc.end);
}

void CUnitPaintArc::Serialize(CPartArchive& ar)
{
    constexpr int kFirstVersionWithPie = 2;
    constexpr int kFirstVersionWithRatios = 3;
    constexpr int kFirstVersionWithoutFill = 4;

    CUnitPaint::Serialize(ar);
    const int version = ar.OldClassVersion();
    ar.Raw().Fields(m_arc.end, m_arc.start);
    if (version >= kFirstVersionWithRatios)
        ar.Double(m_relativeStart.rx(), m_relativeStart.ry(), m_relativeEnd.rx(), m_relativeEnd.ry());
    ar.Raw().Fields(m_arc.ellipse, m_spareColors, startAngle.value, endAngle.value, m_semiAxes);
    // No drawn ellipse is wider or taller than a number can say, and its measures are counted on that.
    ar.Raw().Require(FitsInt(m_arc.ellipse.right, m_arc.ellipse.left)
                     && FitsInt(m_arc.ellipse.bottom, m_arc.ellipse.top));
    if (version >= kFirstVersionWithPie) {
        ar.U8(m_arc.pie);
        if (!ar.IsOld())
            ar.Link(fillFlag.link); // the format has it twice
        else if (version < kFirstVersionWithoutFill)
            LoadOldFill(ar);
    }
    for (EXPROPERTY& link : pointLinks)
        ar.Link(link);
    ar.Link(startAngle.link);
    ar.Link(endAngle.link);
    if (ar.IsLoading())
        UpdateDerived();
}

void CUnitPaintArc::LoadOldFill(CPartArchive& ar)
{
    ColorRef color = 0;
    FillKind kind{};
    uint8_t parameter = 0;
    ar.Raw().Fields(fillFlag.value, color, kind, parameter);
    UseOldFillKind(kind);
    ar.Link(fillFlag.link);
    if (FindFill<CPaintSolid>())
        ar.Link(SolidFillColor().link);
    else
        ar.SkipLink();

    if (!fillFlag.value)
        return;
    if (kind == FillKind::Solid)
        SolidFillColor().value = color;
    SetOldFillParameter(parameter);
}

void CUnitPaintArc::PrepareDownload()
{
    CUnitPaint::PrepareDownload();
    if (!IsPie())
        return;
    // A pie goes out as pixels, so its ends can't follow anything on the panel.
    auto link = pointLinks.begin();
    for (int* coordinate : {&m_arc.start.rx(), &m_arc.start.ry(), &m_arc.end.rx(), &m_arc.end.ry()})
        *coordinate = (link++)->TakeValue(*coordinate);
}

bool CUnitPaintArc::HasPointLinks() const
{
    return std::ranges::any_of(pointLinks, &EXPROPERTY::IsPropertyRelated);
}

bool CUnitPaintArc::IsDynamic() const
{
    if (!IsPie()) {
        return HasGeometryLinks() || HasPointLinks()
               || AnyRelated(frameStyle, frameColor, frameWidth, startAngle, endAngle);
    }
    if (AnyRelated(x, y))
        return true;
    return !IsPictureFill() && (frameColor.IsRelated() || (fillFlag.value && SolidFillColor().IsRelated()));
}

void CUnitPaintArc::WriteDownload(CRecordWriter& out) const
{
    if (IsPie())
        WritePie(out);
    else
        WriteOpenArc(out);
}

void CUnitPaintArc::WriteOpenArc(CRecordWriter& out) const
{
    const bool general = HasPointLinks() || frameWidth.value != 1;
    const QPoint centre = m_arc.ellipse.Center();
    const int semiAxisX = m_arc.ellipse.Width() / 2;
    const int semiAxisY = m_arc.ellipse.Height() / 2;

    out.Begin(general ? PanelCode::DynamicArc : PanelCode::StaticArc);
    WritePoint(out, centre);
    out.U8(frameStyle);
    WriteFrameColor(out);
    if (general) {
        out.Coord(semiAxisX);
        out.Link(width.link);
        out.Coord(semiAxisY);
        out.Link(height.link);
        out.Coord(frameWidth);
        out.U16(endAngle, startAngle);
        return;
    }
    out.Coord(semiAxisX);
    out.Coord(semiAxisY);
    out.U16(endAngle.value, startAngle.value);
    for (const QPoint point : {m_arc.end, m_arc.start}) {
        const Rect fromCentre = Rect::FromPoints(centre, point).Normalized();
        out.Coord(fromCentre.Width());
        out.Coord(fromCentre.Height());
    }
}

void CUnitPaintArc::WritePie(CRecordWriter& out) const
{
    const int padding = Rect::Sum(frameWidth.Get(), 1) / 2;
    const Rect area = GetRect().Normalized().Inflated(padding, padding);
    if (IsPictureFill()) {
        WriteAsPicture(out, area.TopLeft());
        return;
    }

    const auto writeMask = [&](ColorRef outline, ColorRef inside) {
        WriteShapeMask(out, area, LinePen(outline, frameWidth.Get(), frameStyle.value), ToQColor(inside));
    };
    BeginMaskRecord(out, fillFlag.value ? PanelCode::TwoColorPicture : PanelCode::MonoPicture, area);
    WriteFrameColor(out);
    if (!fillFlag.value)
        WriteTransparentBackground(out);
    writeMask(kWhite, kBlack);
    if (fillFlag.value) {
        out.U8(fillFlag);
        WriteFillColor(out);
        writeMask(kBlack, kWhite);
    }
}

bool CUnitPaintArc::MoveBy(int dx, int dy, bool force)
{
    if (!CUnitPaint::MoveBy(dx, dy, force))
        return false;
    m_arc = m_arc.Translated({dx, dy});
    SetStoredRect(GetRect());
    UpdateDerived();
    return true;
}

void CUnitPaintArc::BeginScale(std::optional<Rect> reference)
{
    CUnitPaint::BeginScale(reference);
    if (freeScaling || !reference)
        return;

    const double fullWidth = reference->Width() ? reference->Width() : 1;
    const double fullHeight = reference->Height() ? reference->Height() : 1;
    const auto fractionOf = [&](QPoint point) {
        const QPointF offset = QPointF(point) - reference->TopLeft();
        return QPointF(offset.x() / fullWidth, offset.y() / fullHeight);
    };
    const QPointF corner = fractionOf(m_arc.ellipse.TopLeft());
    Relative() = {corner.x(), corner.y(), m_arc.ellipse.Width() / fullWidth, m_arc.ellipse.Height() / fullHeight};
    m_relativeStart = fractionOf(m_arc.start);
    m_relativeEnd = fractionOf(m_arc.end);
}

bool CUnitPaintArc::Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free)
{
    if (!CUnit::Scale(origin, reference, growX, growY, free))
        return false;

    if (freeScaling || free) {
        const auto grown = [&](QPoint point) {
            const QPointF offset = QPointF(point) - origin;
            return point + RoundedArcOffset(offset.x() * growX, offset.y() * growY);
        };
        SetArc({Rect::FromPoints(grown(m_arc.ellipse.TopLeft()), grown(m_arc.ellipse.BottomRight())),
                grown(m_arc.start), grown(m_arc.end), IsPie()});
    } else {
        const auto offsetOf = [&](QPointF fraction) {
            return RoundedArcOffset(reference.Width() * fraction.x(), reference.Height() * fraction.y());
        };
        const QPoint base = reference.TopLeft();
        const QPoint corner = base + offsetOf({Relative().left, Relative().top});
        SetArc({Rect::FromPoints(corner, corner + offsetOf({Relative().width, Relative().height})),
                base + offsetOf(m_relativeStart), base + offsetOf(m_relativeEnd), IsPie()});
    }
    return true;
}

std::unique_ptr<CTrackerBase> CUnitPaintArc::CreateTracker() const
{
    return std::make_unique<CTrackerArc>(m_arc);
}

std::unique_ptr<CFocusBase> CUnitPaintArc::CreateFocusRect() const
{
    return std::make_unique<CFocusArc>(GetRect(), m_arc, locked);
}

bool CUnitPaintArc::SetRectFromTracker(const CTrackerBase& tracker)
{
    const auto* arcTracker = dynamic_cast<const CTrackerArc*>(&tracker);
    if (locked || !arcTracker)
        return CUnitPaint::SetRectFromTracker(tracker);
    SetArc(arcTracker->GetArc());
    return true;
}

void CUnitPaintArc::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Center of the X"), PROPERTYTYPE::Coord, m_centre.rx(), x.link);
    table.Add(tr("Center of the Y"), PROPERTYTYPE::Coord, m_centre.ry(), y.link);
    table.Add(tr("Linear"), PROPERTYTYPE::LineStyle, frameStyle);
    table.Add(tr("Color"), PROPERTYTYPE::Color, frameColor);
    table.Add(tr("Hor length"), PROPERTYTYPE::Int, m_semiAxes.rwidth(), width.link);
    table.Add(tr("Ver length"), PROPERTYTYPE::Int, m_semiAxes.rheight(), height.link);
    table.Add(tr("Width"), PROPERTYTYPE::Int, frameWidth);
    table.Add(tr("Start Angle"), PROPERTYTYPE::Int, startAngle);
    table.Add(tr("End Angle"), PROPERTYTYPE::Int, endAngle);
    DescribeFillColors(table);
}

void CUnitPaintArc::DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const
{
    const ArcGeometry arc = m_arc.Translated(rect.TopLeft() - GetRect().TopLeft());
    if (arc.pie)
        DrawPie(painter, arc.ellipse, arc.start, arc.end, pen, brush);
    else
        DrawArc(painter, arc.ellipse, arc.start, arc.end, pen);
}

// The pictures and masks of a shape, and the pieces that the shapes' panel records share.

#include "PlavEx/display/shapes/UnitPaint.h"

#include "Dll/PlavExLib/Paint.h"
#include "Platform/Raster.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/catalogue/PanelBitmaps.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/tree/HstyMap.h"
#include "PlavEx/tree/HstyRoot.h"

Rect CUnitPaint::GetPictureRect() const
{
    // A panel can't take a picture without pixels.
    const Rect bounds = GetRect().Normalized();
    return Rect::FromSize(bounds.TopLeft(), bounds.Size().expandedTo({1, 1}));
}

Rect CUnitPaint::GetShownPictureRect() const
{
    // Sizes from files may be out of all proportion to a panel, which shows no more than its screen. A shape that a
    // link moves may land anywhere, and is made whole where a picture can hold it.
    const Rect whole = GetPictureRect();
    if (placeMayMove && CanBePicture(whole.Size()))
        return whole;
    const Rect shown = whole.Intersected(Rect::FromSize({0, 0}, GetOwner().GetLcdSize()));
    return shown.IsEmpty() ? Rect::FromSize(whole.TopLeft(), {1, 1}) : shown;
}

Rect CUnitPaint::GetPicturePiece() const
{
    const Rect whole = GetPictureRect();
    return GetShownPictureRect().Translated(Rect::Difference(0, whole.left), Rect::Difference(0, whole.top));
}

CResRef CUnitPaint::StoreFillPicture() const
{
    return GetOwner().GetRoot().RefPicture(ResourceType::ShapePictures,
                                           m_fill->Render(GetPictureRect(), GetPicturePiece()));
}

CHstyMap* CUnitPaint::FindStoredPicture() const
{
    auto* picture = m_fillPicture.ResolveAs<CHstyMap>();
    return picture && picture->GetSize() == GetPicturePiece().Size() ? picture : nullptr;
}

void CUnitPaint::RenderBitmap()
{
    m_preview = {};
    if (IsPictureFill())
        m_fillPicture = StoreFillPicture();
    else
        m_fillPicture.Reset();
}

QImage CUnitPaint::BuildMask() const
{
    const Rect piece = GetPicturePiece();
    CPaint canvas(piece.Size(), kWhite);
    DrawShape(canvas.Painter(), Rect::FromSize(-piece.TopLeft(), GetPictureRect().Size()), LinePen(kWhite), Qt::black);
    return canvas.DetachBitmap();
}

void CUnitPaint::DrawFillPicture(QPainter& painter) const
{
    const Rect piece = GetPicturePiece();
    if (m_preview.isNull() || m_previewPiece != piece) {
        m_previewPiece = piece;
        // A pasted shape has no picture in the store yet, and painting must not change the project.
        if (CHstyMap* stored = FindStoredPicture()) {
            m_preview = stored->GetBitmap();
        } else {
            m_preview = m_fill->Render(GetPictureRect(), piece);
            GetPanel().ConvertBitmapColors(m_preview);
        }
        if (NeedsMask() && !m_preview.isNull())
            m_preview = WithMask(m_preview, BuildMask());
    }
    painter.drawImage(GetShownPictureRect().TopLeft(), m_preview);
}

CResRef CUnitPaint::GetDownMap() const
{
    if (m_fillPicture.GetType() == ResourceType::DownMaps)
        return m_fillPicture;
    return GetOwner().RefDownMap(FindStoredPicture() ? m_fillPicture : StoreFillPicture());
}

void CUnitPaint::RegisterResources()
{
    CUnit::RegisterResources();
    if (IsPictureFill())
        m_fillPicture = GetDownMap();
}

void CUnitPaint::PrepareDownload()
{
    CUnit::PrepareDownload();
    // The download context holds no share of its pictures.
    if (IsPictureFill())
        m_fillPicture = GetDownMap();
}

void CUnitPaint::WritePoint(CRecordWriter& out, QPoint point) const
{
    out.Coord(point.x());
    out.Link(x.link);
    out.Coord(point.y());
    out.Link(y.link);
}

void CUnitPaint::WriteFrameColor(CRecordWriter& out) const
{
    out.Color(EffectiveFrameColor());
    out.Link(frameColor.link);
}

void CUnitPaint::WriteFillColor(CRecordWriter& out) const
{
    out.Color(EffectiveFillColor());
    out.Link(SolidFillColor().link);
}

void CUnitPaint::WriteMask(CRecordWriter& out, const QImage& mask) const
{
    const std::optional<QByteArray> bits = ToMonoBitsWhite16(GetPanel(), mask);
    if (!bits)
        out.Refuse(tr("The shape can't be turned into a picture."));
    out.I32(bits->size());
    out.Raw().Write(*bits);
}

void CUnitPaint::WriteAsPicture(CRecordWriter& out, QPoint position) const
{
    const int index = out.Context().GetMapIndex(m_fillPicture);
    if (index < 0)
        out.Refuse(tr("The shape can't be turned into a picture."));

    // The picture holds only what the screen shows of the shape.
    const QPoint piece = GetPicturePiece().TopLeft();
    out.Begin(PanelCode::Map);
    WritePoint(out, {Rect::Sum(position.x(), piece.x()), Rect::Sum(position.y(), piece.y())});
    out.Count16(index);
    out.U8(NeedsMask());
    if (NeedsMask())
        WriteMask(out, BuildMask());
    if (out.Context().IsSimulatorBuild())
        out.U8(false); // no watermark
}

void CUnitPaint::BeginMaskRecord(CRecordWriter& out, PanelCode code, const Rect& area) const
{
    out.Begin(code);
    WritePoint(out, area.TopLeft());
    out.Coord(area.Height());
    out.Coord(area.Width());
}

void CUnitPaint::WriteTransparentBackground(CRecordWriter& out)
{
    out.U8(Linked<bool>{true});
    out.Color(Linked<ColorRef>{kBlack});
}

void CUnitPaint::WriteShapeMask(CRecordWriter& out, const Rect& area, const QPen& pen, const QBrush& brush) const
{
    CPaint canvas(area.Size(), kBlack);
    DrawShape(canvas.Painter(), GetRect().Translated(-area.TopLeft()), pen, brush);
    const QImage mask = canvas.DetachBitmap();
    if (area.IsEmpty())
        out.I32(0);
    else
        WriteMask(out, mask);
}

#include "PlavEx/display/shapes/UnitPaintEllipse.h"

#include "PlavEx/display/shapes/tracking/TrackerEllipse.h"
#include "PlavEx/parts/RecordWriter.h"

std::unique_ptr<CTrackerBase> CUnitPaintEllipse::CreateTracker() const
{
    return std::make_unique<CTrackerEllipse>(GetRect());
}

void CUnitPaintEllipse::DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const
{
    // The panel knows the ellipse by its centre and radii only: drawn from them, it looks here as it will there.
    const QPoint centre = rect.Center();
    const QSize radii(Rect::Difference(rect.Width(), 1) / 2, Rect::Difference(rect.Height(), 1) / 2);
    DrawEllipse(painter, Rect::FromSize(centre, {0, 0}).Inflated(radii.width(), radii.height()), pen, brush);
}

void CUnitPaintEllipse::WriteShape(CRecordWriter& out) const
{
    out.Begin(PanelCode::Ellipse);
    WritePoint(out, GetRect().Center());
    out.Coord(Rect::Difference(width.value, 1) / 2);
    out.Link(width.link);
    out.Coord(Rect::Difference(height.value, 1) / 2);
    out.Link(height.link);
    WriteFrameAndFill(out);
}

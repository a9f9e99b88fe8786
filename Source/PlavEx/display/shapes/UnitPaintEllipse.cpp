#include "PlavEx/display/shapes/UnitPaintEllipse.h"

#include "PlavEx/display/shapes/tracking/TrackerEllipse.h"
#include "PlavEx/parts/RecordWriter.h"

std::unique_ptr<CTrackerBase> CUnitPaintEllipse::CreateTracker() const
{
    return std::make_unique<CTrackerEllipse>(GetRect());
}

void CUnitPaintEllipse::DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const
{
    DrawEllipse(painter, rect, pen, brush);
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

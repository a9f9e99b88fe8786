/*
 * Draws a rectangle and writes its record: the geometry first, then the frame and fill fields
 * common to box shapes.
 */
#include "PlavEx/display/shapes/UnitPaintRect.h"

#include "PlavEx/parts/RecordWriter.h"

void CUnitPaintRect::DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const
{
    DrawRectangle(painter, rect, pen, brush);
}

void CUnitPaintRect::WriteShape(CRecordWriter& out) const
{
    out.Begin(PanelCode::Rect);
    out.Geometry();
    WriteFrameAndFill(out);
}

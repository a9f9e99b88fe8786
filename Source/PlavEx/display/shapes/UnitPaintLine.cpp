/*
 * Draws, edits and sends a straight line that is kept as a start point with a signed width and
 * height. Hits, the tracker and the focus work on the two end points, because the rectangle
 * between them may be empty or turned round.
 */
#include "PlavEx/display/shapes/UnitPaintLine.h"

#include "PlavEx/display/shapes/tracking/ShapeFocus.h"
#include "PlavEx/display/shapes/tracking/TrackerLine.h"
#include "PlavEx/parts/RecordWriter.h"

CUnitPaintLine::CUnitPaintLine(CUnitOwner& owner) : CUnitPaint(owner, InsertCommand::PaintLine)
{
    fillFlag.value = false;
}

void CUnitPaintLine::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Line);
    out.LineGeometry();
    out.U8(frameStyle);
    out.Coord(frameWidth);
    // The record has no field for the percentage, so it is worked into the colour beforehand.
    out.Color(MeekBlendColor(frameColor.value, GetMeekFill().percent));
    out.Link(frameColor.link);
}

void CUnitPaintLine::ClampInto(const Rect& bounds)
{
    // A line without width can stand exactly on the right edge: x = 320 in bounds from 0 to 320
    // becomes 319. The bottom edge is treated alike.
    if (width.value == 0 && x.value == bounds.right)
        --x.value;
    if (height.value == 0 && y.value == bounds.bottom)
        --y.value;
    CUnitPaint::ClampInto(bounds);
}

bool CUnitPaintLine::HitTest(QPoint point, bool force) const
{
    const Rect line = Rect::FromSize(x.value, y.value, width.value, height.value);
    return (force || marked) && PtNearSegment(line.TopLeft(), line.BottomRight(), point);
}

std::unique_ptr<CTrackerBase> CUnitPaintLine::CreateTracker() const
{
    return std::make_unique<CTrackerLine>(GetPosition(), GetBottomRight());
}

std::unique_ptr<CFocusBase> CUnitPaintLine::CreateFocusRect() const
{
    return std::make_unique<CFocusLine>(GetPosition(), GetBottomRight(), locked);
}

bool CUnitPaintLine::SetRectFromTracker(const CTrackerBase& tracker)
{
    if (locked)
        return false;
    SetStoredRect(tracker.GetRect());
    return true;
}

void CUnitPaintLine::DescribeProperties(CPropertyTable& table)
{
    CUnitPaint::DescribeProperties(table);
    table.Add(tr("Linear"), PROPERTYTYPE::LineStyle, frameStyle);
    table.Add(tr("Width"), PROPERTYTYPE::LineWidth, frameWidth);
    table.Add(tr("Color"), PROPERTYTYPE::Color, frameColor);
}

void CUnitPaintLine::DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush&) const
{
    // The comparisons count as 0 or 1. A width of -4 with a height of 0 gives (1, 0), which draws
    // the end one pixel further left.
    const QPoint overshoot(rect.right < rect.left, rect.bottom < rect.top);
    DrawLine(painter, rect.TopLeft(), rect.BottomRight() - overshoot, pen);
}

/*
 * Draws, stores and sends a rectangle with round corners; one diameter serves the tracker, the
 * drawing and the record.
 */
#include "PlavEx/display/shapes/UnitPaintRectRound.h"

#include "PlavEx/display/shapes/tracking/TrackerRoundRect.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

// Has to run before WriteDownload, where a width of 1 makes the overhang (1 - 1) >> 1 = 0.
void CUnitPaintRectRound::PrepareDownload()
{
    CUnitPaintBox::PrepareDownload();
    // A picture has no frame, so it must not be moved by half the width of one.
    if (fillFlag.value && !HasPlainFill())
        frameWidth.value = 1;
}

std::unique_ptr<CTrackerBase> CUnitPaintRectRound::CreateTracker() const
{
    return std::make_unique<CTrackerRoundRect>(GetRect().Normalized(), corner);
}

void CUnitPaintRectRound::DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const
{
    DrawRoundRect(painter, rect, corner, pen, brush);
}

void CUnitPaintRectRound::SerializeShape(CPartArchive& ar, int oldVersion)
{
    constexpr int kFirstVersionWithCorner = 4;
    // Older files have no corner, so the default set in the class stays.
    if (oldVersion >= kFirstVersionWithCorner)
        ar.I32(corner);
}

void CUnitPaintRectRound::WriteShape(CRecordWriter& out) const
{
    out.Begin(PanelCode::RectRound);
    out.Geometry();
    WriteFrameAndFill(out);
    out.U16(corner);
}

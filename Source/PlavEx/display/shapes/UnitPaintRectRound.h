/*
 * Adds a corner diameter to the box shape, with the overrides that store, edit, draw and send it.
 * CUnitPaintBox::Serialize calls SerializeShape after the common fields and before the old fill,
 * so the corner has its place there.
 */
#pragma once

#include "PlavEx/display/shapes/UnitPaintBox.h"

/// A rectangle with round corners.
class CUnitPaintRectRound : public CUnitPaintBox
{
public:
    explicit CUnitPaintRectRound(CUnitOwner& owner) : CUnitPaintBox(owner, InsertCommand::PaintRectRound) {}

    /// The diameter of the corners.
    int32_t corner = 10;

    void PrepareDownload() override;
    std::unique_ptr<CTrackerBase> CreateTracker() const override;

protected:
    QString GetClassName() const override { return tr("Round Rect"); }
    void DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const override;
    void SerializeShape(CPartArchive& ar, int oldVersion) override;
    void WriteShape(CRecordWriter& out) const override;
};

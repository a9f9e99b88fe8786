/*
 * Declares the plainest box shape, which leaves storing and the choice of record to its base
 * class.
 */
#pragma once

#include "PlavEx/display/shapes/UnitPaintBox.h"

/// A rectangle.
class CUnitPaintRect : public CUnitPaintBox
{
public:
    explicit CUnitPaintRect(CUnitOwner& owner) : CUnitPaintBox(owner, InsertCommand::PaintRect) {}

protected:
    QString GetClassName() const override { return tr("Rect"); }
    void DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const override;
    // The shape covers its whole picture, so no mask is sent.
    bool NeedsMask() const override { return false; }
    void WriteShape(CRecordWriter& out) const override;
};

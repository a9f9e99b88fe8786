#pragma once

#include "PlavEx/display/shapes/UnitPaintBox.h"

/// The ellipse inside the part's rectangle. The panel knows it by its centre, so that is what links of x and y give.
class CUnitPaintEllipse : public CUnitPaintBox
{
public:
    explicit CUnitPaintEllipse(CUnitOwner& owner) : CUnitPaintBox(owner, InsertCommand::PaintEllipse) {}

    void PushPositionToContained() override { PushPosition(GetRect().Center()); }
    std::unique_ptr<CTrackerBase> CreateTracker() const override;

protected:
    QString GetClassName() const override { return tr("Ellipse/Circle"); }
    void DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const override;
    void WriteShape(CRecordWriter& out) const override;
};

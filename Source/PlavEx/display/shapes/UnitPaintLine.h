#pragma once

#include "PlavEx/display/shapes/UnitPaint.h"

/// A straight line from (x, y). Its width and height lead to the other end, and may be 0 or negative.
class CUnitPaintLine : public CUnitPaint
{
    Q_DECLARE_TR_FUNCTIONS(CUnitPaintLine)

public:
    explicit CUnitPaintLine(CUnitOwner& owner);

    void WriteDownload(CRecordWriter& out) const override;
    void EnsureMinimumSize() override {}
    void ClampInto(const Rect& bounds) override;
    bool HitTest(QPoint point, bool force) const override;
    std::unique_ptr<CTrackerBase> CreateTracker() const override;
    std::unique_ptr<CFocusBase> CreateFocusRect() const override;
    bool SetRectFromTracker(const CTrackerBase& tracker) override;

protected:
    QString GetClassName() const override { return tr("Line"); }
    void DescribeProperties(CPropertyTable& table) override;
    void DrawShape(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush) const override;
};

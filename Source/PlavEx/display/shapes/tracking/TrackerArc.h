#pragma once

#include "PlavEx/display/shapes/tracking/ArcGeometry.h"
#include "PlavEx/parts/tracking/TrackerBase.h"

/// Draws an arc, moves or resizes it, or drags one of its ends around the ellipse.
class CTrackerArc : public CTrackerBase
{
public:
    explicit CTrackerArc(const ArcGeometry& arc) : m_arc(arc) {}

    Rect GetRect() const override { return m_arc.GetArcBoundRect(); }
    const ArcGeometry& GetArc() const { return m_arc; }

protected:
    void StartAt(QPoint point) override;
    void Begin() override;
    void MoveBy(QPoint offset) override;
    QPainterPath GetOutline() const override;
    bool OnLButtonUp(QPoint point) override;

private:
    void FitEllipseToEnds();
    void ScaleToBounds();

    ArcGeometry m_arc;
    ArcGeometry m_original; ///< resizing always starts from here, so that errors don't add up
    Rect m_bounds;
};

#pragma once

#include "PlavEx/parts/tracking/TrackerBase.h"

#include <QPolygon>

/// Draws a figure click by click until a double click, moves or resizes it, or drags one of its vertices.
class CTrackerPolyline : public CTrackerBase
{
public:
    CTrackerPolyline(const Rect& bounds, const QPolygon& relativePoints, bool closed)
        : m_bounds(bounds), m_relativePoints(relativePoints), m_closed(closed)
    {}

    Rect GetRect() const override { return m_bounds; }
    /// In millionths of GetRect().
    const QPolygon& GetPoints() const { return m_relativePoints; }
    bool IsClosed() const { return m_closed; }

protected:
    void StartAt(QPoint point) override;
    void Begin() override;
    void MoveBy(QPoint offset) override;
    void Finish() override;
    QPainterPath GetOutline() const override;
    bool OnLButtonDown(QPoint point) override;
    bool OnLButtonUp(QPoint) override { return !m_drawing; }
    bool OnLButtonDblClk(QPoint point) override;

private:
    bool IsWholeShape() const { return IsResizeHandle(GetHandle()) || GetHandle() == HandleType::Body; }

    Rect m_bounds;
    QPolygon m_relativePoints;
    bool m_closed;
    bool m_drawing = false;
    QPolygon m_points;
    QPoint m_current; ///< the free end while drawing
};

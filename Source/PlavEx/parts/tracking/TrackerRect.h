#pragma once

#include "PlavEx/parts/tracking/TrackerBase.h"

/// Draws out, places, moves or resizes a rectangle. It is also the rubber band of the area selection.
class CTrackerRect : public CTrackerBase
{
public:
    explicit CTrackerRect(const Rect& rect = {}, bool moveMode = false) : m_rect(rect) { SetMoveMode(moveMode); }

    Rect GetRect() const override { return m_rect; }

protected:
    void StartAt(QPoint point) override;
    void MoveBy(QPoint offset) override;
    QPainterPath GetOutline() const override;
    bool OnLButtonDown(QPoint point) override;

private:
    Rect m_rect;
};

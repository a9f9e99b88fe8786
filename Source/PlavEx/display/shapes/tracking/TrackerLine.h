#pragma once

#include "PlavEx/parts/tracking/TrackerBase.h"

/// Draws a line, or drags the whole line or one of its ends.
class CTrackerLine : public CTrackerBase
{
public:
    CTrackerLine(QPoint start, QPoint end) : m_start(start), m_end(end) {}

    /// From the start to the end.
    Rect GetRect() const override { return Rect::FromPoints(m_start, m_end); }

protected:
    void StartAt(QPoint point) override { m_start = m_end = point; }
    void MoveBy(QPoint offset) override;
    QPainterPath GetOutline() const override;

private:
    QPoint m_start;
    QPoint m_end;
};

/*
 * Moves one end of the line, or both by the same offset; while the line is being drawn, the mouse
 * holds its end.
 */
#include "PlavEx/display/shapes/tracking/TrackerLine.h"

#include <QPainterPath>

void CTrackerLine::MoveBy(QPoint offset)
{
    switch (GetHandle()) {
    case HandleType::FirstPoint: m_start += offset; break;
    case HandleType::SecondPoint:
    case HandleType::None: m_end += offset; break;
    case HandleType::Body: {
        // GetRect runs from start to end and can be inside out, so it is normalized before
        // KeepInside measures it.
        Rect moved = GetRect().Normalized().Translated(offset);
        offset += KeepInside(moved);
        m_start += offset;
        m_end += offset;
        break;
    }
    default: break;
    }
}

QPainterPath CTrackerLine::GetOutline() const
{
    QPainterPath outline(m_start);
    outline.lineTo(m_end);
    return outline;
}

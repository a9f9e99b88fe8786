/*
 * Applies the offsets of a gesture to a rectangle, which in move mode travels whole and otherwise
 * changes as its handle demands.
 */
#include "PlavEx/parts/tracking/TrackerRect.h"

#include <QPainterPath>

void CTrackerRect::StartAt(QPoint point)
{
    m_rect = Rect::FromSize(point, IsMoveMode() ? m_rect.Size() : QSize(0, 0));
    // A carried rectangle has a size already, so it needs no press before it follows the mouse.
    if (IsMoveMode())
        Activate();
}

void CTrackerRect::MoveBy(QPoint offset)
{
    if (IsMoveMode()) {
        m_rect = m_rect.Translated(offset);
        KeepInside(m_rect);
    } else {
        ResizeByHandle(offset, m_rect);
    }
}

QPainterPath CTrackerRect::GetOutline() const
{
    QPainterPath outline;
    outline.addRect(m_rect.ToQRect());
    return outline;
}

bool CTrackerRect::OnLButtonDown(QPoint point)
{
    // The base's answer is dropped: a press never ends this gesture, but a release does.
    if (!IsMoveMode())
        CTrackerBase::OnLButtonDown(point);
    return false;
}

#pragma once

#include "PlavEx/parts/tracking/TrackerRect.h"

#include <QPainterPath>

/// A rectangle tracker that shows round corners of the given diameter.
class CTrackerRoundRect : public CTrackerRect
{
public:
    CTrackerRoundRect(const Rect& rect, int corner) : CTrackerRect(rect), m_corner(corner) {}

protected:
    QPainterPath GetOutline() const override
    {
        QPainterPath outline;
        outline.addRoundedRect(GetRect().ToQRect(), m_corner / 2.0, m_corner / 2.0);
        return outline;
    }

private:
    int m_corner;
};

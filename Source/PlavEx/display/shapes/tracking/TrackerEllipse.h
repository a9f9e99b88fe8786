#pragma once

#include "PlavEx/parts/tracking/TrackerRect.h"

#include <QPainterPath>

/// A rectangle tracker that shows the ellipse inside its rectangle.
class CTrackerEllipse : public CTrackerRect
{
public:
    explicit CTrackerEllipse(const Rect& rect) : CTrackerRect(rect) {}

protected:
    QPainterPath GetOutline() const override
    {
        QPainterPath outline;
        outline.addEllipse(GetRect().ToQRect());
        return outline;
    }
};

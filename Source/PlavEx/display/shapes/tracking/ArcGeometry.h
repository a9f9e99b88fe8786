#pragma once

#include "Platform/Rect.h"

/// The piece of an ellipse that runs clockwise from `start` to `end`; a pie is closed through the centre.
struct ArcGeometry
{
    Rect ellipse;
    QPoint start;
    QPoint end;
    bool pie = false;

    [[nodiscard]] ArcGeometry Translated(QPoint by) const
    {
        return {ellipse.Translated(by), start + by, end + by, pie};
    }

    /// The smallest rectangle that holds what is drawn.
    Rect GetArcBoundRect() const;
    /// Whole degrees, 0 to 359, counter-clockwise from three o'clock; 0 for the centre itself.
    int AngleOf(QPoint point) const;
    /// Where the ray from the centre through the point meets the ellipse.
    QPoint Projected(QPoint point) const;
};

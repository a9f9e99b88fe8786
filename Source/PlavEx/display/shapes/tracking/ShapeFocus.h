#pragma once

#include "PlavEx/display/shapes/tracking/ArcGeometry.h"
#include "PlavEx/parts/tracking/FocusBase.h"

#include <QPolygon>

/// A selected line: a handle on each end, and no others.
class CFocusLine : public CFocusBase
{
public:
    CFocusLine(QPoint start, QPoint end, bool locked) : CFocusBase(Rect::FromPoints(start, end), BodyType(locked))
    {
        AddEndHandles(start, end);
    }

protected:
    bool IsOnBody(QPoint point) const override
    {
        return PtNearSegment(GetArea().TopLeft(), GetArea().BottomRight(), point);
    }
};

/// A selected arc: a handle on each end, and eight on its bounding rectangle.
class CFocusArc : public CFocusBase
{
public:
    CFocusArc(const Rect& bounds, const ArcGeometry& arc, bool locked) : CFocusBase(bounds, BodyType(locked))
    {
        AddEndHandles(arc.start, arc.end);
        AddRectHandles(bounds);
    }
};

/// A selected polyline or polygon: a handle on each vertex, and eight on its bounding rectangle.
class CFocusPolyline : public CFocusBase
{
public:
    CFocusPolyline(const Rect& bounds, const QPolygon& vertices, bool locked) : CFocusBase(bounds, BodyType(locked))
    {
        for (int i = 0; i < vertices.size(); ++i)
            AddPointHandle(vertices[i], HandleType::Vertex, i, Rgb(255, 255, 0));
        AddRectHandles(bounds);
    }
};

#pragma once

#include "Platform/Color.h"
#include "Platform/Rect.h"

#include <QPolygon>
#include <QRandomGenerator>

#include <array>

class QPainter;

// The editor has no samples, so each chart previews values of its own that it makes up and never stores.

/// Random values from 0 to 99.
template <size_t Count>
struct SamplePercents : std::array<int, Count>
{
    SamplePercents()
    {
        for (int& percent : *this)
            percent = QRandomGenerator::global()->bounded(100);
    }
};

/// Four random points of a plane.
class CSamplePairs
{
public:
    QPolygon PlacedIn(const Rect& area) const;

private:
    SamplePercents<4> m_x;
    SamplePercents<4> m_y;
};

/// The square that reaches `reach` from the point.
Rect MarkAround(QPoint point, int reach = 2);
void DrawSquareMarks(QPainter& painter, const QPolygon& points, ColorRef color, int reach = 2);

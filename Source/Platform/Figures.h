#pragma once

#include "Platform/Color.h"
#include "Platform/Rect.h"

#include <QPen>

#include <span>

class QImage;
class QPainter;
class QPainterPath;
class QPolygon;

// Lines and figures with the same pixels in the editor and on a panel. The outline of a figure runs along the outermost
// pixels of its rectangle, and a thick one is centred on them. The painter's own pen and brush are left as they were.

/// The stored line styles.
enum class PenStyle : std::int32_t { Solid, Dash, Dot, DashDot, DashDotDot, Null, InsideFrame };

/// Widths below 1 count as 1. Only thin lines can be broken: a thick one is solid whatever its style, unless Null.
QPen LinePen(ColorRef color, int width = 1, PenStyle style = PenStyle::Solid);

/// Fills nothing when the rectangle is empty or inverted.
void FillRect(QPainter& painter, const Rect& rect, ColorRef color);

void DrawRectangle(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush = {});
/// `corner` is the diameter of the corners.
void DrawRoundRect(QPainter& painter, const Rect& rect, int corner, const QPen& pen, const QBrush& brush = {});
void DrawEllipse(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush = {});

/// The way clockwise along the ellipse, between the rays from its centre through `start` and `end`; all the way round
/// when they are the same. A pie is closed through the centre.
QPainterPath ArcPath(const Rect& ellipse, QPoint start, QPoint end, bool pie);
void DrawArc(QPainter& painter, const Rect& ellipse, QPoint start, QPoint end, const QPen& pen);
void DrawPie(QPainter& painter, const Rect& ellipse, QPoint start, QPoint end, const QPen& pen, const QBrush& brush);

// A thin line leaves out its last pixel.
void DrawLine(QPainter& painter, QPoint from, QPoint to, const QPen& pen);
void DrawPolyline(QPainter& painter, const QPolygon& points, const QPen& pen);
/// The pixels of DrawPolyline, for a line with many points to a pixel column: where the points follow each other in
/// one column, their stretch of it is drawn as one line. Pens other than thin solid ones draw as DrawPolyline.
void DrawDensePolyline(QPainter& painter, const QPolygon& points, const QPen& pen);
/// The same with a thin solid pen of that colour, onto an image of 32 bits a pixel that `painter` draws on without a
/// transformation, clipped to the image. Much of it is set on the image itself, which is faster.
void DrawDensePolyline(QImage& image, QPainter& painter, const QPolygon& points, ColorRef color);
/// What a line of many points draws in one pixel column: the stretch from `top` to `bottom`, none when `top` lies
/// below `bottom`, and the rows where it enters the column and where it leaves it.
struct DenseColumn
{
    int x = 0;
    int top = 0;
    int bottom = -1;
    int first = 0;
    int last = 0;
};
/// The pixels of DrawDensePolyline onto such an image, for a line given by its columns from left to right.
void DrawDenseColumns(QImage& image, QPainter& painter, std::span<const DenseColumn> columns, ColorRef color);
/// Where the outline crosses itself, inside and outside alternate.
void DrawPolygon(QPainter& painter, const QPolygon& points, const QPen& pen, const QBrush& brush = {});

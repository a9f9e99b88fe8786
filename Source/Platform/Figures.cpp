#include "Platform/Figures.h"

#include "Platform/Raster.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <limits>

namespace {

/// Lends the painter a pen and a brush.
class CFigureTools
{
public:
    CFigureTools(QPainter& painter, const QPen& pen, const QBrush& brush = {})
        : m_painter(painter), m_pen(painter.pen()), m_brush(painter.brush())
    {
        painter.setPen(pen);
        painter.setBrush(brush);
    }
    ~CFigureTools()
    {
        m_painter.setPen(m_pen);
        m_painter.setBrush(m_brush);
    }
    Q_DISABLE_COPY_MOVE(CFigureTools)

private:
    QPainter& m_painter;
    QPen m_pen;
    QBrush m_brush;
};

/// Qt draws an outline one pixel beyond the right and bottom of what it fills.
QRect FigureBox(const Rect& rect, const QPen& pen)
{
    return pen.style() == Qt::NoPen ? rect.ToQRect() : rect.ToQRect().adjusted(0, 0, -1, -1);
}

bool HasNoPixels(const Rect& rect)
{
    return rect.Normalized().IsEmpty();
}

} // namespace

QPen LinePen(ColorRef color, int width, PenStyle style)
{
    if (style == PenStyle::Null)
        return Qt::NoPen;
    if (width > 1)
        return {ToQColor(color), qreal(width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};

    QPen pen(ToQColor(color));
    switch (style) {
    case PenStyle::Dash: pen.setDashPattern({18, 6}); break;
    case PenStyle::Dot: pen.setDashPattern({3, 3}); break;
    case PenStyle::DashDot: pen.setDashPattern({9, 6, 3, 6}); break;
    case PenStyle::DashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    default: break;
    }
    return pen;
}

void FillRect(QPainter& painter, const Rect& rect, ColorRef color)
{
    if (!rect.IsEmpty())
        painter.fillRect(rect.ToQRect(), ToQColor(color));
}

void DrawRectangle(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush)
{
    if (HasNoPixels(rect))
        return;
    QPen cornered = pen;
    cornered.setJoinStyle(Qt::MiterJoin);
    const CFigureTools tools(painter, cornered, brush);
    painter.drawRect(FigureBox(rect, pen));
}

void DrawRoundRect(QPainter& painter, const Rect& rect, int corner, const QPen& pen, const QBrush& brush)
{
    if (HasNoPixels(rect))
        return;
    const CFigureTools tools(painter, pen, brush);
    // Unless a thin outline runs through the centres of its pixels, each of the four corners comes out differently.
    const double shift = pen.style() != Qt::NoPen && pen.width() <= 1 ? 0.5 : 0;
    painter.drawRoundedRect(QRectF(FigureBox(rect, pen)).translated(shift, shift), corner / 2.0, corner / 2.0);
}

void DrawEllipse(QPainter& painter, const Rect& rect, const QPen& pen, const QBrush& brush)
{
    if (HasNoPixels(rect))
        return;
    const CFigureTools tools(painter, pen, brush);
    painter.drawEllipse(FigureBox(rect, pen));
}

QPainterPath ArcPath(const Rect& ellipse, QPoint start, QPoint end, bool pie)
{
    QPainterPath path;
    if (HasNoPixels(ellipse))
        return path;

    // Qt measures angles on the circle that the ellipse is stretched from. In real numbers, which hold any extent.
    const Rect corners = ellipse.Normalized();
    const QRectF whole(QPointF(corners.left, corners.top), QPointF(corners.right, corners.bottom));
    const QRectF box = whole.adjusted(0, 0, -1, -1);
    // On the ellipse that is drawn, so that the ends lie on the lines from its centre through the points.
    const auto angleOf = [&box](QPoint point) {
        const QPointF offset = point - box.center();
        return qRadiansToDegrees(std::atan2(-offset.y() * box.width(), offset.x() * box.height()));
    };
    const double from = angleOf(start);
    double sweep = angleOf(end) - from;
    while (sweep >= 0)
        sweep -= 360;

    path.arcMoveTo(box, from);
    path.arcTo(box, from, sweep);
    if (pie) {
        path.lineTo(box.center());
        path.closeSubpath();
    }
    return path;
}

void DrawArc(QPainter& painter, const Rect& ellipse, QPoint start, QPoint end, const QPen& pen)
{
    painter.strokePath(ArcPath(ellipse, start, end, false), pen);
}

void DrawPie(QPainter& painter, const Rect& ellipse, QPoint start, QPoint end, const QPen& pen, const QBrush& brush)
{
    const CFigureTools tools(painter, pen, brush);
    painter.drawPath(ArcPath(ellipse, start, end, true));
}

void DrawLine(QPainter& painter, QPoint from, QPoint to, const QPen& pen)
{
    const CFigureTools tools(painter, pen);
    DrawLineWithoutLastPixel(painter, from, to);
}

void DrawPolyline(QPainter& painter, const QPolygon& points, const QPen& pen)
{
    const CFigureTools tools(painter, pen);
    for (qsizetype i = 1; i < points.size(); ++i)
        DrawLineWithoutLastPixel(painter, points[i - 1], points[i]);
}

void DrawDensePolyline(QPainter& painter, const QPolygon& points, const QPen& pen)
{
    if (pen.width() > 1 || pen.style() != Qt::SolidLine)
        return DrawPolyline(painter, points, pen);

    // Each line leaves out its last pixel, so the lines within a column together cover one stretch of it, from the
    // lowest pixel that one of them covers to the highest. The lines from one column to the next are kept.
    QVector<QLine> lines;
    QVector<QPoint> pixels;
    const auto add = [&](QPoint from, QPoint to) {
        if (const std::optional<QLine> line = LineWithoutLastPixel(from, to)) {
            if (line->p1() == line->p2())
                pixels << line->p1();
            else
                lines << *line;
        }
    };
    for (qsizetype first = 0; first < points.size();) {
        const int x = points[first].x();
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
        qsizetype last = first;
        for (; last + 1 < points.size() && points[last + 1].x() == x; ++last) {
            const int from = points[last].y();
            const int to = points[last + 1].y();
            if (from != to) {
                top = std::min(top, to > from ? from : to + 1);
                bottom = std::max(bottom, to > from ? to - 1 : from);
            }
        }
        if (top <= bottom)
            add({x, top}, {x, bottom + 1});
        if (last + 1 < points.size())
            add(points[last], points[last + 1]);
        first = last + 1;
    }

    const CFigureTools tools(painter, pen);
    if (!lines.isEmpty())
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    if (!pixels.isEmpty())
        painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
}

void DrawPolygon(QPainter& painter, const QPolygon& points, const QPen& pen, const QBrush& brush)
{
    const CFigureTools tools(painter, pen, brush);
    painter.drawPolygon(points, Qt::OddEvenFill);
}

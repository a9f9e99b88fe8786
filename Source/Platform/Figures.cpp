#include "Platform/Figures.h"

#include "Platform/Raster.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <limits>
#include <unordered_map>
#include <vector>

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

namespace {

/// Each line leaves out its last pixel, so the lines within a column together cover one stretch of it, from the
/// lowest pixel that one of them covers to the highest. Calls `stretch` (x, top, bottom) for each such stretch and
/// `line` for each line from one column to the next.
void ForDenseLines(const QPolygon& points, const auto& stretch, const auto& line)
{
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
            stretch(x, top, bottom);
        if (last + 1 < points.size())
            line(points[last], points[last + 1]);
        first = last + 1;
    }
}

/// Collects what thin lines without their last pixel cover, to draw them all at once.
class CThinLines
{
public:
    void Add(QPoint from, QPoint to)
    {
        if (const std::optional<QLine> line = LineWithoutLastPixel(from, to)) {
            if (line->p1() == line->p2())
                m_pixels << line->p1();
            else
                m_lines << *line;
        }
    }

    void Draw(QPainter& painter, const QPen& pen) const
    {
        const CFigureTools tools(painter, pen);
        if (!m_lines.isEmpty())
            painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
        if (!m_pixels.isEmpty())
            painter.drawPoints(m_pixels.data(), static_cast<int>(m_pixels.size()));
    }

private:
    QVector<QLine> m_lines;
    QVector<QPoint> m_pixels;
};

/// How many pixels of a line without its last pixel, one column to the right and `rise` rows down, the painter puts in
/// its first column, the others going into the second; nothing when they don't fall so. Learnt from the painter once
/// for each rise, since a line is drawn alike wherever it lies whole within its picture.
std::optional<int> FirstColumnPixels(int rise)
{
    thread_local std::unordered_map<int, std::optional<int>> learnt;
    if (const auto known = learnt.find(rise); known != learnt.end())
        return known->second;
    const int steps = std::abs(rise);
    QImage scratch(4, steps + 4, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    const QPoint from(1, rise > 0 ? 2 : steps + 1);
    {
        QPainter painter(&scratch);
        painter.setClipRect(scratch.rect());
        painter.setPen(LinePen(kBlack));
        DrawLineWithoutLastPixel(painter, from, from + QPoint(1, rise));
    }
    // Nothing but one pixel a row of the line, in the first column and then in the second.
    std::optional<int> first = 0;
    const int direction = rise > 0 ? 1 : -1;
    for (int y = 0; y < scratch.height() && first; ++y) {
        for (int x = 0; x < scratch.width(); ++x) {
            const int row = (y - from.y()) * direction;
            const bool isSet = qAlpha(scratch.pixel(x, y)) != 0;
            const bool isLine = row >= 0 && row < steps;
            if (isSet && !(isLine && (x == from.x() || x == from.x() + 1)))
                first = std::nullopt;
        }
    }
    int count = 0;
    while (first && count < steps && qAlpha(scratch.pixel(from.x(), from.y() + count * direction)) != 0)
        ++count;
    for (int row = 0; first && row < steps; ++row) {
        const bool inFirst = qAlpha(scratch.pixel(from.x(), from.y() + row * direction)) != 0;
        const bool inSecond = qAlpha(scratch.pixel(from.x() + 1, from.y() + row * direction)) != 0;
        if (inFirst == inSecond || inFirst != (row < count))
            first = std::nullopt;
    }
    if (first)
        first = count;
    return learnt[rise] = first;
}

} // namespace

void DrawDensePolyline(QPainter& painter, const QPolygon& points, const QPen& pen)
{
    if (pen.width() > 1 || pen.style() != Qt::SolidLine)
        return DrawPolyline(painter, points, pen);
    CThinLines lines;
    ForDenseLines(
        points,
        [&](int x, int top, int bottom) {
            lines.Add({x, top}, {x, bottom + 1});
        },
        [&](QPoint from, QPoint to) { lines.Add(from, to); });
    lines.Draw(painter, pen);
}

void DrawDensePolyline(QImage& image, QPainter& painter, const QPolygon& points, ColorRef color)
{
    // The points that follow each other in one column, as ForDenseLines finds them.
    std::vector<DenseColumn> columns;
    for (qsizetype first = 0; first < points.size();) {
        DenseColumn& column = columns.emplace_back();
        column = {points[first].x(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                  points[first].y()};
        qsizetype last = first;
        for (; last + 1 < points.size() && points[last + 1].x() == column.x; ++last) {
            const int from = points[last].y();
            const int to = points[last + 1].y();
            if (from != to) {
                column.top = std::min(column.top, to > from ? from : to + 1);
                column.bottom = std::max(column.bottom, to > from ? to - 1 : from);
            }
        }
        column.last = points[last].y();
        first = last + 1;
    }
    DrawDenseColumns(image, painter, columns, color);
}

void DrawDenseColumns(QImage& image, QPainter& painter, std::span<const DenseColumn> columns, ColorRef color)
{
    CThinLines lines;
    const QRgb colour = ToQRgb(color) | 0xFF000000;
    auto* const pixels = reinterpret_cast<QRgb*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / qsizetype{sizeof(QRgb)};
    const int width = image.width();
    const int height = image.height();
    const auto setColumn = [&](int x, int top, int bottom) {
        if (x < 0 || x >= width)
            return;
        QRgb* pixel = pixels + qsizetype{std::max(top, 0)} * stride + x;
        for (int y = std::max(top, 0), end = std::min(bottom, height - 1); y <= end; ++y, pixel += stride)
            *pixel = colour;
    };
    const auto isInside = [&](QPoint point) {
        return point.x() >= 0 && point.x() < width && point.y() >= 0 && point.y() < height;
    };
    const auto line = [&](QPoint from, QPoint to) {
        const int rise = to.y() - from.y();
        // Into the next column, within the picture: the rows of the line are split between the two columns.
        if (to.x() == from.x() + 1 && std::abs(rise) > 1 && isInside(from) && isInside(to)) {
            if (const std::optional<int> first = FirstColumnPixels(rise)) {
                const int direction = rise > 0 ? 1 : -1;
                const int split = from.y() + *first * direction;
                const int end = to.y() - direction;
                if (*first > 0)
                    setColumn(from.x(), std::min(from.y(), split - direction), std::max(from.y(), split - direction));
                if (*first < std::abs(rise))
                    setColumn(to.x(), std::min(split, end), std::max(split, end));
                return;
            }
        }
        lines.Add(from, to);
    };
    for (size_t index = 0; index < columns.size(); ++index) {
        const DenseColumn& column = columns[index];
        if (column.top <= column.bottom)
            setColumn(column.x, column.top, column.bottom);
        if (index + 1 < columns.size())
            line({column.x, column.last}, {columns[index + 1].x, columns[index + 1].first});
    }
    lines.Draw(painter, LinePen(color));
}

void DrawPolygon(QPainter& painter, const QPolygon& points, const QPen& pen, const QBrush& brush)
{
    const CFigureTools tools(painter, pen, brush);
    painter.drawPolygon(points, Qt::OddEvenFill);
}

#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "Platform/Figures.h"
#include "Platform/Raster.h"

#include <numbers>

namespace kestrum {

namespace {

/// Keeps the last thing that was made, so that a pass in which nothing has changed allocates nothing.
template <class Key, class Value>
class CLastMade
{
public:
    template <class Make>
    const Value& Get(const Key& key, Make make)
    {
        if (m_key != key) {
            m_key = key;
            m_value = make();
        }
        return m_value;
    }

private:
    std::optional<Key> m_key;
    Value m_value;
};

/// The line of a shape.
struct Outline
{
    LinkedInt style;
    LinkedInt width{1};
    LinkedColor color;
    /// The pen with what a thin solid line needs of it beside it, so that such a line reads only the part.
    struct MadePen
    {
        QPen pen;
        int width = 0;
        bool isSolid = false;
        ColorRef color = kBlack;
    };
    CLastMade<std::tuple<int, int, ColorRef>, MadePen> pens;

    static Outline Read(CRecordReader& in) { return {in.U8(), in.Coordinate(), in.Color()}; }
    static Outline ReadThin(CRecordReader& in) { return {in.U8(), {1}, in.Color()}; }

    const MadePen& Made(CRunContext& run)
    {
        const std::tuple now{style(run), width(run), color(run)};
        return pens.Get(now, [&] {
            QPen pen = LinePen(get<2>(now), get<1>(now), static_cast<PenStyle>(get<0>(now)));
            const int penWidth = pen.width();
            const bool isSolid = pen.style() == Qt::SolidLine;
            const ColorRef penColor = FromQColor(pen.color());
            return MadePen{std::move(pen), penWidth, isSolid, penColor};
        });
    }
    const QPen& Pen(CRunContext& run) { return Made(run).pen; }
};

/// The inside of a shape.
struct Inside
{
    LinkedFlag isFilled;
    LinkedColor color;
    CLastMade<std::pair<bool, ColorRef>, QBrush> brushes;

    static Inside Read(CRecordReader& in) { return {in.Flag(), in.Color()}; }

    const QBrush& Brush(CRunContext& run)
    {
        const std::pair now{isFilled(run), color(run)};
        return brushes.Get(now, [&] { return now.first ? QBrush(ToQColor(now.second)) : QBrush(); });
    }
};

/// The base of the geometric parts.
class CShape : public CVisualUnit
{
    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) final
    {
        if (!canvas.IsNull())
            DrawOn(run, canvas);
        return Done(result);
    }

protected:
    virtual void DrawOn(CRunContext& run, CCanvas& canvas) = 0;

    /// Where a figure in the box lies with its outline.
    static Rect Extent(const Rect& box, const QPen& pen) { return Extent(box, pen.width()); }
    static Rect Extent(const Rect& box, int penWidth)
    {
        const int reach = penWidth + 2;
        return box.Normalized().Inflated(reach, reach);
    }
    /// The painter, for a figure in the box; where its extent would lie past the coordinates, for the whole page.
    static QPainter& PainterFor(CCanvas& canvas, const Rect& box, const QPen& pen)
    {
        const Rect extent = Extent(box, pen);
        return extent.Contains(box.Normalized()) ? canvas.Painter(extent) : canvas.Painter();
    }

    /// For the shapes whose position is their centre, and whose width and height are their radii.
    Rect EllipseBox(CRunContext& run) const
    {
        const Rect quarter = GetBox(run);
        return Rect::FromSize(quarter.TopLeft(), {0, 0}).Inflated(quarter.Width(), quarter.Height());
    }

    Outline m_outline;
    Inside m_inside;
};

/// A line from its position to the far corner of its box.
class CLine final : public CShape
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_outline = Outline::Read(in);
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_outline.style, m_outline.width,
                           m_outline.color);
    }

    void DrawOn(CRunContext& run, CCanvas& canvas) override
    {
        const Rect box = GetBox(run);
        const Outline::MadePen& pen = m_outline.Made(run);
        // A grid has many lines off the screen. The painter isn't asked for one that lies wholly off it, pen and all.
        const Rect extent = Extent(box, pen.width);
        // As the editor draws it: a line that runs left or up reaches one pixel further that way.
        const QPoint overshoot(box.right < box.left, box.bottom < box.top);
        if (!canvas.CanShow(extent))
            return;
        const QPoint from = box.TopLeft();
        const QPoint to = box.BottomRight() - overshoot;
        if (!pen.isSolid || pen.width > 1 || (from.x() != to.x() && from.y() != to.y())) {
            DrawLine(canvas.Painter(extent), from, to, pen.pen);
            return;
        }
        // A grid's lines run across or down: thin and solid, such a line covers what the painter would, from its
        // start up to its end, without the last pixel.
        if (const std::optional<QLine> line = LineWithoutLastPixel(from, to)) {
            const QPoint last = line->p1() == line->p2() ? from : line->p2();
            const Rect pixels = Rect::FromPoints(from, last).Normalized();
            canvas.Fill({pixels.left, pixels.top, Rect::Sum(pixels.right, 1), Rect::Sum(pixels.bottom, 1)}, pen.color);
        }
    }

    /// A line whose place and pen follow no link, and whose colour comes from parts that change nothing.
    std::optional<Rect> QuietRoom(CRunContext& run) override
    {
        const bool isFixed = !m_x.link.IsSet() && !m_y.link.IsSet() && !m_width.link.IsSet() && !m_height.link.IsSet()
                             && !m_outline.style.link.IsSet() && !m_outline.width.link.IsSet()
                             && m_outline.color.link.IsPure();
        if (!isFixed)
            return {};
        // The colour is left unread: the pen's width doesn't follow it.
        const QPen pen =
            LinePen(m_outline.color.stored, m_outline.width.stored, static_cast<PenStyle>(m_outline.style.stored));
        return Extent(GetBox(run), pen);
    }
};

/// A rectangle.
class CNormalRect : public CShape
{
protected:
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_outline = Outline::Read(in);
        m_inside = Inside::Read(in);
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_outline.style, m_outline.width,
                           m_outline.color, m_inside.isFilled, m_inside.color);
    }

    void DrawOn(CRunContext& run, CCanvas& canvas) override
    {
        const Rect box = GetBox(run);
        const QPen& pen = m_outline.Pen(run);
        DrawRectangle(PainterFor(canvas, box, pen), box, pen, m_inside.Brush(run));
    }
};

/// A rectangle with round corners.
class CRoundRect final : public CNormalRect
{
    void LoadFields(CRecordReader& in) override
    {
        CNormalRect::LoadFields(in);
        m_corner = in.Raw().U16();
    }

    void DrawOn(CRunContext& run, CCanvas& canvas) override
    {
        const Rect box = GetBox(run);
        const QPen& pen = m_outline.Pen(run);
        DrawRoundRect(PainterFor(canvas, box, pen), box, m_corner, pen, m_inside.Brush(run));
    }

    int m_corner = 0;
};

/// An ellipse around its position.
class CEllipse : public CNormalRect
{
    void LoadFields(CRecordReader& in) override
    {
        // The horizontal radius comes first.
        CNormalRect::LoadFields(in);
        std::swap(m_width, m_height);
    }

    void DrawOn(CRunContext& run, CCanvas& canvas) override
    {
        const Rect box = EllipseBox(run);
        const QPen& pen = m_outline.Pen(run);
        DrawEllipse(PainterFor(canvas, box, pen), box, pen, m_inside.Brush(run));
    }
};

/// A circle that ends at its position and is as wide as the horizontal radius of its record.
class CCircle final : public CEllipse
{
    void DrawOn(CRunContext& run, CCanvas& canvas) override
    {
        const int size = GetWidth(run);
        const Rect box =
            Rect::FromSize(Rect::FromSize(GetPosition(run), {0, 0}).Inflated(size, size).TopLeft(), {size, size});
        const QPen& pen = m_outline.Pen(run);
        DrawEllipse(PainterFor(canvas, box, pen), box, pen, m_inside.Brush(run));
    }
};

/// A raised frame.
class CTRectangle final : public CShape
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_outline.color = in.Color();
        m_inside = Inside::Read(in);
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_outline.color, m_inside.isFilled,
                           m_inside.color);
    }

    void DrawOn(CRunContext& run, CCanvas& canvas) override
    {
        const Rect box = GetBox(run);
        const QPen& pen = m_outline.Pen(run);
        const QBrush& brush = m_inside.Brush(run);
        QPainter& painter = PainterFor(canvas, box, pen);
        const Rect inner = box.Inflated(-3, -3);
        for (const Rect& rect :
             {box, Rect::FromPoints(box.Inflated(-2, -2).TopLeft(), box.Inflated(-1, -1).BottomRight()), inner})
            DrawRectangle(painter, rect, pen, brush);

        const ColorRef light = run.Envir().Panel().GetInverseColor(FromQColor(pen.color()));
        const QPen& bevel = m_bevelPens.Get(light, [light] { return LinePen(light); });
        const Rect edge = box.Inflated(-1, -1);
        const Rect lowered = inner.Translated(0, 1);
        DrawLine(painter, edge.TopLeft(), {edge.left, edge.bottom}, bevel);
        DrawLine(painter, edge.TopLeft(), {edge.right, edge.top}, bevel);
        DrawLine(painter, {lowered.right, lowered.top}, lowered.BottomRight(), bevel);
        DrawLine(painter, inner.BottomRight(), {inner.left, inner.bottom}, bevel);
    }

    CLastMade<ColorRef, QPen> m_bevelPens;
};

/// What the two arcs share: they run clockwise from the start to the end, in degrees counter-clockwise from the right.
class CArcShape : public CShape
{
protected:
    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, m_outline.style, m_outline.color, m_width, m_height,
                           m_outline.width, m_startAngle, m_endAngle);
    }

    void DrawOn(CRunContext& run, CCanvas& canvas) override
    {
        const Rect box = EllipseBox(run);
        const QSize radii = box.Size() / 2;
        const auto onRay = [&](QPoint offset) {
            return Rect::FromPoints(offset, offset).Translated(box.Center()).TopLeft();
        };
        const QPoint start = onRay(RayOffset(m_startAngle(run), radii, m_startDistance));
        const QPoint end = onRay(RayOffset(m_endAngle(run), radii, m_endDistance));
        const QPen& pen = m_outline.Pen(run);
        DrawArc(PainterFor(canvas, box, pen), box, start, end, pen);
    }

    virtual QPoint RayOffset(int angle, QSize radii, QPoint distance) const = 0;

    LinkedInt m_startAngle;
    LinkedInt m_endAngle;
    QPoint m_startDistance;
    QPoint m_endDistance;
};

/// An arc whose ends the editor has worked out, as distances from the centre.
class CArc final : public CArcShape
{
    void LoadFields(CRecordReader& in) override
    {
        LoadPosition(in);
        m_outline = Outline::ReadThin(in);
        m_width.stored = in.RawCoordinate();
        m_height.stored = in.RawCoordinate();
        m_endAngle.stored = in.Raw().U16();
        m_startAngle.stored = in.Raw().U16();
        m_endDistance = QPoint{in.RawCoordinate(), in.RawCoordinate()};
        m_startDistance = QPoint{in.RawCoordinate(), in.RawCoordinate()};
    }

    QPoint RayOffset(int angle, QSize, QPoint distance) const override
    {
        return {angle < 90 || angle > 270 ? distance.x() : -distance.x(), angle >= 180 ? distance.y() : -distance.y()};
    }
};

/// An arc whose radii, width and angles can be linked.
class CArcEx final : public CArcShape
{
    void LoadFields(CRecordReader& in) override
    {
        LoadPosition(in);
        m_outline = Outline::ReadThin(in);
        m_width = in.Coordinate();
        m_height = in.Coordinate();
        m_outline.width = in.Coordinate();
        m_endAngle = in.U16();
        m_startAngle = in.U16();
    }

    QPoint RayOffset(int angle, QSize radii, QPoint) const override
    {
        const double radians = angle % 360 * std::numbers::pi / 180;
        const double a = radii.width();
        const double b = radii.height();
        const double length = a * b / std::hypot(b * std::cos(radians), a * std::sin(radians));
        return {SaturatingCast(length * std::cos(radians)), SaturatingCast(-length * std::sin(radians))};
    }
};

/// An open run of lines.
class CPolyLine : public CShape
{
protected:
    void LoadFields(CRecordReader& in) override
    {
        LoadFixedBox(in);
        for (int count = in.Raw().U8(); count > 0; --count)
            m_points.append(QPoint{in.RawCoordinate(), in.RawCoordinate()});
        m_outline = Outline::ReadThin(in);
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, m_outline.style, m_outline.color);
    }

    void DrawOn(CRunContext& run, CCanvas& canvas) override
    {
        const QPolygon& points = Points(run);
        const QPen& pen = m_outline.Pen(run);
        DrawPolyline(PainterFor(canvas, Rect::FromQRect(points.boundingRect()), pen), points, pen);
    }

    const QPolygon& Points(CRunContext& run)
    {
        const QPoint at = GetPosition(run);
        return m_placed.Get(at, [&] { return m_points.translated(at); });
    }

private:
    QPolygon m_points;
    CLastMade<QPoint, QPolygon> m_placed;
};

/// A closed run of lines.
class CPolygon final : public CPolyLine
{
    void LoadFields(CRecordReader& in) override
    {
        CPolyLine::LoadFields(in);
        m_inside = Inside::Read(in);
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, m_outline.style, m_outline.color, m_inside.isFilled,
                           m_inside.color);
    }

    void DrawOn(CRunContext& run, CCanvas& canvas) override
    {
        const QPolygon& points = Points(run);
        const QPen& pen = m_outline.Pen(run);
        DrawPolygon(PainterFor(canvas, Rect::FromQRect(points.boundingRect()), pen), points, pen, m_inside.Brush(run));
    }
};

} // namespace

void AddShapeParts(CUnitFactory& factory)
{
    factory.Add<CLine>(PanelCode::Line);
    factory.Add<CNormalRect>(PanelCode::NormalRect);
    factory.Add<CTRectangle>(PanelCode::TRectangle);
    factory.Add<CPolygon>(PanelCode::Polygon);
    factory.Add<CPolyLine>(PanelCode::PolyLine);
    factory.Add<CCircle>(PanelCode::Circle);
    factory.Add<CEllipse>(PanelCode::Ellipse);
    factory.Add<CArc>(PanelCode::Arc);
    factory.Add<CArcEx>(PanelCode::ArcEx);
    factory.Add<CRoundRect>(PanelCode::RoundRect);
}

} // namespace kestrum

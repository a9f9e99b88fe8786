/*
 * Edits the geometry of drawn shapes, one form page per group of settings. Apart from the arc
 * page, which only displays, each page copies the values it edits into members when it is built,
 * binds its controls to those copies and changes the shape in OnApply. The shape is held by
 * reference, so it must outlive its page.
 */
#include "PlavEx/pages/shapes/GeometryPages.h"

#include "Forms/FormDialog.h"
#include "Platform/NumberText.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"
#include "PlavEx/display/shapes/UnitPaintRectRound.h"

#include <QTransform>

CPageLineStyle::CPageLineStyle(CUnitPaint& shape)
    : CFormPage(tr("Line")), m_shape(shape), m_thickness(shape.frameWidth.value), m_light(shape.GetMeekFill().percent)
{
    Number(tr("&Thick"), m_thickness);
    // The pattern is read from the shape and can't be chosen here. Any pen style other than solid
    // shows as the second entry.
    Combo(tr("&Pattern"), [&shape] { return shape.frameStyle.value != PenStyle::Solid; },
          {tr("Real line"), tr("Dash line")})
        .Disabled();
    if (shape.Is(InsertCommand::PaintLine))
        Number(tr("&Light"), m_light);
}

bool CPageLineStyle::OnApply()
{
    m_shape.frameWidth.value = m_thickness;
    // Setting a fill drops its links, so it is written only when the lightness has changed. 0
    // gives a plain solid fill, while 40 gives a meek fill of the same colour at 40 percent.
    if (m_shape.Is(InsertCommand::PaintLine) && m_light != m_shape.GetMeekFill().percent) {
        const ColorRef color = m_shape.GetSolidFill();
        m_light ? m_shape.SetMeekFill({color, m_light}) : m_shape.SetSolidFill(color);
    }
    return true;
}

CPageArc::CPageArc(const CUnitPaintArc& arc) : CFormPage(tr("Port"))
{
    // The numbers are captured by value, so the page keeps showing the arc as it was on opening.
    const auto show = [this](const QString& title, const QString& first, int firstValue, const QString& second,
                             int secondValue) {
        CForm& group = Group(title, 2);
        group.Number(first, [=] { return firstValue; }).Disabled();
        group.Number(second, [=] { return secondValue; }).Disabled();
    };
    const ArcGeometry& ends = arc.GetArc();
    show(tr("Start"), tr("&X"), ends.start.x(), tr("&Y"), ends.start.y());
    show(tr("End"), tr("X (&P)"), ends.end.x(), tr("Y (&Q)"), ends.end.y());
    show(tr("Angle"), tr("&Start"), arc.startAngle.value, tr("&End"), arc.endAngle.value);
}

CPagePie::CPagePie(CUnitPaintArc& arc) : CFormPage(tr("Pie")), m_arc(arc), m_pie(arc.IsPie())
{
    Check(tr("&Pie"), m_pie);
}

bool CPagePie::OnApply()
{
    if (m_pie != m_arc.IsPie())
        m_arc.SetPie(m_pie);
    return true;
}

CPageRoundRect::CPageRoundRect(CUnitPaintRectRound& shape)
    : CFormPage(tr("Round rectangle")), m_shape(shape), m_diameter(shape.corner)
{
    Number(tr("Round Diameter"), m_diameter, 1, 100);
}

bool CPageRoundRect::OnApply()
{
    // The exchange stores the new diameter and returns the old one, so the shape is told of a
    // change only if the two differ: 10 replaced by 20 calls OnChanged, 20 by 20 doesn't.
    if (std::exchange(m_shape.corner, m_diameter) != m_diameter)
        m_shape.OnChanged();
    return true;
}

CPageBlockEx::CPageBlockEx(CUnitPaintFoldEx& block)
    : CFormPage(tr("Polygon Block")), m_block(block), m_size(block.blockSize.value), m_direction(block.direction)
{
    Group(tr("Direction"))
        .Radios(m_direction, {tr("&Up->Down"), tr("&Down->Up"), tr("&Left->Right"), tr("&Right->Left")}, 2);
    Number(tr("&Block"), m_size);
}

bool CPageBlockEx::OnApply()
{
    m_block.blockSize.value = m_size;
    m_block.direction = m_direction;
    return true;
}

CPagePolygon::CPagePolygon(CUnitPaintFold& polygon)
    : CFormPage(tr("Polygon")), m_polygon(polygon), m_open(polygon.IsOpen())
{
    List({}, m_line, [this] { return PointLines(); }).Named(tr("Points")).ViewOnly();
    CForm& row = Row();
    row.Check(tr("&Polyline"), m_open);
    row.Button(tr("&Revolve"), [this] { AskForAngle(); });
}

QStringList CPagePolygon::PointLines() const
{
    QStringList lines;
    // Points are numbered from 1 and given relative to the shape's top left corner: with that
    // corner at (100,50), a first vertex at (130,60) reads "P1=[30,10]".
    for (const QPoint point : m_polygon.GetVertices().translated(-m_polygon.GetRect().Normalized().TopLeft()))
        lines.append(QString::asprintf("P%d=[%d,%d]", int(lines.size()) + 1, point.x(), point.y()));
    return lines;
}

void CPagePolygon::AskForAngle()
{
    QString text;
    CFormDialog dialog(tr("Angle"), this);
    dialog.Text(tr("Angle"), text).Suffix("°");
    if (dialog.DoModal()) {
        // Whole turns are dropped, so 450 becomes 90. An infinite or undefined input ends up as 0,
        // which means no turn. A second answer replaces the pending angle and doesn't add to it.
        const double angle = std::fmod(LeadingReal(text), 360);
        m_angle = std::isfinite(angle) ? angle : 0;
        SetModified();
    }
}

bool CPagePolygon::OnApply()
{
    if (m_open != m_polygon.IsOpen())
        m_polygon.SetOpen(m_open);
    // Y grows downwards, so the angle is negated to turn counter-clockwise. The exchange clears
    // it, or the next apply would turn the figure again.
    if (m_angle != 0) {
        // The turned figure keeps the old top left corner.
        const QPolygon turned = QTransform().rotate(-std::exchange(m_angle, 0)).map(m_polygon.GetVertices());
        m_polygon.SetVertices(turned.translated(m_polygon.GetStoredRect().TopLeft() - turned.boundingRect().topLeft()));
        m_polygon.OnChanged();
    }
    return true;
}

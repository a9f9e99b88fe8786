/*
 * Makes the visible leaves of a template: painted shapes, and texts in several modes. Each shape
 * goes through Painted, which sets its colours and offers them under the names of their inks. The
 * texts build on one another, from Label through Digits and Number to Characters, each changing
 * what the one before has set.
 */
#include "Content/kit/Shapes.h"

#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/shapes/UnitPaintEllipse.h"
#include "PlavEx/display/shapes/UnitPaintFold.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/shapes/UnitPaintRectRound.h"

namespace content {

namespace {

Part Painted(Part part, const Ink& fill, const std::optional<Ink>& edge)
{
    auto& shape = part.As<CUnitPaint>();
    // A shade of 0 gives a plain fill; any other goes to the panel as a colour with its shade.
    if (fill.shade == 0)
        shape.SetSolidFill(fill.color);
    else
        shape.SetMeekFill({fill.color, fill.shade});
    // Without an edge the frame takes the colour of the fill, but not its shade. Both are then
    // offered under the same name, so they are published together.
    const Ink& frame = edge ? *edge : fill;
    shape.frameColor.value = frame.color;
    part.Offer(fill.name, shape.SolidFillColor().link);
    part.Offer(frame.name, shape.frameColor.link);
    return part;
}

} // namespace

Part Box(const Rect& rect, const Ink& fill, const std::optional<Ink>& edge)
{
    return Painted(Make<CUnitPaintRect>(rect), fill, edge);
}

Part RoundBox(const Rect& rect, int corner, const Ink& fill, const std::optional<Ink>& edge)
{
    // Callers may compute a corner of 0, as a square lamp does, and get a plain box.
    if (corner == 0)
        return Box(rect, fill, edge);
    auto box = Make<CUnitPaintRectRound>(rect);
    box->corner = corner;
    return Painted(std::move(box), fill, edge);
}

Part Disc(const Rect& rect, const Ink& fill, const std::optional<Ink>& edge)
{
    return Painted(Make<CUnitPaintEllipse>(rect), fill, edge);
}

Part Polygon(const QPolygon& vertices, const Ink& fill, const std::optional<Ink>& edge)
{
    // Made without a rectangle, since the vertices say where the polygon lies.
    auto polygon = Make<CUnitPaintFold>();
    polygon->SetVertices(vertices);
    polygon->SetOpen(false);
    return Painted(std::move(polygon), fill, edge);
}

Part Area(const Rect& rect)
{
    // An empty group that takes up room but paints nothing and offers no colour.
    return Make<CUnitGroup>(rect);
}

Part Label(const Rect& rect, const QString& text, const TextLook& look)
{
    Part label = Make<CUnitText>(rect);
    auto& unit = label.As<CUnitText>();
    unit.text.value = text;
    unit.font = look.font;
    unit.foreColor.value = look.ink.color;
    // The background is transparent, so what lies behind the text shows through.
    unit.backColor.value = kWhite;
    unit.transparent.value = true;
    unit.SetAlignment(look.align, VerAlign::Middle);
    label.Offer(look.ink.name, unit.foreColor.link);
    return label;
}

Part Digits(const Rect& rect, int digits, const TextLook& look)
{
    // The "0" is what stands there until a value is linked to the text, as Number does.
    Part number = Label(rect, "0", look);
    number.As<CUnitText>().displayMode = TextMode::Number;
    number.As<CUnitText>().SetDigits(digits, 0);
    return number;
}

Part Number(const Rect& rect, Part value, int digits, const TextLook& look)
{
    Part number = Digits(rect, digits, look);
    number.Compute(number.As<CUnitText>().text.link, std::move(value));
    return number;
}

Part Characters(const Rect& rect, Part source, int count, const TextLook& look)
{
    Part characters = Number(rect, std::move(source), count, look);
    // Digits has set the number mode, so this must come after it; `count` has already gone in as
    // the number of digits.
    characters.As<CUnitText>().displayMode = TextMode::Text;
    return characters;
}

} // namespace content

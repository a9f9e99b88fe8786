/*
 * Draws the shapes that stand behind a text and publishes the rectangle left for that text, so
 * that content can be placed in it. OnAspect puts the figure first and the content after it.
 */
#include "Content/figures/Aspects.h"

namespace content {

namespace {

Part AspectBody(const AspectLook& look)
{
    const Rect& rect = look.rect;
    const Ink edge(look.color, "AspectColor");
    const Ink ground(look.ground, "GroundColor");
    switch (look.style) {
    case AspectStyle::Rounded: return RoundBox(rect, kCorner, ground, edge);
    case AspectStyle::Square: return Box(rect, ground, edge);
    case AspectStyle::Underlined:
        return Group(Box(rect, ground), Box({rect.left, rect.bottom - 2, rect.right, rect.bottom}, edge));
    case AspectStyle::Marked:
        return Group(Box(rect, ground), Box({rect.left, rect.top, rect.left + 4, rect.bottom}, edge));
    case AspectStyle::Pill: return RoundBox(rect, rect.Height(), ground, edge);
    }
    Q_UNREACHABLE();
}

} // namespace

Rect AspectLook::TextRect() const
{
    // Negative amounts shrink the rectangle. The default 120 x 40 leaves 104 x 32 for the text,
    // and a pill 92 x 32, as its round ends take more room.
    return rect.Inflated(style == AspectStyle::Pill ? -14 : -8, -4);
}

Part AspectFigure(const AspectLook& look)
{
    Part area = Area(look.TextRect());
    area.Offer("TextXPos", area->x.link);
    area.Offer("TextYPos", area->y.link);
    area.Offer("TextWidth", area->width.link);
    area.Offer("TextHeight", area->height.link);
    return Group(AspectBody(look), std::move(area)).Published();
}

Part OnAspect(const AspectLook& look, Part content, bool shown)
{
    return Group(Optional(AspectFigure(look), shown), std::move(content));
}

Part EditableText(const Rect& rect, const QString& text, const TextLook& look)
{
    // The figure is made but hidden, so the text shows without one.
    return OnAspect({.rect = rect}, Label(rect, text, look), false).Kind(PartKind::LabelTextEx);
}

} // namespace content

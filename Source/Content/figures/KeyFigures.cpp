/*
 * Draws a key in its released and pressed states and builds working buttons from the pair. KeyBody
 * gives the shape, KeyFigure adds the caption and publishes the result, Button joins two such
 * figures with actions, and ActionButton puts a password gate around the action.
 */
#include "Content/figures/KeyFigures.h"

namespace content {

namespace {

Part KeyBody(const KeyLook& look, KeyState state)
{
    constexpr int kPressedShade = -28;
    constexpr int kLip = 4;

    const bool pressed = state == KeyState::Pressed;
    const Rect& rect = look.rect;
    const Ink key(look.color, "KeyColor");
    const Ink face = pressed ? key.Shaded(kPressedShade) : key;
    const Ink ground(palette::kBorder, "GroundColor");
    const Rect inner = rect.Inflated(-4, -4);

    switch (look.style) {
    case KeyStyle::Rounded: return RoundBox(rect, kCorner, face, ground);
    case KeyStyle::Square: return Box(rect, face, ground);
    case KeyStyle::Pill: return RoundBox(rect, rect.Height(), face, ground);
    case KeyStyle::Raised:
        // The front is 4 shorter than the key and moves down by 4 when pressed: on the default
        // height of 48 it covers 0 to 44, then 4 to 48, so the dark edge shows below it and then
        // above.
        return Group(
            RoundBox(rect, kCorner, key.Shaded(-40), ground),
            RoundBox(Rect{rect.left, rect.top, rect.right, rect.bottom - kLip}.Translated(0, pressed ? kLip : 0),
                     kCorner, pressed ? key.Shaded(-12) : key));
    case KeyStyle::Framed: return Group(RoundBox(rect, kCorner + 6, ground.Shaded(40)), RoundBox(inner, kCorner, face));
    case KeyStyle::Round: return Group(Disc(rect, ground.Shaded(40)), Disc(inner, face));
    }
    Q_UNREACHABLE();
}

} // namespace

Part KeyFigure(const KeyLook& look, KeyState state)
{
    return Group(KeyBody(look, state),
                 Optional(Label(look.rect, look.caption, {{look.textColor, "TextColor"}, look.font})))
        .Published();
}

Part Button(const KeyLook& look, Part onRelease, Part onPress)
{
    return Key(Optional(KeyFigure(look, KeyState::Released)), Optional(KeyFigure(look, KeyState::Pressed)),
               std::move(onRelease), std::move(onPress));
}

Part ActionButton(const KeyLook& look, Part action)
{
    CPasswordGate gate;
    // The action has to be guarded before the same gate goes into the finished key. It sits on the
    // press, and the release does nothing.
    Part key = Button(look, Nothing(), gate.Guard(std::move(action)));
    return std::move(gate).InstallIn(std::move(key));
}

} // namespace content

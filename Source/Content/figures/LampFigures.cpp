/*
 * Builds the pictures of lamps, and of keys with a lamp in them, for one style and one state at a
 * time. StatusInk picks the colour of the light and StateCaption the text, each under a name for
 * its state, so a figure offers the colours of the state it shows and not those of the other. Both
 * public builders publish last, when the offers of every shape have reached the outer group.
 */
#include "Content/figures/LampFigures.h"

namespace content {

namespace {

Ink StatusInk(LampState state)
{
    return state == LampState::On ? Ink(palette::kGood, "OnStatusColor") : Ink(palette::kBorder, "OffStatusColor");
}

Part StateCaption(const Rect& rect, LampState state)
{
    const bool on = state == LampState::On;
    return Optional(
        Label(rect, on ? "ON" : "OFF", {{palette::kText, on ? "OnTextColor" : "OffTextColor"}, BoldFont(14)}));
}

Part LampBody(LampStyle style, const Ink& light)
{
    const Ink rim(palette::kSteel, "LampColor");
    const Ink ground(palette::kPaper, "GroundColor");
    const Rect square{0, 0, 57, 57};
    // The light lies 4 inside the rim on each side, so its corner loses 8: Rounded goes from 20 to
    // 12 and Pill from 40 to 32. Square would reach -8, hence the limit at 0.
    const auto boxed = [&](const Rect& rect, int corner) {
        return Group(RoundBox(rect, corner, ground, rim),
                     RoundBox(rect.Inflated(-4, -4), std::max(corner - 8, 0), light));
    };

    switch (style) {
    case LampStyle::Round: return Group(Disc(square, ground, rim), Disc(square.Inflated(-4, -4), light));
    case LampStyle::Ring: return Group(Disc(square, light, rim), Disc(square.Inflated(-9, -9), ground));
    case LampStyle::Rounded: return boxed(square, 20);
    case LampStyle::Square: return boxed(square, 0);
    case LampStyle::Pill: return boxed({0, 0, 96, 40}, 40);
    }
    Q_UNREACHABLE();
}

} // namespace

Part LampFigure(LampStyle style, LampState state)
{
    Part body = LampBody(style, StatusInk(state));
    // Must be read here, since the next line moves the body away.
    const Rect rect = body->GetStoredRect();
    return Group(Optional(std::move(body)), StateCaption(rect, state)).Published();
}

Part LampKeyFigure(LampKeyStyle style, LampState lamp, KeyState key)
{
    // A press shades the face and the light; the edge and the caption keep their colours.
    const int shade = key == KeyState::Pressed ? -16 : 0;
    const Ink body = Ink(palette::kPaper, "KeyColor").Shaded(shade);
    const Ink edge(palette::kSteel, "GroundColor");
    const Ink light = StatusInk(lamp).Shaded(shade);
    const Rect wide{0, 0, 120, 48};
    const Rect round{0, 0, 73, 73};
    const auto figure = [lamp](Part back, Part front, const Rect& caption) {
        return Group(Group(std::move(back), std::move(front)), StateCaption(caption, lamp)).Published();
    };

    switch (style) {
    case LampKeyStyle::Strip:
        return figure(RoundBox(wide, kCorner, body, edge), RoundBox({10, 7, 110, 16}, 6, light), {0, 16, 120, 46});
    case LampKeyStyle::Dot:
        return figure(RoundBox(wide, kCorner, body, edge), Disc({12, 13, 35, 36}, light), {36, 0, 116, 48});
    case LampKeyStyle::Lit:
        return figure(RoundBox(wide, kCorner + 4, body, edge), RoundBox(wide.Inflated(-4, -4), kCorner - 2, light),
                      wide);
    case LampKeyStyle::Round: return figure(Disc(round, body, edge), Disc(round.Inflated(-7, -7), light), round);
    // Here the light is the track, and the key's own colour is the knob. On, the knob spans 55 to
    // 92 and the caption 8 to 54; off, the knob spans 4 to 41 and the caption 42 to 88, so they
    // don't overlap.
    case LampKeyStyle::Toggle: {
        const bool on = lamp == LampState::On;
        return figure(RoundBox({0, 0, 96, 45}, 45, light), Disc(Rect::FromSize(on ? 55 : 4, 4, 37, 37), body, edge),
                      Rect::FromSize(on ? 8 : 42, 0, 46, 45));
    }
    }
    Q_UNREACHABLE();
}

} // namespace content

/*
 * Draws single frames of valves, pipes, pumps and fans from flat shapes laid from back to front,
 * so the order of push_back decides what covers what. The frame number drives the movement:
 * AddStreaks shifts the streaks of a flow, and the pump and the fan turn a Rotor by a third of the
 * angle between its blades, so that the last frame runs on into the first. Shapes of one ink offer
 * their colour under one name, and each figure publishes the offers once it is complete.
 */
#include "Content/figures/ProcessFigures.h"

#include <QTransform>

namespace content {

namespace {

Ink Aspect()
{
    return {palette::kSteel, "AspectColor"};
}

Ink Ground()
{
    return {palette::kPaper, "GroundColor"};
}

Ink Liquid()
{
    return {palette::kAccent, "LiquidColor"};
}

Ink Machine()
{
    return {palette::kSlate, "PumpColor"};
}

/// Turned clockwise about the middle of a square of that side.
QPolygon TurnedAbout(const QPolygon& points, double degrees, int side)
{
    // QTransform applies the last call first: the middle goes to the origin, the points turn, and
    // then they move back. Mapping a QPolygon rounds the result to whole coordinates.
    const double middle = side / 2.0;
    return QTransform().translate(middle, middle).rotate(degrees).translate(-middle, -middle).map(points);
}

/// The light streaks of a flow from left to right through `channel`, a third of their spacing further in each frame.
void AddStreaks(Parts& parts, const Rect& channel, int frame, bool vertical = false)
{
    constexpr int kSpacing = 30;
    const int length = vertical ? channel.Height() : channel.Width();
    const int across = vertical ? channel.Width() : channel.Height();
    const int thickness = std::max(across / 4, 2);
    const int middle = (across - thickness) / 2;
    // Starts up to one spacing before the channel, so that a streak can enter gradually. With a
    // length of 100, frame 2 has streaks from -10, 20, 50 and 80.
    for (int along = frame * kSpacing / kFlowFrames - kSpacing; along < length; along += kSpacing) {
        // Streaks stay 2 clear of both ends. The one from -10 to 5 is cut to 2 to 5; in frame 1
        // the first runs from -20 to -5, has nothing left after the cut, and is skipped.
        const int from = std::max(along, 2);
        const int to = std::min(along + kSpacing / 2, length - 2);
        if (from >= to)
            continue;
        const Rect streak =
            vertical
                ? Rect{channel.left + middle, channel.top + from, channel.left + middle + thickness, channel.top + to}
                : Rect{channel.left + from, channel.top + middle, channel.left + to, channel.top + middle + thickness};
        parts.push_back(Box(streak, Liquid().Shaded(45)));
    }
}

} // namespace

Part Rotor(int side, double degrees, const Ink& blades, const Ink& hub, int bladeWidth)
{
    const int m = side / 2;
    // Half the width of a blade at its tip. With 0 it is an eighth of the side, so a side of 70
    // gives 8 and a tip 16 wide. At the middle a blade is 6 wide whatever the side.
    const int width = bladeWidth > 0 ? bladeWidth : side / 8;
    const QPolygon blade({{m - 3, m}, {m - width, side / 10}, {m + width, side / 10}, {m + 3, m}});
    Parts parts;
    for (int turn = 0; turn < 3; ++turn)
        parts.push_back(Polygon(TurnedAbout(blade, degrees + 120 * turn, side), blades));
    // Added last, so that the hub hides the place where the blades meet.
    parts.push_back(Disc(Rect::FromSize(m - side / 8, m - side / 8, side / 4, side / 4), hub));
    return Group(std::move(parts));
}

Part ValveFigure(ValveStyle style, int frame)
{
    // Every frame but kClosed counts as open and gets streaks.
    const bool open = frame != kClosed;
    const Ink valve(palette::kSlate, "ValveColor");
    Parts parts = List(Box({0, 26, 100, 50}, Aspect()));
    // Before a closed valve the liquid stands; behind it the pipe is empty.
    parts.push_back(Box({0, 30, 100, 46}, open ? Liquid() : Ground()));
    if (!open)
        parts.push_back(Box({0, 30, 50, 46}, Liquid()));
    else
        AddStreaks(parts, {0, 30, 100, 46}, frame);
    parts.push_back(Box({47, 8, 53, 26}, Aspect()));
    parts.push_back(RoundBox({32, 0, 68, 10}, 6, valve));

    // The middle of the valve tells its state. Open, Ball and Slide show liquid running through
    // the body, and the vane of Butterfly lies along the flow. Closed, Ball and Butterfly have a
    // bar across it, and Slide has a plug. Gate changes just the colour of its centre disc.
    switch (style) {
    case ValveStyle::Gate:
        parts.push_back(Polygon({{30, 16}, {50, 38}, {30, 60}}, valve));
        parts.push_back(Polygon({{70, 16}, {50, 38}, {70, 60}}, valve));
        parts.push_back(Disc({44, 32, 56, 44}, open ? Liquid().Shaded(45) : Aspect()));
        break;
    case ValveStyle::Ball:
        parts.push_back(Disc({30, 18, 70, 58}, valve));
        parts.push_back(open ? Box({30, 33, 70, 43}, Liquid()) : Box({45, 20, 55, 56}, Aspect()));
        break;
    case ValveStyle::Butterfly:
        parts.push_back(Disc({32, 18, 68, 58}, Ground(), valve));
        parts.push_back(open ? Box({36, 35, 64, 41}, valve) : Box({47, 20, 53, 56}, valve));
        break;
    case ValveStyle::Slide:
        parts.push_back(RoundBox({36, 16, 64, 60}, 8, valve));
        parts.push_back(open ? Box({36, 30, 64, 46}, Liquid()) : Box({40, 30, 60, 46}, Aspect()));
        break;
    }
    return Group(std::move(parts)).Published();
}

Part PipeFigure(PipeStyle style, int frame)
{
    const bool vertical = style == PipeStyle::Vertical;
    const int thickness = style == PipeStyle::Narrow ? 14 : style == PipeStyle::Wide ? 36 : 24;
    // Thicknesses of 14, 24 and 36 give walls of 2, 4 and 6, and so channels of 10, 16 and 24.
    const int wall = thickness / 6;
    const Rect outer = vertical ? Rect{0, 0, thickness, 120} : Rect{0, 0, 120, thickness};
    const Rect channel = vertical ? Rect{wall, 0, thickness - wall, 120} : Rect{0, wall, 120, thickness - wall};
    Parts parts = List(Box(outer, Aspect()), Box(channel, Liquid()));
    AddStreaks(parts, channel, frame, vertical);
    // The ground shows at the ends, as the joints of the pipe.
    for (const int end : {0, 116}) {
        // Drawn after the liquid and its streaks, so that the joints cover them.
        parts.push_back(vertical ? Box({0, end, thickness, end + 4}, Ground(), Aspect())
                                 : Box({end, 0, end + 4, thickness}, Ground(), Aspect()));
    }
    return Group(std::move(parts)).Published();
}

Part PumpFigure(PumpStyle style, int frame)
{
    constexpr int kSide = 80;
    // Blades stand 120 degrees apart, so the frames turn them by 0, 40 and 80, and a fourth frame
    // would look like the first.
    const double turn = 120.0 * frame / kFlowFrames;
    Parts parts;
    switch (style) {
    case PumpStyle::Centrifugal:
        parts.push_back(Polygon({{14, 66}, {62, 66}, {72, 80}, {4, 80}}, Aspect()));
        parts.push_back(Box({40, 0, 80, 20}, Machine()));
        parts.push_back(Box({74, 0, 80, 20}, Aspect()));
        parts.push_back(Disc({2, 2, 74, 74}, Machine()));
        break;
    case PumpStyle::Inline:
        parts.push_back(Box({0, 28, 80, 48}, Aspect()));
        parts.push_back(Disc({6, 2, 74, 74}, Machine()));
        break;
    case PumpStyle::Round: parts.push_back(Disc({2, 2, 78, 78}, Machine(), Aspect())); break;
    case PumpStyle::Square: parts.push_back(RoundBox({2, 2, 78, 78}, 18, Machine(), Aspect())); break;
    }
    const bool round = style == PumpStyle::Round || style == PumpStyle::Square;
    const int inset = round ? 12 : style == PumpStyle::Inline ? 16 : 12;
    // The chamber shares its middle with the housing drawn above: 38, 38 for Centrifugal, 40, 38
    // for Inline, and 40, 40 for Round and Square. A change to one of them needs the same change
    // to the other.
    const Rect chamber = style == PumpStyle::Inline ? Rect{inset, 12, kSide - inset, 64}
                         : round                    ? Rect{inset, inset, kSide - inset, kSide - inset}
                                                    : Rect{12, 12, 64, 64};
    parts.push_back(Disc(chamber, Liquid()));
    Part rotor = Rotor(chamber.Width(), turn, Ground(), Aspect());
    // Rotor builds in a square at the origin, so the blades have to be brought onto the chamber.
    rotor = std::move(rotor).At(chamber);
    parts.push_back(std::move(rotor));
    return Group(std::move(parts)).Published();
}

Part FanFigure(FanStyle style, int frame)
{
    constexpr int kSide = 80;
    const double turn = 120.0 * frame / kFlowFrames;
    const Rect box{0, 0, kSide, kSide};
    Parts parts;
    if (style == FanStyle::Square)
        parts.push_back(RoundBox(box, 14, Ground(), Aspect()));
    else
        parts.push_back(Disc(box, Ground(), Aspect()));
    const Rect inner = box.Inflated(-5, -5);
    // Ring and Square pass 0 and leave the width to Rotor, which makes it 8 for the inner side of
    // 70.
    const int blade = style == FanStyle::Slim ? 4 : style == FanStyle::Bold ? 16 : 0;
    Part rotor = Rotor(inner.Width(), turn, Machine(), Aspect(), blade);
    parts.push_back(std::move(rotor).At(inner));
    return Group(std::move(parts)).Published();
}

} // namespace content

/*
 * Draws plant symbols and signs from plain shapes and saves each as a .vot file below the
 * PictureLibrary folder. The figure functions group their shapes from back to front, so a later
 * one covers the ends of those before it. Body, Trim and Bright tie the fills to two offered
 * colours. WritePlant and WriteSigns name the figures and hand them to Save, which publishes and
 * writes them one by one.
 */
#include "Content/pictures/PictureLibrary.h"

#include "Content/kit/Kit.h"
#include "Content/kit/Output.h"
#include "Platform/Paths.h"

#include <QTransform>

namespace content {

namespace {

Ink Body(ColorRef color = palette::kSteel)
{
    return {color, "Main color"};
}

Ink Trim(ColorRef color = palette::kSlate)
{
    return {color, "Detail color"};
}

// Shares the name of Body, so the highlight follows when the user picks another main colour.
Ink Bright()
{
    return Body().Shaded(55);
}

/// Turned clockwise about the middle of a square of that side.
QPolygon Turned(const QPolygon& points, int degrees, int side)
{
    const double middle = side / 2.0;
    // QTransform applies the last call first: the point goes to the origin, turns, and goes back.
    // With 90 degrees and a side of 60, the arrow's tip (60, 30) becomes (30, 0), then (0, 30),
    // then (30, 60), which points down since y grows downwards.
    return QTransform().translate(middle, middle).rotate(degrees).translate(-middle, -middle).map(points);
}

Part Tank()
{
    return Group(Box({14, 130, 24, 160}, Trim()), Box({76, 130, 86, 160}, Trim()), Box({40, 0, 60, 12}, Trim()),
                 RoundBox({0, 8, 100, 144}, 48, Body()), RoundBox({14, 30, 24, 122}, 10, Bright()));
}

Part Silo()
{
    return Group(Box({2, 104, 10, 180}, Trim()), Box({81, 104, 89, 180}, Trim()), Box({35, 156, 56, 170}, Trim()),
                 Polygon({{0, 18}, {45, 0}, {90, 18}, {90, 112}, {55, 158}, {35, 158}, {0, 112}}, Body()),
                 Box({0, 108, 91, 113}, Trim()), RoundBox({12, 28, 21, 98}, 9, Bright()));
}

Part Hopper()
{
    return Group(Box({46, 92, 75, 110}, Trim()),
                 Polygon({{4, 6}, {116, 6}, {116, 36}, {76, 96}, {44, 96}, {4, 36}}, Body()),
                 Box({0, 0, 121, 8}, Trim()));
}

Part Mixer()
{
    return Group(RoundBox({0, 26, 110, 156}, 44, Bright(), Body()), RoundBox({39, 0, 71, 28}, 6, Body()),
                 Box({53, 28, 57, 122}, Trim()),
                 Polygon({{24, 108}, {55, 120}, {86, 108}, {86, 132}, {55, 120}, {24, 132}}, Trim()));
}

Part Drum()
{
    return Group(Box({34, 70, 46, 92}, Trim()), Box({124, 70, 136, 92}, Trim()), Box({75, 0, 95, 10}, Trim()),
                 RoundBox({0, 8, 170, 80}, 60, Body()), RoundBox({28, 20, 142, 29}, 9, Bright()));
}

Part Pump()
{
    return Group(Polygon({{20, 56}, {56, 56}, {68, 86}, {8, 86}}, Trim()), Box({38, 2, 90, 26}, Body()),
                 Box({88, 0, 95, 28}, Trim()), Disc({1, 2, 76, 77}, Body()), Disc({18, 19, 59, 60}, Bright()),
                 Disc({31, 32, 46, 47}, Trim()));
}

Part Motor()
{
    Parts parts = List(Box({22, 66, 88, 78}, Trim()), Box({40, 0, 70, 12}, Trim()), Box({100, 34, 124, 45}, Trim()),
                       RoundBox({0, 10, 104, 69}, 20, Body()));
    // Ribs at 20, 32, 44 and 56; the last ends at 60, inside the housing, which ends at 69.
    for (int top = 20; top < 60; top += 12)
        parts.push_back(Box({20, top, 88, top + 4}, Bright()));
    return Group(std::move(parts));
}

Part Fan()
{
    constexpr int kSide = 91;
    Parts parts = List(Disc({0, 0, kSide, kSide}, Body()), Disc({6, 6, kSide - 6, kSide - 6}, Body().Shaded(75)));
    // The blades turn about (45, 45), the middle of the pixels 0 to 90, hence kSide - 1. With
    // kSide the middle would be 45.5, and a quarter turn would move a blade's foot from (45, 45)
    // to (46, 45).
    for (int degrees = 0; degrees < 360; degrees += 90)
        parts.push_back(
            Polygon(Turned({{45, 45}, {36, 22}, {42, 11}, {54, 11}, {60, 20}}, degrees, kSide - 1), Trim()));
    parts.push_back(Disc({37, 37, 54, 54}, Body()));
    return Group(std::move(parts));
}

Part Conveyor()
{
    // A corner as large as the height, 35 and 27, turns the ends of the belt into half circles.
    Parts parts = List(Box({34, 30, 42, 60}, Trim()), Box({178, 30, 186, 60}, Trim()),
                       RoundBox({0, 0, 220, 35}, 35, Trim()), RoundBox({4, 4, 216, 31}, 27, Bright()));
    // Six rollers, from 7 to 192; the last ends at 213, as far from the right end as the first is
    // from the left.
    for (int left = 7; left < 200; left += 37)
        parts.push_back(Disc(Rect::FromSize(left, 7, 21, 21), Body()));
    return Group(std::move(parts));
}

/// The two cones of a valve, below what operates it.
Part Valve(Part drive)
{
    // The stem runs from y = 14 to 50, where the cones meet. A drive has to be centred near x = 40
    // and reach below 14 to cover the stem's top.
    return Group(Box({38, 14, 43, 50}, Trim()), std::move(drive),
                 Polygon({{4, 30}, {40, 50}, {76, 30}, {76, 70}, {40, 50}, {4, 70}}, Body()),
                 Box({0, 27, 6, 74}, Trim()), Box({75, 27, 81, 74}, Trim()));
}

Part MotorValve()
{
    return Valve(Group(Disc({26, 0, 55, 29}, Trim()), Label({26, 0, 55, 29}, "M", {kWhite, BoldFont()})));
}

Part CheckValve()
{
    return Group(Polygon({{4, 3}, {74, 23}, {4, 43}}, Body()), Box({0, 0, 6, 47}, Trim()),
                 Box({75, 0, 81, 47}, Trim()));
}

// The values run clockwise from the left: bit n stands for the left arm turned by n quarters,
// which Pipe relies on.
enum Arm { kLeftArm = 1, kUpArm = 2, kRightArm = 4, kDownArm = 8 };

/// A pipe with flanges from the middle of a square to some of its sides, so that the pieces fit each other.
Part Pipe(int arms)
{
    constexpr int kSide = 80;
    // The area keeps each piece 80 by 80. Without it, an elbow from the top to the right would
    // measure only 57 by 57, from x = 23 to 80 and y = 0 to 57, and wouldn't line up with its
    // neighbours. The disc rounds the outside of the bend.
    Parts parts = List(Area({0, 0, kSide, kSide}), Disc({28, 28, 52, 52}, Body()));
    for (int quarter = 0; quarter < 4; ++quarter) {
        const auto turned = [quarter](const Rect& rect) {
            // Turning changes which corner is the top left, so the rectangle is normalized. One
            // quarter takes (0, 28) and (40, 52) to (52, 0) and (28, 40), which gives {28, 0, 52,
            // 40}, the upper arm.
            const QPolygon corners = Turned({rect.TopLeft(), rect.BottomRight()}, quarter * 90, kSide);
            return Rect::FromPoints(corners[0], corners[1]).Normalized();
        };
        if (arms & 1 << quarter) {
            parts.push_back(Box(turned({0, 28, 40, 52}), Body()));
            parts.push_back(Box(turned({0, 23, 5, 57}), Trim()));
        }
    }
    return Group(std::move(parts));
}

Part Arrow(int degrees)
{
    return Group(Polygon(Turned({{0, 20}, {32, 20}, {32, 4}, {60, 30}, {32, 56}, {32, 40}, {0, 40}}, degrees, 60),
                         Body(palette::kAccent)));
}

Part Hazard(Part symbol)
{
    return Group(Polygon({{36, 0}, {72, 64}, {0, 64}}, Body(palette::kCaution)), std::move(symbol));
}

Part Badge(ColorRef color, Part symbol)
{
    return Group(Disc({0, 0, 65, 65}, Body(color)), std::move(symbol));
}

void Save(const QString& name, Part figure)
{
    SavePart(std::move(figure).Published(), ProgramPath("PictureLibrary/" + name + ".vot"));
}

void WritePlant()
{
    Save("Vessels/Tank", Tank());
    Save("Vessels/Silo", Silo());
    Save("Vessels/Hopper", Hopper());
    Save("Vessels/Mixer", Mixer());
    Save("Vessels/Drum", Drum());

    Save("Machines/Pump", Pump());
    Save("Machines/Motor", Motor());
    Save("Machines/Fan", Fan());
    Save("Machines/Conveyor", Conveyor());

    Save("Valves/Manual", Valve(RoundBox({20, 8, 61, 16}, 6, Trim())));
    Save("Valves/Solenoid", Valve(RoundBox({28, 0, 53, 25}, 4, Trim())));
    Save("Valves/Motorized", MotorValve());
    Save("Valves/Check", CheckValve());

    Save("Pipes/Horizontal", Pipe(kLeftArm | kRightArm));
    Save("Pipes/Vertical", Pipe(kUpArm | kDownArm));
    Save("Pipes/Elbow NE", Pipe(kUpArm | kRightArm));
    Save("Pipes/Elbow NW", Pipe(kUpArm | kLeftArm));
    Save("Pipes/Elbow SE", Pipe(kDownArm | kRightArm));
    Save("Pipes/Elbow SW", Pipe(kDownArm | kLeftArm));
    Save("Pipes/Tee", Pipe(kLeftArm | kRightArm | kDownArm));
    Save("Pipes/Cross", Pipe(kLeftArm | kRightArm | kUpArm | kDownArm));
}

void WriteSigns()
{
    Save("Arrows/Right", Arrow(0));
    Save("Arrows/Down", Arrow(90));
    Save("Arrows/Left", Arrow(180));
    Save("Arrows/Up", Arrow(270));

    const Ink dark = Trim(palette::kText);
    const Ink light = Trim(kWhite);
    Save("Signs/Warning", Hazard(Group(Box({33, 21, 40, 45}, dark), Box({33, 50, 40, 57}, dark))));
    Save("Signs/Voltage", Hazard(Polygon({{39, 18}, {27, 42}, {35, 42}, {32, 59}, {45, 35}, {37, 35}}, dark)));
    Save("Signs/Stop", Badge(palette::kDanger, Box({13, 27, 52, 38}, light)));
    Save("Signs/OK",
         Badge(palette::kGood, Polygon({{14, 34}, {19, 29}, {27, 37}, {45, 19}, {50, 24}, {27, 47}}, light)));
    Save("Signs/Info", Badge(palette::kAccent, Group(Box({29, 14, 36, 21}, light), Box({29, 27, 36, 51}, light))));
    // One outline: the points from (37, 49) to (27, 49) cut the doorway out of the bottom, where
    // the badge shows through. The house mirrors about x = 32, the middle of the disc.
    Save("Signs/Home", Badge(palette::kSlate, Polygon({{32, 12},
                                                       {53, 32},
                                                       {46, 32},
                                                       {46, 49},
                                                       {37, 49},
                                                       {37, 37},
                                                       {27, 37},
                                                       {27, 49},
                                                       {18, 49},
                                                       {18, 32},
                                                       {11, 32}},
                                                      light)));
}

} // namespace

void WritePictureLibrary()
{
    WritePlant();
    WriteSigns();
}

} // namespace content

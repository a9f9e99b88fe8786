// The templates of process graphics: pictures that follow a register, animations, orbits, valves, pumps, gauges and
// tanks.

#include "Content/figures/ProcessFigures.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/charts/UnitPathProgress.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/display/shapes/DialGeometry.h"
#include "PlavEx/display/shapes/ScaleTicks.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "PlavEx/parts/actions/values/UnitActTriangle.h"

#include <QPainter>

#include <QTransform>
#include <cmath>

namespace content {

namespace {

constexpr int kDynamicStates = 16;
constexpr QSize kStatePicture(80, 50);

/// A flat plate with the number of its state, in one of the colours of the palette.
QImage StatePlate(int state)
{
    static constexpr ColorRef kColors[] = {palette::kSteel,  palette::kGood,   palette::kCaution,
                                           palette::kDanger, palette::kAccent, palette::kSlate};
    QImage image(kStatePicture, QImage::Format_RGB32);
    image.fill(ToQRgb(palette::kPaper));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(kColors[state % std::size(kColors)]));
    painter.drawRect(QRect(QPoint(0, 0), kStatePicture).adjusted(2, 2, -2, -2));
    QFont font = BoldFont(26).ToQFont();
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(state));
    return image;
}

Part StatePicture(int state)
{
    auto picture = Make<CUnitMap>(Rect::FromSize(0, 0, kStatePicture.width(), kStatePicture.height()));
    picture->SetPictureBitmap(StatePlate(state));
    picture->SetWatermark(false);
    return picture;
}

/// A frame of a fan in its ring.
Part FanFrame(int frame, int frames)
{
    constexpr int kSide = 80;
    const Ink ring(palette::kSteel);
    return Group(Disc({0, 0, kSide, kSide}, palette::kPaper, ring),
                 Rotor(kSide, 120.0 * frame / frames, palette::kAccent, palette::kSlate));
}

/// A number at the end of an axis of the orbit.
Part AxisNumber(const Rect& rect, int value, HorAlign align)
{
    Part number = Digits(rect, 5, {.ink = palette::kSlate, .font = Font(14), .align = align});
    auto& text = number.As<CUnitText>();
    text.SetDigits(5, 1);
    text.text.value = QString::number(value);
    return number;
}

/// Plays its frames in order, while the run bit is on, and faster the higher the speed: the speed unit maps the
/// speed range onto the period of one pass over the frames.
Part FlowAnimation()
{
    constexpr int kSlowestSpeed = 1;
    constexpr int kFastestSpeed = 10;
    constexpr int kSlowestCycle = 3000;
    constexpr int kFastestCycle = 300;
    Part speed = Make<CUnitActConvert>();
    auto& convert = speed.As<CUnitActConvert>();
    convert.operand.value = 5;
    convert.source.low.value = kSlowestSpeed;
    convert.source.up.value = kFastestSpeed;
    convert.target.low.value = kSlowestCycle;
    convert.target.up.value = kFastestCycle;

    Part animation = Make<CUnitActAnimalRotateEx>();
    auto& action = animation.As<CUnitActAnimalRotateEx>();
    action.mode = AnimalSteps::Range;
    action.start = 0;
    action.end = kFlowFrames - 1;
    animation.Compute(action.operand.link, Constant(0));
    animation.Compute(action.permit.link, Read(Psb()));
    animation.Compute(action.period.link, std::move(speed));
    return animation;
}

/// The animation and the frames that it plays. The first is a switch of empty groups that runs the animation, whose
/// frame number the second, the switch of the frames, follows. The editor would draw the name of a switch without
/// branches over the part.
Parts AnimatedFrames(Parts frames)
{
    Parts nothing;
    for (size_t frame = 0; frame < frames.size(); ++frame)
        nothing.push_back(Group(Parts()));
    Part runner = Switch(FlowAnimation(), std::move(nothing));
    CUnit& animation = *runner->contained.front();
    Part shown = Make<CUnitAlterSwitch>();
    for (Part& frame : frames)
        shown.Add(std::move(frame));
    Share(shown.As<CUnitAlterSwitch>().current.link, animation);
    return List(std::move(runner), std::move(shown));
}

/// What a touch on the valve does to its bit, as a bit button does it.
Part ValveKey(const Rect& rect)
{
    Part set = Write(Psb(), 1);
    set.Hold(Constant(0));
    Part press = Choice(0, List(std::move(set), Write(Psb(), Not(Read(Psb())))));
    Part release = Optional(Write(Psb(), 0), false);
    return TouchArea(rect, std::move(release), std::move(press));
}

template <class Style>
Part FlowTemplate(Part (*figure)(Style, int), Style style)
{
    Parts frames;
    for (int frame = 0; frame < kFlowFrames; ++frame)
        frames.push_back(figure(style, frame));
    Parts members = AnimatedFrames(std::move(frames));
    // The switch first: its frames are the figures of the part.
    std::swap(members[0], members[1]);
    return Group(std::move(members)).KeptWhole();
}

/// The vessel of a tank, the place of its level and that of its scale.
struct VesselShape
{
    Part body;
    QPolygon inside;
    Rect scale;
};

VesselShape Vessel(RetortStyle style)
{
    const Ink capsule(palette::kSteel, "CapsuleColor");
    switch (style) {
    case RetortStyle::Round:
        return {Group(Box({14, 148, 24, 170}, capsule.Shaded(-30)), Box({76, 148, 86, 170}, capsule.Shaded(-30)),
                      RoundBox({0, 0, 100, 156}, 40, capsule)),
                QPolygon({{16, 6}, {84, 6}, {94, 22}, {94, 134}, {84, 150}, {16, 150}, {6, 134}, {6, 22}}),
                {106, 6, 124, 150}};
    case RetortStyle::Square:
        return {Group(RoundBox({0, 0, 100, 160}, 8, capsule)),
                QPolygon({{6, 6}, {94, 6}, {94, 154}, {6, 154}}),
                {106, 6, 124, 154}};
    case RetortStyle::Cone:
        return {Group(Box({44, 150, 56, 170}, capsule.Shaded(-30)),
                      Polygon({{0, 0}, {100, 0}, {100, 110}, {60, 152}, {40, 152}, {0, 110}}, capsule)),
                QPolygon({{6, 6}, {94, 6}, {94, 106}, {57, 145}, {43, 145}, {6, 106}}),
                {106, 6, 124, 145}};
    case RetortStyle::Tall:
        return {Group(RoundBox({0, 0, 70, 180}, 30, capsule)),
                QPolygon({{14, 6}, {56, 6}, {64, 18}, {64, 162}, {56, 174}, {14, 174}, {6, 162}, {6, 18}}),
                {76, 6, 94, 174}};
    }
    Q_UNREACHABLE();
}

/// A motor whose band lights while its bit is on.
Part MotorFigure(bool running)
{
    const Ink body(palette::kSlate, "MotorColor");
    const Ink trim(palette::kSteel, "GroundColor");
    const Ink light = running ? Ink(palette::kGood, "OnStatusColor") : Ink(palette::kBorder, "OffStatusColor");
    Parts parts =
        List(Box({22, 66, 88, 78}, trim), Box({104, 34, 128, 45}, trim), RoundBox({0, 10, 104, 70}, 20, body));
    for (int top = 20; top < 60; top += 12)
        parts.push_back(Box({16, top, 88, top + 4}, body.Shaded(30)));
    parts.push_back(RoundBox({36, 0, 68, 12}, 6, light));
    return Group(std::move(parts));
}

/// How a dial looks: the angles of its ends, in degrees counter-clockwise from three o'clock, and its face.
struct DialLook
{
    Rect face;
    Rect dial;
    int startDegrees;
    int endDegrees;
    ColorRef ground;
    ColorRef text;
};

DialLook LookOf(InstrumentStyle style)
{
    switch (style) {
    case InstrumentStyle::Classic:
        return {{0, 0, 200, 200}, {30, 30, 170, 170}, 225, -45, palette::kPaper, palette::kText};
    case InstrumentStyle::Wide:
        return {{0, 0, 200, 180}, {30, 30, 170, 170}, 210, -30, palette::kPaper, palette::kText};
    case InstrumentStyle::Half: return {{0, 0, 200, 154}, {30, 40, 170, 180}, 180, 0, palette::kPaper, palette::kText};
    case InstrumentStyle::Dark:
        return {{0, 0, 200, 200}, {30, 30, 170, 170}, 225, -45, palette::kText, palette::kPaper};
    }
    Q_UNREACHABLE();
}

QPoint OnEllipse(const Rect& ellipse, int degrees)
{
    const double angle = degrees * kDialPi / 180;
    const QPoint centre = ellipse.Center();
    return {int(std::lround(centre.x() + ellipse.Width() / 2 * std::cos(angle))),
            int(std::lround(centre.y() - ellipse.Height() / 2 * std::sin(angle)))};
}

Part Pie(const Rect& ellipse, QPoint start, QPoint end, const Ink& fill)
{
    auto pie = Make<CUnitPaintArc>();
    pie->SetArc({ellipse, start, end, true});
    pie->SetSolidFill(fill.color);
    pie->frameColor.value = fill.color;
    return pie;
}

/// A pie without an outline: its fill alone, which the colour page sets, meets the pies beside it.
Part Plain(Part pie)
{
    pie.As<CUnitPaint>().frameStyle.value = PenStyle::Null;
    return pie;
}

/// A zone remembers its limit in a constant that no link uses.
Part Zone(const Rect& ellipse, QPoint start, QPoint end, ColorRef color, int limit)
{
    Part zone = Plain(Pie(ellipse, start, end, color));
    zone.Hold(Constant(limit));
    return zone;
}

/// The pointer turns to the angle of the register's value: its width is the pivot's length by the cosine, its height
/// by the sine.
Part Pointer(const Rect& pivot, ColorRef color)
{
    Part convert = Act<CUnitActConvert>(Read(Psw()));
    CUnit& angle = *convert;
    const auto side = [&](TrigFunction function, int length) {
        Part trig = Act<CUnitActTriangle>(angle);
        trig.As<CUnitActTriangle>().function = function;
        trig.As<CUnitActTriangle>().unit = AngleUnit::Radians;
        trig.As<CUnitActTriangle>().format = OperandFormat::Float;
        Part product = Act<CUnitActOpteGeneral>(std::move(trig));
        auto& times = product.As<CUnitActOpteGeneral>();
        times.operation = ArithmeticOperator::Multiply;
        times.leftFormat = OperandFormat::Float;
        times.rightOperand.value = length;
        return product;
    };
    auto line = Make<CUnitPaintLine>(Rect::FromSize(pivot.left, pivot.top, 1, 1));
    line->frameColor.value = color;
    Part pointer = std::move(line);
    pointer.Compute(pointer->width.link, side(TrigFunction::Cosine, pivot.Width()));
    pointer.Compute(pointer->height.link, side(TrigFunction::Sine, -pivot.Height()));
    pointer.Hold(std::move(convert));
    return pointer;
}

} // namespace

Part ValveTemplate()
{
    Parts frames;
    for (int frame = 0; frame < kFlowFrames; ++frame)
        frames.push_back(ValveFigure(ValveStyle::Gate, frame));
    Part open = Group(AnimatedFrames(std::move(frames)));
    Part closed = ValveFigure(ValveStyle::Gate, kClosed);
    const Rect rect = closed->GetStoredRect();
    Part valve = Group(Parts());
    CUnit& bit = valve.Hold(Read(Psb()));
    valve.Add(If(bit, List(std::move(open), std::move(closed))));
    valve.Add(ValveKey(rect));
    return std::move(valve).KeptWhole();
}

Part PipeTemplate()
{
    return FlowTemplate(PipeFigure, PipeStyle::Horizontal);
}

Part PumpTemplate()
{
    return FlowTemplate(PumpFigure, PumpStyle::Centrifugal);
}

Part FanTemplate()
{
    return FlowTemplate(FanFigure, FanStyle::Ring);
}

Part ProcessOrbitTemplate()
{
    constexpr int kLabelWidth = 44;
    constexpr int kLabelHeight = 18;
    const Rect area = Rect::FromSize(kLabelWidth + 4, 0, 240, 180);
    auto orbit = Make<CUnitPathProgress>(area);
    orbit->frameColor = palette::kSteel;
    orbit->backColor = palette::kPaper;
    orbit->processedColor = palette::kGood;
    orbit->unprocessedColor = palette::kSlate;
    orbit->secondProcessedColor = palette::kAccent;
    orbit->secondUnprocessedColor = palette::kCaution;
    orbit->unit = LengthUnit::Millimetre;
    const int below = area.bottom + 2;
    return Group(
               std::move(orbit),
               AxisNumber(Rect::FromSize(0, area.top, kLabelWidth, kLabelHeight), 100, HorAlign::Right),
               AxisNumber(Rect::FromSize(0, area.bottom - kLabelHeight, kLabelWidth, kLabelHeight), 0, HorAlign::Right),
               AxisNumber(Rect::FromSize(area.left, below, kLabelWidth, kLabelHeight), 0, HorAlign::Left),
               AxisNumber(Rect::FromSize(area.right - kLabelWidth, below, kLabelWidth, kLabelHeight), 100,
                          HorAlign::Right))
        .KeptWhole();
}

Part RotateAnimationTemplate()
{
    constexpr int kFrames = 4;
    constexpr int kCycle = 800;
    auto animation = Make<CUnitActAnimalRotateEx>();
    animation->period.value = kCycle;
    animation->mode = AnimalSteps::Range;
    animation->start = 0;
    animation->end = kFrames - 1;
    Parts frames;
    for (int frame = 0; frame < kFrames; ++frame)
        frames.push_back(FanFrame(frame, kFrames));
    return Switch(std::move(animation), std::move(frames));
}

Part DynamicPictureTemplate()
{
    Parts pictures;
    for (int state = 0; state < kDynamicStates; ++state)
        pictures.push_back(StatePicture(state));
    return Switch(Read(Psw()), std::move(pictures));
}

Part RetortFigure(RetortStyle style)
{
    constexpr int kRangeTop = 100;
    VesselShape vessel = Vessel(style);
    Part retort = Group(Parts());
    CUnit& level = retort.Hold(Read(Psw()));

    // While an alarm is set, the level blinks outside its limits: it is shown while it is within them or the clock bit
    // is on. Without an alarm, the right operand is a constant 1.
    Part limits = Act<CUnitActRange>(level);
    auto& range = limits.As<CUnitActRange>();
    range.upperEnabled = false;
    range.lowerEnabled = false;
    range.upperLimit.value = 90;
    range.lowerLimit.value = 10;
    Part shown = Act<CUnitActOpteLogic>(std::move(limits));
    shown.As<CUnitActOpteLogic>().operation = LogicOperator::Or;
    shown.As<CUnitActOpteLogic>().rightOperand.value = 1;
    CUnit& alarm = retort.Hold(std::move(shown));

    auto band = Make<CUnitPaintFoldEx>();
    band->SetVertices(vessel.inside);
    band->SetSolidFill(palette::kPaper);
    band->frameColor.value = palette::kSteel;
    band->blockColor.value = palette::kAccent;
    band->direction = BandDirection::Up;
    Part fill = Act<CUnitActConvert>(level);
    auto& convert = fill.As<CUnitActConvert>();
    convert.source.up.value = kRangeTop;
    convert.source.low.value = 0;
    convert.target.up.value = uint32_t(band->height.value);
    convert.target.low.value = 0;
    // The sheet takes the scale's height from the band.
    vessel.scale.top = band->GetStoredRect().top;
    vessel.scale.bottom = band->GetStoredRect().bottom;
    Part levelShape = std::move(band);
    levelShape.Compute(levelShape.As<CUnitPaintFoldEx>().blockSize.link, std::move(fill));

    Part scale = Group(Area({vessel.scale.left, vessel.scale.top, vessel.scale.right, vessel.scale.top + 1}),
                       Area({vessel.scale.left, vessel.scale.top, vessel.scale.right, vessel.scale.bottom}),
                       Area({vessel.scale.left, vessel.scale.bottom - 1, vessel.scale.right, vessel.scale.bottom}));
    ScaleTicks{.area = vessel.scale, .divisions = 4, .subdivisions = 5, .onRight = false, .color = palette::kSlate}
        .AddTo(*scale);

    retort.Add(std::move(vessel.body).Published());
    retort.Add(Optional(std::move(scale)));
    // Holds the level's place as the fourth member. Empty, it draws nothing in the editor either, where a placeholder
    // would show under the register label at the tank's corner.
    retort.Add(Group(Parts()));
    retort.Add(If(alarm, List(std::move(levelShape))));
    // The sheet replaces the vessel, but never the scale's branch.
    return std::move(retort).KeptWhole(1);
}

Part RetortTemplate()
{
    return RetortFigure(RetortStyle::Round);
}

Part MotorTemplate()
{
    return Group(If(Read(Psb()), MotorFigure(true), MotorFigure(false))).Published();
}

Part ScaleTemplate()
{
    constexpr int kDivisions = 5;
    const Rect area{0, 0, 30, 200};
    Part scale = Group(Area(area));
    ScaleTicks{.area = area, .divisions = kDivisions, .subdivisions = 4, .onRight = true, .color = palette::kSlate}
        .AddTo(*scale);
    for (int division = 0; division <= kDivisions; ++division) {
        const int y = area.top + division * area.Height() / kDivisions;
        scale.Add(Label(Rect::FromSize(area.right + 4, y - 9, 36, 18), QString::number(100 - 20 * division),
                        {palette::kSlate, Font(14), HorAlign::Left}));
    }
    return scale;
}

Part InstrumentFigure(InstrumentStyle style)
{
    const DialLook look = LookOf(style);
    const Rect& dial = look.dial;
    const QPoint b = OnEllipse(dial, look.startDegrees);
    const QPoint a = OnEllipse(dial, look.endDegrees);
    const Rect inner = dial.Inflated(-14, -14);
    const QPoint centre = dial.Center();
    const int length = dial.Width() / 2 - 8;

    // A round face is an ellipse, which stays one when the part is resized.
    const Ink faceFill(look.ground, "GroundColor");
    const Ink faceEdge(palette::kSteel, "PointerColor");
    Part face = Group(style == InstrumentStyle::Half ? RoundBox(look.face, 24, faceFill, faceEdge)
                                                     : Disc(look.face, faceFill, faceEdge))
                    .Published();
    auto mainTick = Make<CUnitPaintLine>(Rect::FromSize(0, 0, 12, 0));
    mainTick->frameColor.value = palette::kSlate;
    auto subTick = Make<CUnitPaintLine>(Rect::FromSize(0, 0, 6, 0));
    subTick->frameColor.value = palette::kSlate;
    Part ticks = Group(Group(std::move(mainTick)), Group(std::move(subTick)));
    // Its place is the pointer's origin, its size the pointer's length.
    Part pivot = Choice(1, List(Area(Rect::FromSize(centre.x(), centre.y(), length, length))));
    // Below the cap, also where the dial's ends lie level with the pivot.
    const Rect textRect =
        Rect::FromSize(centre.x() - 50, std::max(std::min(b.y(), a.y()) - 4, centre.y() + 16), 100, 24);

    Part instrument = Group(
        std::move(face), Optional(Zone(dial, b, b, palette::kDanger, 10)),
        Optional(Zone(dial, b, b, palette::kCaution, 25)), Plain(Pie(dial, b, a, palette::kGood)),
        Optional(Zone(dial, a, a, palette::kDanger, 90)), Optional(Zone(dial, a, a, palette::kCaution, 75)),
        // The ground's edges run from the centre towards points B and A, along those of the zones, and its outline
        // covers theirs.
        Pie(inner, b, a, look.ground), std::move(ticks),
        Optional(Label(textRect, "Level", {look.text, Font(14), HorAlign::Center})),
        Group(Pointer(Rect::FromSize(centre.x(), centre.y(), length, length), palette::kDanger), std::move(pivot)),
        // A whole disc: its ends meet.
        Plain(Pie(Rect::FromSize(centre.x() - 8, centre.y() - 8, 16, 16), centre + QPoint(8, 0), centre + QPoint(8, 0),
                  palette::kSteel)));
    const DialScale scale{
        .limits = {10, 25, 90, 75}, .frame = {b, a, dial}, .mainTicks = 11, .subTicks = 4, .thickness = 3};
    // The length of the ticks settles in the second rebuild, so that a sheet's rebuild changes nothing.
    RebuildDial(*instrument, scale);
    RebuildDial(*instrument, scale);
    // The sheet replaces the face, but never the container of the ticks.
    return std::move(instrument).KeptWhole(7);
}

Part InstrumentTemplate()
{
    return InstrumentFigure(InstrumentStyle::Classic);
}

} // namespace content

// The templates of process graphics: pictures that follow a register, animations, orbits, valves, pumps, gauges and
// tanks.

#include "Content/figures/ProcessFigures.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/charts/UnitPathProgress.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"

#include <QPainter>
#include <QTransform>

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

/// The animation and the frames that it plays. The first is an empty switch that runs the animation, whose frame
/// number the second, the switch of the frames, follows.
Parts AnimatedFrames(Parts frames)
{
    Part runner = Switch(FlowAnimation(), {});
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

} // namespace content

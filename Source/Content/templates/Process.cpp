// The templates of process graphics: pictures that follow a register, animations, orbits, valves, pumps, gauges and
// tanks.

#include "Content/templates/Templates.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"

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

/// Turned clockwise about the middle of a square of that side.
QPolygon TurnedAbout(const QPolygon& points, double degrees, int side)
{
    const double middle = side / 2.0;
    return QTransform().translate(middle, middle).rotate(degrees).translate(-middle, -middle).map(points);
}

/// Three blades and a hub, turned on by `degrees`.
Part Rotor(int side, double degrees, const Ink& blades, const Ink& hub)
{
    const int m = side / 2;
    const QPolygon blade({{m - 3, m}, {m - side / 8, side / 10}, {m + side / 8, side / 10}, {m + 3, m}});
    Parts parts;
    for (int turn = 0; turn < 3; ++turn)
        parts.push_back(Polygon(TurnedAbout(blade, degrees + 120 * turn, side), blades));
    parts.push_back(Disc(Rect::FromSize(m - side / 8, m - side / 8, side / 4, side / 4), hub));
    return Group(std::move(parts));
}

/// A frame of a fan in its ring.
Part FanFrame(int frame, int frames)
{
    constexpr int kSide = 80;
    const Ink ring(palette::kSteel);
    return Group(Disc({0, 0, kSide, kSide}, palette::kPaper, ring),
                 Rotor(kSide, 120.0 * frame / frames, palette::kAccent, palette::kSlate));
}

} // namespace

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

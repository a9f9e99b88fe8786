/*
 * Gives each kind of fill its stored fields, its colour properties and the brush it is painted
 * with. Create makes the object for a kind, Serialize reads or writes its fields by the version of
 * the shape, and Render paints a picture with the brush from GetBrush. Brushes are laid out from
 * the shape's top left corner, not from the picture's, and take linked colours through their links
 * at the moment they are made.
 */
#include "PlavEx/display/shapes/fills/PaintBase.h"

#include "Platform/Brushes.h"
#include "Platform/Numeric.h"
#include "Platform/Raster.h"
#include "PlavEx/parts/PartArchive.h"

#include <QPainter>

std::unique_ptr<CPaintBase> CPaintBase::Create(FillKind kind)
{
    switch (kind) {
    case FillKind::Solid: return std::make_unique<CPaintSolid>();
    case FillKind::Dot: return std::make_unique<CPaintDot>();
    case FillKind::Meek: return std::make_unique<CPaintMeek>();
    case FillKind::Hatch: return std::make_unique<CPaintHatch>();
    case FillKind::Linear: return std::make_unique<CPaintLinear>();
    case FillKind::Centre: return std::make_unique<CPaintCenterar>();
    }
    // A number outside the enum, which a file may hold, still gives an object, so the result is
    // never null.
    return std::make_unique<CPaintBase>(kind);
}

QImage CPaintBase::Render(const Rect& bounds, const std::optional<Rect>& piece) const
{
    // A piece is measured from the corner of bounds. One that starts at (20, 0) shifts the painter
    // by -20, so column 20 of the whole lands in column 0.
    const Rect area = piece.value_or(Rect::FromSize({}, bounds.Size()));
    QImage picture = FilledImage(area.Size(), kBlack);
    // A null image goes back as it is, since QPainter can't paint on one.
    if (!picture.isNull()) {
        QPainter painter(&picture);
        // The brush is laid over the whole rectangle, so that the piece shows what the whole picture would.
        painter.translate(-area.TopLeft());
        painter.fillRect(area.ToQRect(), GetBrush(bounds));
    }
    return picture;
}

QBrush CPaintBase::GetBrush(const Rect&) const
{
    // A default QBrush paints nothing, so Render leaves the picture black.
    return {};
}

void CPaintSolid::Serialize(CPartArchive& ar, int)
{
    ar.Color(color);
}

void CPaintSolid::DescribeColors(CPropertyTable& table)
{
    table.Add(tr("Solid Color"), PROPERTYTYPE::Color, color);
}

void CPaintDot::Serialize(CPartArchive& ar, int shapeVersion)
{
    if (!ar.IsOld()) {
        ar.Color(color);
        ar.I32(density);
        return;
    }
    // Old files hold the density in one byte and have no colour here, only its link in later
    // versions.
    ar.U8(density);
    if (shapeVersion >= kFirstVersionWithLinks)
        ar.Link(color.link);
}

QBrush CPaintDot::GetBrush(const Rect& bounds) const
{
    constexpr int kCell = 3;
    // The leftmost pixel is the highest bit, and a 0 is a dot.
    constexpr uint8_t kPatterns[kMaxDensity][kCell] = {
        {0b011, 0b111, 0b111}, {0b110, 0b011, 0b111}, {0b101, 0b011, 0b110}, {0b101, 0b010, 0b101},
        {0b010, 0b101, 0b010}, {0b100, 0b001, 0b010}, {0b000, 0b001, 0b100}, {0b000, 0b010, 0b000},
    };
    // A density out of range takes the nearest pattern.
    const uint8_t* rows = kPatterns[std::clamp(density, kMinDensity, kMaxDensity) - kMinDensity];
    // The shape's place shifts the pattern: left = 4 moves it 4 % 3 = 1 column. A negative
    // remainder counts as 0, which keeps the pixel index below from going negative.
    const int shiftX = std::max(bounds.left % kCell, 0);
    const int shiftY = std::max(bounds.top % kCell, 0);

    QImage cell = FilledImage({kCell, kCell}, kWhite);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            // The shift is done before the &. In row 0b011, x = 0 tests 0b100 and finds 0, so the
            // first column gets a dot.
            if (!(rows[y] & 0b100 >> x))
                cell.setPixel((x + shiftX) % kCell, (y + shiftY) % kCell, ToQRgb(kBlack));
        }
    }
    // The image turns into a texture brush, which repeats the cell over the area.
    return cell;
}

void CPaintMeek::Serialize(CPartArchive& ar, int shapeVersion)
{
    if (!ar.IsOld()) {
        ar.Color(color);
        ar.I32(percent);
        return;
    }
    // Only the value is read here, because the percentage stands between the colour and its link.
    ar.Color(color.value);
    ar.I32(percent);
    if (shapeVersion >= kFirstVersionWithLinks)
        ar.Link(color.link);
}

void CPaintMeek::DescribeColors(CPropertyTable& table)
{
    table.Add(tr("Meek Color"), PROPERTYTYPE::Color, color);
}

void CPaintHatch::Serialize(CPartArchive& ar, int shapeVersion)
{
    ar.Color(settings.fore);
    ar.Color(settings.back);
    ar.Raw().Fields(settings.origin);
    ar.U8(settings.style);
    if (shapeVersion >= kFirstVersionWithLinks) {
        ar.Link(foreLink);
        ar.Link(backLink);
    }
}

void CPaintHatch::DescribeColors(CPropertyTable& table)
{
    table.Add(tr("Fore Color"), PROPERTYTYPE::Color, settings.fore, foreLink);
    table.Add(tr("Back Color"), PROPERTYTYPE::Color, settings.back, backLink);
}

QBrush CPaintHatch::GetBrush(const Rect&) const
{
    constexpr int kPeriod = 8;
    QBrush brush = HatchBrush(settings.style, foreLink.GetValue(settings.fore), backLink.GetValue(settings.back));
    // The pattern repeats after 8 pixels, so an origin of 19 shifts it like one of 3.
    brush.setTransform(QTransform::fromTranslate(settings.origin.x() % kPeriod, settings.origin.y() % kPeriod));
    return brush;
}

void CPaintLinear::Serialize(CPartArchive& ar, int shapeVersion)
{
    constexpr int kFirstVersionWithPreset = 5;

    // All the colours and positions are stored, however few count says are in use.
    for (ColorRef& color : settings.colors)
        ar.Color(color);
    ar.Raw().Fields(settings.positions, settings.count, settings.mode, settings.angle);
    if (shapeVersion >= kFirstVersionWithLinks) {
        for (EXPROPERTY& link : colorLinks)
            ar.Link(link);
    }
    if (shapeVersion >= kFirstVersionWithPreset) {
        ar.U8(settings.preset);
        ar.U32(settings.presetColor);
    }
}

void CPaintLinear::DescribeColors(CPropertyTable& table)
{
    // The list includes colours beyond count.
    for (int i = 0; i < LinearFill::kMaxColors; ++i)
        table.Add(tr("Linear Color%1").arg(i + 1), PROPERTYTYPE::Color, settings.colors[i], colorLinks[i]);
}

QBrush CPaintLinear::GetBrush(const Rect& bounds) const
{
    const int count = settings.count;
    // These values come from the file. A larger count would read past the arrays, and a mode after
    // Angle has no brush.
    if (count < LinearFill::kMinColors || count > LinearFill::kMaxColors || settings.mode > LinearMode::Angle)
        return {};

    // Qt keeps only one colour for each position, so stops that coincide are set a hair apart.
    constexpr double kApart = 1e-6;
    QGradientStops stops;
    double position = 0;
    // The first stop lies at 0 and the last at 1. Each one between is at least kApart after its
    // predecessor, and far enough below 1 to leave room for the rest: with 4 colours, positions
    // 0.5 and 0.5 become 0.5 and 0.500001, while 1 and 1 become 0.999997 and 0.999998.
    for (int i = 0; i < count; ++i) {
        if (i == count - 1)
            position = 1;
        else if (i > 0)
            position =
                std::min(std::max(position + kApart, double{settings.positions[i - 1]}), 1 - (count - i) * kApart);
        stops.append({position, ToQColor(colorLinks[i].GetValue(settings.colors[i]))});
    }

    const QRectF area(QPoint(), bounds.Size());
    if (settings.mode == LinearMode::Angle)
        return LinearGradientBrush(area, settings.angle, stops);
    // The cast needs the modes before Angle to keep the same numbers as GradientMode.
    return LinearGradientBrush(area, static_cast<GradientMode>(settings.mode), stops);
}

void CPaintCenterar::Serialize(CPartArchive& ar, int shapeVersion)
{
    ar.Color(settings.centre);
    ar.Color(settings.surround);
    ar.Float(settings.centreX, settings.centreY, settings.focusX, settings.focusY);
    if (shapeVersion >= kFirstVersionWithLinks) {
        ar.Link(centreLink);
        ar.Link(surroundLink);
    }
}

void CPaintCenterar::DescribeColors(CPropertyTable& table)
{
    table.Add(tr("Center Color"), PROPERTYTYPE::Color, settings.centre, centreLink);
    table.Add(tr("Surround Color"), PROPERTYTYPE::Color, settings.surround, surroundLink);
}

QBrush CPaintCenterar::GetBrush(const Rect& bounds) const
{
    // The centre becomes pixels from the shape's corner, so 0.25 of a width of 200 is 50. The
    // focus is passed on as fractions.
    const QPoint centre(SaturatingCast(bounds.Width() * settings.centreX),
                        SaturatingCast(bounds.Height() * settings.centreY));
    return PathGradientBrush({QPoint(), bounds.Size()}, centre, {settings.focusX, settings.focusY},
                             centreLink.GetValue(settings.centre), surroundLink.GetValue(settings.surround));
}

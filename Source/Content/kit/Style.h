#pragma once

#include "Platform/Color.h"
#include "Platform/FontRecord.h"

namespace content {

/// The colours of everything that we ship.
namespace palette {

constexpr ColorRef kAccent = Rgb(31, 111, 214);
constexpr ColorRef kGood = Rgb(64, 204, 112);
constexpr ColorRef kCaution = Rgb(255, 196, 36);
constexpr ColorRef kDanger = Rgb(220, 53, 53);

constexpr ColorRef kText = Rgb(28, 36, 48);
constexpr ColorRef kSlate = Rgb(72, 85, 103);
constexpr ColorRef kSteel = Rgb(150, 162, 178);
constexpr ColorRef kBorder = Rgb(198, 206, 217);
constexpr ColorRef kSurface = Rgb(226, 231, 238);
constexpr ColorRef kPaper = Rgb(245, 247, 250);

} // namespace palette

constexpr int kTextPixels = 18;
constexpr int kCaptionPixels = 16;
/// The diameter of a rounded corner.
constexpr int kCorner = 10;

FontRecord Font(int pixels = kTextPixels);
FontRecord BoldFont(int pixels = kCaptionPixels);

/// A colour, and the name under which a figure offers it. Shapes of one name all follow the user's choice, each in
/// its own shade.
struct Ink
{
    Ink(ColorRef value, const QString& offeredAs = {}) : color(value), name(offeredAs) {}

    /// From -100, which is black, to 100, which is white.
    Ink Shaded(int percent) const
    {
        Ink shaded = *this;
        shaded.shade = percent;
        return shaded;
    }

    ColorRef color;
    QString name;
    int shade = 0;
};

} // namespace content

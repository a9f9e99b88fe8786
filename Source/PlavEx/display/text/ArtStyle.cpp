/*
 * Compares and stores the effects of an art text and turns a shadow's angle and length into a
 * pixel offset.
 */
#include "PlavEx/display/text/ArtStyle.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Numeric.h"

#include <tuple>

bool ArtStyle::LooksLike(const ArtStyle& other) const
{
    const auto shadowOf = [](const ArtStyle& s) {
        return std::tie(s.shadowKind, s.shadowAngle, s.shadowDistance, s.shadowColor);
    };
    const auto outlineOf = [](const ArtStyle& s) { return std::tie(s.outlineWidth, s.outlineColor); };
    const auto fillOf = [](const ArtStyle& s) {
        return std::tie(s.fillType, s.hatchStyle, s.hatchForeColor, s.hatchBackColor, s.gradientColors,
                        s.gradientMiddle);
    };
    // Settings of an effect that is off on both sides don't count: two styles without shadow look
    // alike even if their shadow colours differ, while operator== tells them apart.
    return shadow == other.shadow && outline == other.outline && fillOn == other.fillOn
           && (!shadow || shadowOf(*this) == shadowOf(other)) && (!outline || outlineOf(*this) == outlineOf(other))
           && (!fillOn || fillOf(*this) == fillOf(other));
}

std::array<ColorRef*, 7> ArtStyle::Colors()
{
    // The pointers lead into this object, so writing through them changes the style, and they are
    // valid only as long as it lives.
    return {&shadowColor,       &outlineColor,      &hatchForeColor,   &hatchBackColor,
            &gradientColors[0], &gradientColors[1], &gradientColors[2]};
}

void ArtStyle::Serialize(CTArchive& ar)
{
    ar.As<int32_t>(shadow, outline, fillOn);
    ar.Fields(shadowKind, shadowAngle, shadowDistance, shadowColor);
    ar.Fields(outlineWidth, outlineColor);
    ar.Fields(fillType, hatchStyle, hatchForeColor, hatchBackColor, gradientColors, gradientMiddle);
}

QPoint ShadowOffset(int angle, int distance)
{
    // Just short of pi, which settles how the exact halves at 30 and 60 degrees round.
    constexpr double kHalfTurn = 3.14159265257;
    const double radians = angle * kHalfTurn / 180;
    // The sine is negated because y grows downwards: 90 degrees and distance 10 give (0, -10). At
    // distance 5, x is 3 for 60 degrees and y is -2 for 30 degrees.
    return {SaturatingRound(std::cos(radians) * distance), SaturatingRound(-std::sin(radians) * distance)};
}

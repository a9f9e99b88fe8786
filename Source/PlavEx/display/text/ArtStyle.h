#pragma once

#include "Platform/Color.h"

#include <QPoint>

#include <array>

class CTArchive;

enum class ArtShadow : int32_t { None = -1, Offset = 0, Extruded = 1, Embossed = 2, Engraved = 3 };
enum class ArtFill : int32_t { None = -1, Solid = 0, Hatch = 1, Gradient = 2 };

/// The shadow, outline and fill with which a text is rendered as a picture. An effect that is off keeps its settings.
struct tagSELF_FONT_STYLE
{
    bool shadow = false;
    bool outline = false;
    bool fillOn = false;

    ArtShadow shadowKind = ArtShadow::Offset;
    int32_t shadowAngle = 0; ///< degrees, anticlockwise from the right
    int32_t shadowDistance = 0;
    ColorRef shadowColor = kBlack;

    int32_t outlineWidth = 1;
    ColorRef outlineColor = kBlack;

    ArtFill fillType = ArtFill::Solid; ///< a solid fill has the text's own colour
    int32_t hatchStyle = 0;
    ColorRef hatchForeColor = kBlack;
    ColorRef hatchBackColor = kBlack;
    std::array<ColorRef, 3> gradientColors{};
    float gradientMiddle = 0.5F; ///< where the middle colour lies, from 0 to 1

    bool HasEffect() const { return shadow || outline || fillOn; }
    /// Compares the effects that are on.
    bool LooksLike(const tagSELF_FONT_STYLE& other) const;
    std::array<ColorRef*, 7> Colors();
    void Serialize(CTArchive& ar);

    bool operator==(const tagSELF_FONT_STYLE&) const = default;
};

using ArtStyle = tagSELF_FONT_STYLE;

/// Where a shadow of that direction and length falls.
QPoint ShadowOffset(int angle, int distance);

#pragma once

#include "Content/kit/Kit.h"

namespace content {

enum class KeyStyle { Rounded, Square, Pill, Raised, Framed, Round };
enum class KeyState { Released, Pressed };

struct KeyLook
{
    Rect rect{0, 0, 120, 48};
    QString caption{};
    KeyStyle style = KeyStyle::Rounded;
    ColorRef color = palette::kAccent;
    ColorRef textColor = kWhite;
    FontRecord font = BoldFont();
};

/// The shapes and then the optional caption. It publishes "TextColor", "KeyColor" and "GroundColor".
Part KeyFigure(const KeyLook& look, KeyState state);

/// A key whose two figures can be hidden, as the shared key page expects them.
Part Button(const KeyLook& look, Part onRelease, Part onPress);
/// A button with a password level, which runs `action` when it is pressed.
Part ActionButton(const KeyLook& look, Part action);

} // namespace content

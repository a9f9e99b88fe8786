#pragma once

#include "Content/kit/Part.h"

namespace content {

enum class KeypadKeys { Decimal, Hex };

/// A keypad for number inputs, with its top left corner at the origin. `cell` is a key with the gap around it.
Part NumberKeypad(KeypadKeys keys, QSize cell, bool withLimits);
/// The same for text inputs. It has every printable ASCII character.
Part TextKeyboard(QSize cell);

struct KeypadWindow
{
    int number;
    QString name;
    Part keypad;
};

/// The system windows that the inputs pop up, in sizes that suit the display.
std::vector<KeypadWindow> KeypadWindows(QSize display);

} // namespace content

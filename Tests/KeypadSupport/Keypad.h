#pragma once

#include "RuntimeSupport/Rig.h"

class CHstyProject;
class CHstyWindow;
class CUnit;

namespace kestrum {

/// A keypad window that the panel shows.
struct ShownKeypad
{
    const CHstyWindow* window;
    QPoint origin;
};

/// Recognised by its frame in the panel's picture. `project` is the one that runs.
std::optional<ShownKeypad> OpenKeypad(CRig& panel, CHstyProject& project);

/// Touches the key of each character, after Shift where it needs that; "\b", "\r", "\x1b" and "\x7f" are backspace,
/// enter, escape and clear. `origin` is that of the page on which the keypad stands. Throws if it has no such key.
void TypeOn(CRig& panel, const CUnit& keypad, QPoint origin, const QString& keys);
/// The same on the open keypad window; throws if there is none.
void TypeOnKeypad(CRig& panel, CHstyProject& project, const QString& keys);

} // namespace kestrum

#pragma once

#include "Content/kit/Kit.h"

// The parts of the toolbar, set up as a user would in their sheets.

namespace content::everyday {

Part Text(const Rect& rect, const QString& text, const TextLook& look = {.align = HorAlign::Left});
Part Value(const Rect& rect, const RegisterAddress& place, int digits, const TextLook& look = {});
/// A value that raises the alarm above `limit`.
Part WatchedValue(const Rect& rect, const RegisterAddress& place, int limit, const FontRecord& font);
Part TextValue(const Rect& rect, const RegisterAddress& place);
Part Bar(const Rect& rect, const RegisterAddress& place);
Part Date(QPoint position);
Part Clock(QPoint position);

Part Lamp(const Rect& rect, const RegisterAddress& place, ColorRef on = palette::kGood);
/// Turns while the bit is on.
Part Pump(const Rect& rect, const RegisterAddress& place);
/// Flows while the bit is on.
Part FlowPipe(const Rect& rect, const RegisterAddress& place);
/// Points at the value of the register, from 0 to 100.
Part Gauge(const Rect& rect, const RegisterAddress& place);
/// Open while the bit is on, and flowing; a touch turns the bit over.
Part Valve(const Rect& rect, const RegisterAddress& place);
Part LampButton(const Rect& rect, const RegisterAddress& place, const QString& on, const QString& off);

enum class Press { SetOn, SetOff, Reverse, Momentary };
Part BitButton(const Rect& rect, const QString& caption, const RegisterAddress& place, Press press,
               ColorRef color = palette::kAccent);
Part SetData(const Rect& rect, const QString& caption, const RegisterAddress& place, int value);
Part UserInput(const Rect& rect, const QString& caption, char code);
Part EventButton(const Rect& rect);
/// An event button that sends `command`, such as 1 for the previous page or 2 for the next.
Part PageButton(const Rect& rect, const QString& caption, int command);
/// With a level above 0, it asks for that level's password.
Part ScreenJump(const Rect& rect, const QString& caption, int screen, int level = 0);
Part OpenButton(const Rect& rect, const QString& caption, int window, QPoint position);
Part CloseButton(const Rect& rect, const QString& caption, int window);

/// An input for a word, or for a double word if the register is one. Without its pop-up keypad, an input takes the
/// keys of a keyboard on the screen.
enum class Keypad { PopsUp, OnScreen };
Part NumberInput(const Rect& rect, const RegisterAddress& place, Keypad keypad = Keypad::PopsUp);
/// Refuses a number outside the range, and calls the keypad that shows it.
Part Limited(Part input, int lowest, int highest);
Part TextInput(const Rect& rect, const RegisterAddress& place, Keypad keypad = Keypad::PopsUp);
Part NumberKeyboard(const Rect& rect);
Part TextKeyboard(const Rect& rect);

} // namespace content::everyday

#pragma once

#include "Content/kit/Part.h"

class CUnitActInputdata;
enum class WindowDirection : uint8_t;

namespace content {

// The panel's own registers.

RegisterAddress Psb(int address = kFirstUserRegister);
RegisterAddress Psw(int address = kFirstUserRegister);
RegisterAddress PswBlock(int address, int words);

namespace psb {

constexpr int kScreenChanged = 2;
constexpr int kEverySecond = 4;
/// Set while a device doesn't answer.
constexpr int kNoAnswer = 15;
/// Set in the second of the two runs of a window that was opened in the background.
constexpr int kFinalBackgroundRun = 16;
/// Set in every pass in which a password is being typed. A keypad shows no echo then, and clears it as its last part.
constexpr int kSecretEntry = 200;

} // namespace psb

namespace psw {

constexpr int kCurrentScreen = 1;
constexpr int kLcdWidth = 20;
constexpr int kLcdHeight = 21;
/// The clock, in BCD: hour, minute and second follow the day.
constexpr int kYear = 30;
constexpr int kMonth = 31;
constexpr int kDay = 32;
constexpr int kClockWords = 6;

} // namespace psw

Part Read(const RegisterAddress& place);
Part Write(const RegisterAddress& place, int value);
Part Write(const RegisterAddress& place, Part value);

/// An action that needs nothing but its operand, such as a jump or a typed character.
template <class Unit>
Part Act(int operand)
{
    auto action = Make<Unit>();
    action->operand.value = operand;
    return action;
}

template <class Unit>
Part Act(Part operand)
{
    Part action = Make<Unit>();
    action.Compute(action.As<Unit>().operand.link, std::move(operand));
    return action;
}

/// With an operand that some part further up holds.
template <class Unit>
Part Act(CUnit& operand)
{
    Part action = Make<Unit>();
    Share(action.As<Unit>().operand.link, operand);
    return action;
}

/// A calculation or a comparison.
template <class Unit, class Operator>
Part Operation(Part left, Operator operation, Part right)
{
    Part part = Act<Unit>(std::move(left));
    part.As<Unit>().operation = operation;
    part.Compute(part.As<Unit>().rightOperand.link, std::move(right));
    return part;
}

/// A number that stays in the tree although the editor could know it.
Part Constant(int value);
Part Not(Part condition);
Part Both(Part first, Part second);
/// True in the one pass in which `signal` has risen.
Part Rising(Part signal);

Part OpenWindow(int number, QPoint position);
Part CloseWindow(int number);

constexpr int kDecimalKeypad = 60006;
/// Where, along `direction`, the window opens beside `field` on a display of any size.
Part PlaceBeside(const Rect& field, WindowDirection direction, int window);
/// Keeps a keypad's window open beside `field` while `input` waits for the operator. It stands on the page, not in a
/// key's list.
Part CallKeypad(int window, const Rect& field, CUnitActInputdata& input);

} // namespace content

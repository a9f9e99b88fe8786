// The templates of buttons and lamps.

#include "Content/figures/LampFigures.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/UnitActDatalocationInput.h"
#include "PlavEx/parts/actions/UnitActInput.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActOpenpassword.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"

namespace content {

namespace {

/// As the sheets of bit buttons and lamp buttons number them.
enum class BitOperation { SetOn, SetOff, Reverse, Momentary };

Part BitRelease(BitOperation operation)
{
    return Optional(Write(Psb(), 0), operation == BitOperation::Momentary);
}

Part BitPress(BitOperation operation)
{
    Part set = Write(Psb(), operation == BitOperation::SetOff ? 0 : 1);
    // Only for the sheet to remember the choice by; nothing links to it, so the panel doesn't get it.
    set.Hold(Constant(int(operation)));
    return Choice(operation == BitOperation::Reverse ? 1 : 0, List(std::move(set), Write(Psb(), Not(Read(Psb())))));
}

/// Each figure stands in a conditional part of its own, which the sheet gives a clock bit to make it blink.
Part LampKeyLook(CUnit& monitored, KeyState key)
{
    return If(monitored, List(Optional(LampKeyFigure(LampKeyStyle::Lit, LampState::On, key)),
                              Optional(LampKeyFigure(LampKeyStyle::Lit, LampState::Off, key))));
}

} // namespace

Part BitButtonTemplate()
{
    CPasswordGate gate;
    Part release = gate.Guard(BitRelease(BitOperation::SetOn));
    Part key = Button({.caption = "Button"}, std::move(release), gate.Guard(BitPress(BitOperation::SetOn)));
    return std::move(gate).InstallIn(std::move(key));
}

Part SetDataTemplate()
{
    Part increment = Act<CUnitActOpteGeneral>(Read(Psw()));
    increment.As<CUnitActOpteGeneral>().rightOperand.value = 1;
    return ActionButton({.caption = "Set"}, Choice(0, List(Write(Psw(), 0), Write(Psw(), std::move(increment)))));
}

Part UserInputTemplate()
{
    return ActionButton({.rect = {0, 0, 56, 48}, .caption = "0", .color = palette::kSlate}, Act<CUnitActInput>('0'));
}

// "Validate" asks for a password and logs the operator on with it; "Log On" relies on an earlier log-on.
Part ScreenJumpTemplate()
{
    constexpr int kScreen = 1;
    constexpr int kPasswordDigits = 6;
    constexpr int kLogOn = 1;
    const KeyLook look{.caption = "Screen"};

    Part entry = Make<CUnitActInputdata>();
    auto& input = entry.As<CUnitActInputdata>();
    input.mode = InputMode::Numeric;
    input.total.value = kPasswordDigits;
    Part logOn = Make<CUnitActOpenpassword>();
    Follow(logOn.As<CUnitActOpenpassword>().operand.link, input, input.inputData.link);

    CPasswordGate gate;
    Part validate = Group(If(std::move(entry), If(std::move(logOn), gate.Guard(Act<CUnitActJump>(kScreen)))));
    Part key =
        Button(look, Nothing(), Choice(kLogOn, List(std::move(validate), gate.Guard(Act<CUnitActJump>(kScreen)))));

    Part secret = Optional(Write(Psb(psb::kSecretEntry), 1), false).Unpreviewed();
    Follow(secret.As<CUnitAlter>().current.link, input, input.status.link);
    return Group(std::move(gate).InstallIn(std::move(key)), CallKeypad(kDecimalKeypad, look.rect, input),
                 std::move(secret))
        .KeptWhole();
}

Part WindowButtonTemplate()
{
    return ActionButton({.caption = "Window"}, OpenWindow(1, {40, 40}));
}

Part EventButtonTemplate()
{
    constexpr int kPreviousPage = 1;
    return ActionButton({.caption = "Prev Page", .color = palette::kSlate},
                        Act<CUnitActDatalocationInput>(kPreviousPage));
}

Part LampTemplate()
{
    return If(Read(Psb()), Optional(LampFigure(LampStyle::Round, LampState::On)),
              Optional(LampFigure(LampStyle::Round, LampState::Off)));
}

Part LampButtonTemplate()
{
    CPasswordGate gate;
    Part monitored = Read(Psb());
    Part release = gate.Guard(BitRelease(BitOperation::Reverse));
    Part key = Key(LampKeyLook(*monitored, KeyState::Released), LampKeyLook(*monitored, KeyState::Pressed),
                   std::move(release), gate.Guard(BitPress(BitOperation::Reverse)));
    key.Hold(std::move(monitored));
    return std::move(gate).InstallIn(std::move(key));
}

} // namespace content

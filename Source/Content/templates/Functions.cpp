// The function key, the function field, and the sub-functions that their lists offer.
//
// A sub-function is an If on its password level: the level is its first contained unit and the source of its
// condition, and its first child is what it does. The function key's sheet wraps each one in an If of its own, which
// a limit coil can hold.

#include "Content/figures/KeyFigures.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "PlavEx/parts/actions/panel/UnitActCode.h"
#include "PlavEx/parts/actions/panel/UnitActInvokeMacroFunc.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"

namespace content {

namespace {

Part Guarded(Part action)
{
    return If(Make<CUnitActPassword>(), std::move(action));
}

constexpr int kBlockWords = 4;
constexpr int kFirstScanAfterDownload = 30;
constexpr int kFirstScanAfterPowerUp = 31;
constexpr int kTimerSeconds = 1;

/// The list of one mode of a function field runs while `condition` holds. Otherwise the If shows a placeholder, which
/// is all that the editor draws of the field.
Part FieldMode(Part condition)
{
    Part marker = Nothing();
    marker->SetStoredRect({0, 0, 120, 40});
    marker->SetKind(PartKind::FunctionField);
    Part mode = If(std::move(condition), Group(Parts()), std::move(marker));
    mode.As<CUnitAlterIf>().SetCondition(false);
    return mode;
}

Part Timer()
{
    Part pulse = Make<CUnitActPulse>();
    auto& timer = pulse.As<CUnitActPulse>();
    timer.operand.value = kTimerSeconds;
    timer.permit.value = 1;
    timer.runImmediately = false;
    pulse.Compute(timer.source.link, Read(Psb(psb::kEverySecond)));
    return pulse;
}

} // namespace

Part SetCoilTemplate()
{
    return Guarded(Write(Psb(), 1));
}

Part ResetCoilTemplate()
{
    return Guarded(Write(Psb(), 0));
}

Part InvertCoilTemplate()
{
    return Guarded(Write(Psb(), Not(Read(Psb()))));
}

Part CopyCoilTemplate()
{
    return Guarded(Write(Psb(), Read(Psb(kFirstUserRegister + 1))));
}

Part CopyRegisterTemplate()
{
    return Guarded(Write(Psw(), Read(Psw(kFirstUserRegister + 1))));
}

Part BlockTransferTemplate()
{
    return Guarded(Write(PswBlock(kFirstUserRegister + kBlockWords, kBlockWords),
                         Read(PswBlock(kFirstUserRegister, kBlockWords))));
}

Part ArithmeticTemplate()
{
    Part sum = Act<CUnitActOpteGeneral>(Read(Psw(kFirstUserRegister + 1)));
    sum.As<CUnitActOpteGeneral>().rightOperand.value = 1;
    return Guarded(Write(Psw(), std::move(sum)));
}

Part CodeFunctionTemplate()
{
    return Guarded(Make<CUnitActCode>());
}

Part EventExportFunctionTemplate()
{
    return Guarded(Make<CUnitHstyEventDump>());
}

Part CallMacroFunctionTemplate()
{
    return Guarded(Make<CUnitActInvokeMacroFunc>());
}

Part JumpFunctionTemplate()
{
    return Guarded(Act<CUnitActJump>(1));
}

// Each of the key's four children holds the list of one trigger: while released, while pressed, on release and on a
// press. The first two begin with the key's look.
Part FunctionKeyTemplate()
{
    const KeyLook look{.caption = "Function"};
    Part key = Key(Group(Optional(KeyFigure(look, KeyState::Released))),
                   Group(Optional(KeyFigure(look, KeyState::Pressed))), Group(Parts()), Group(Parts()));
    key->SetStoredRect(look.rect);
    return Optional(std::move(key));
}

// The branch that the mode chooses runs the list that its If holds: when the screen has just been shown, on an edge of
// a coil, every so many seconds, in every pass while a coil allows it, or in the first pass after a download or after
// the panel starts.
Part FunctionFieldTemplate()
{
    Part field = Make<CUnitAlterSwitch>();
    for (Part& mode : List(FieldMode(Read(Psb(psb::kScreenChanged))), FieldMode(Rising(Read(Psb()))),
                           FieldMode(Timer()), FieldMode(Constant(1)), FieldMode(Read(Psb(kFirstScanAfterDownload))),
                           FieldMode(Read(Psb(kFirstScanAfterPowerUp)))))
        field.Add(std::move(mode));
    field->SetStoredRect({0, 0, 120, 40});
    // The sheet puts a constant anew into the condition of "every pass" unless a coil limits it.
    constexpr int kEveryPass = 3;
    return std::move(field).Remakes([](CUnit& part) { return Units(part.GetChild(kEveryPass)->contained); });
}

} // namespace content

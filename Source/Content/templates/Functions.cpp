// The function key, and the sub-functions that its list offers.
//
// A sub-function is an If on its password level: the level is its first contained unit and the source of its
// condition, and its first child is what it does. The function key's sheet wraps each one in an If of its own, which
// a limit coil can hold.

#include "Content/figures/KeyFigures.h"
#include "Content/templates/Templates.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActPassword.h"

namespace content {

namespace {

Part Guarded(Part action)
{
    return If(Make<CUnitActPassword>(), std::move(action));
}

constexpr int kBlockWords = 4;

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

} // namespace content

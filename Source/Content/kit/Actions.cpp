/*
 * Makes the action parts of a template: reads and writes of registers, logic, and the opening and
 * closing of windows. Psb, Psw and PswBlock only describe a register, while Read and Write make
 * the units that reach it. An action given another part as its operand takes it over and is linked
 * to its result, so nested calls read from the inside out.
 */
#include "Content/kit/Actions.h"

#include "PlavEx/display/special/UnitWindow.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"

namespace content {

namespace {

/// The register of a variable that `start` has begun afresh on the panel's own link, at another address.
RegisterAddress OwnRegister(void (CUnitActVar::*start)(int), int address)
{
    // A throwaway variable, of which only the register is kept. The address is set after `start`
    // has run, so that the one asked for stands.
    CUnitActVarRead variable(Owner());
    (variable.*start)(kLocalLink);
    variable.address.value = address;
    return variable.GetRegister();
}

} // namespace

Part PlaceBeside(const Rect& field, WindowDirection direction, int window)
{
    Part place = Make<CUnitWindow>(field);
    auto& unit = place.As<CUnitWindow>();
    // The direction also selects the display measure below: the width for a horizontal place, the
    // height for a vertical one.
    unit.direction = direction;
    unit.windowNumber.value = window;
    // One template serves displays of every size.
    place.Compute(unit.totalLength.link,
                  Read(Psw(direction == WindowDirection::Horizontal ? psw::kLcdWidth : psw::kLcdHeight)));
    return place;
}

RegisterAddress Psb(int address)
{
    return OwnRegister(&CUnitActVar::SetBitObject, address);
}

RegisterAddress Psw(int address)
{
    return OwnRegister(&CUnitActVar::SetWordObject, address);
}

RegisterAddress PswBlock(int address, int words)
{
    RegisterAddress block = OwnRegister(&CUnitActVar::SetMultiWordObject, address);
    block.count = words;
    return block;
}

Part Read(const RegisterAddress& place)
{
    auto variable = Make<CUnitActVarRead>();
    variable->SetRegister(place);
    return variable;
}

Part Write(const RegisterAddress& place, int value)
{
    auto variable = Make<CUnitActVarWrite>();
    variable->SetRegister(place);
    variable->data.value = QString::number(value);
    return variable;
}

Part Write(const RegisterAddress& place, Part value)
{
    // The 0 only fills the field; the value comes through the link made next.
    Part write = Write(place, 0);
    write.Compute(write.As<CUnitActVarWrite>().data.link, std::move(value));
    return write;
}

Part Constant(int value)
{
    return Act<CUnitActDataValue>(value);
}

Part Not(Part condition)
{
    Part negation = Act<CUnitActOpteLogic>(std::move(condition));
    negation.As<CUnitActOpteLogic>().operation = LogicOperator::Not;
    return negation;
}

Part Both(Part first, Part second)
{
    // No operator is set here, so the result rests on the one with which a new CUnitActOpteLogic
    // starts.
    Part both = Act<CUnitActOpteLogic>(std::move(first));
    both.Compute(both.As<CUnitActOpteLogic>().rightOperand.link, std::move(second));
    return both;
}

Part Rising(Part signal)
{
    return Act<CUnitActEdge>(std::move(signal));
}

Part OpenWindow(int number, QPoint position)
{
    // The act stays as a new unit has it, whereas CloseWindow sets its own.
    Part open = Act<CUnitActWindow>(number);
    open->MoveTo(position);
    return std::move(open).Pinned();
}

Part CloseWindow(int number)
{
    Part close = Act<CUnitActWindow>(number);
    close.As<CUnitActWindow>().act = WindowAct::Close;
    return close;
}

Part CallKeypad(int window, const Rect& field, CUnitActInputdata& input)
{
    Part call = Act<CUnitActCall>(window);
    // PlaceBeside answers one coordinate, so x and y each get a unit of their own.
    call.Compute(call->x.link, PlaceBeside(field, WindowDirection::Horizontal, window));
    call.Compute(call->y.link, PlaceBeside(field, WindowDirection::Vertical, window));
    // This link leads to a unit that the call doesn't own. `input` must stay at its address and
    // belong to the same finished tree.
    Follow(call.As<CUnitActCall>().popUp.link, input, input.status.link);
    return std::move(call).Unpreviewed();
}

} // namespace content

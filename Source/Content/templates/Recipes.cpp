// The templates of the recipe keys, which copy one group of a recipe between the panel's store and a device.

#include "Content/figures/KeyFigures.h"
#include "Content/templates/Templates.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActPassword.h"

namespace content {

namespace {

constexpr int kGroupRegister = kFirstUserRegister;
constexpr int kStoreAddress = kFirstUserRegister + 100;
constexpr int kDeviceAddress = kFirstUserRegister + 200;
constexpr int kGroupWords = 4;
constexpr int kGroups = 3;

/// `operand` and the operation's right operand, which `right` computes.
template <class Unit, class Operator>
Part OnConstant(int operand, Operator operation, Part right)
{
    Part part = Make<Unit>();
    auto& unit = part.template As<Unit>();
    unit.operand.value = operand;
    unit.operation = operation;
    part.Compute(unit.rightOperand.link, std::move(right));
    return part;
}

/// The address of the selected group: the store's address plus the words of a group times the group number. A key
/// keeps the words in its offset's left operand, a sub-function in its right one.
Part GroupAddress(bool ofKey)
{
    using enum ArithmeticOperator;
    Part offset = OnConstant<CUnitActOpteGeneral>(kGroupWords, Multiply, Read(Psw(kGroupRegister)));
    if (!ofKey) {
        offset = Act<CUnitActOpteGeneral>(Read(Psw(kGroupRegister)));
        offset.As<CUnitActOpteGeneral>().operation = Multiply;
        offset.As<CUnitActOpteGeneral>().rightOperand.value = kGroupWords;
    }
    return OnConstant<CUnitActOpteGeneral>(kStoreAddress, Plus, std::move(offset));
}

/// Copies only for a group number below the count of groups.
Part InGroups(Part copy)
{
    Part inside = Make<CUnitActOpteCompare>();
    auto& compare = inside.As<CUnitActOpteCompare>();
    compare.operation = CompareOperator::Less;
    compare.rightOperand.value = kGroups;
    inside.Compute(compare.operand.link, Read(Psw(kGroupRegister)));
    return If(std::move(inside), std::move(copy));
}

Part DownCopy(bool ofKey)
{
    Part store = Read(PswBlock(kStoreAddress, kGroupWords));
    store.Compute(store.As<CUnitActVar>().address.link, GroupAddress(ofKey));
    return InGroups(Write(PswBlock(kDeviceAddress, kGroupWords), std::move(store)));
}

Part UpCopy(bool ofKey)
{
    Part store = Write(PswBlock(kStoreAddress, kGroupWords), Read(PswBlock(kDeviceAddress, kGroupWords)));
    store.Compute(store.As<CUnitActVar>().address.link, GroupAddress(ofKey));
    return InGroups(std::move(store));
}

/// As every sub-function, under its password level.
Part UnderItsLevel(Part action)
{
    return If(Make<CUnitActPassword>(), std::move(action));
}

} // namespace

Part DownRecipeTemplate()
{
    return ActionButton({.caption = "Down Recipe"}, DownCopy(true));
}

Part UpRecipeTemplate()
{
    return ActionButton({.caption = "Up Recipe"}, UpCopy(true));
}

Part DownloadRecipeTemplate()
{
    return UnderItsLevel(DownCopy(false));
}

Part UploadRecipeTemplate()
{
    return UnderItsLevel(UpCopy(false));
}

} // namespace content

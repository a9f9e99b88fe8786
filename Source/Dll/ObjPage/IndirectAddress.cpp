/*
 * Turns a variable's computed address into a plain working copy and back. The variable's address
 * link holds a sum, the sum's operand link a product, and the product's operand link the index
 * register. The constructor walks this chain and copies what it finds; WriteTo builds the chain
 * where it is missing, fills it in, or deletes it. Changes to the copy reach the variable only
 * through WriteTo.
 */
#include "Dll/ObjPage/IndirectAddress.h"

#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"

namespace {

/// The units behind an indirect address: (index * times) + fixed address.
struct IndexedAddress
{
    explicit IndexedAddress(const CUnitActVar& variable)
        : sum(variable.address.link.GetContainUnit<CUnitActOpteGeneral>()),
          product(sum ? sum->operand.link.GetContainUnit<CUnitActOpteGeneral>() : nullptr),
          index(product ? product->operand.link.GetContainUnit<CUnitActVar>() : nullptr)
    {}

    // Members are initialised in the order of their declaration, and each initialiser above reads
    // the one before, so sum, product and index must stay in this order.
    CUnitActOpteGeneral* sum;
    CUnitActOpteGeneral* product;
    CUnitActVar* index;
};

void MakeAddressIndexed(CUnitActVar& variable)
{
    CUnitOwner& owner = variable.GetOwner();
    variable.DeleteContained(variable.address.link);
    variable.ClearLink(variable.address.link);
    auto* sum = variable.AttachContained(variable.address.link, std::make_unique<CUnitActOpteGeneral>(owner));
    sum->operation = ArithmeticOperator::Plus;
    auto* product = sum->AttachContained(sum->operand.link, std::make_unique<CUnitActOpteGeneral>(owner));
    product->operation = ArithmeticOperator::Multiply;
    product->AttachContained(product->operand.link, std::make_unique<CUnitActVarRead>(owner));
}

// Never returns null, so the page can bind its controls to a register even while the indirect
// address is unused.
std::unique_ptr<CUnitActVar> CopyOrLocalWord(const CUnitActVar* present, CUnitOwner& owner)
{
    auto copy = std::make_unique<CUnitActVarRead>(owner);
    if (present)
        copy->CopyFrom(*present);
    else
        copy->SetWordObject(kLocalLink);
    return copy;
}

} // namespace

IndirectAddress::IndirectAddress(const CUnitActVar& variable)
{
    const IndexedAddress indexed(variable);
    firstUsed = indexed.index != nullptr;
    first = CopyOrLocalWord(indexed.index, variable.GetOwner());
    // Without a product, the factor and the format keep their defaults of 1 and Dec.
    if (indexed.product) {
        times = indexed.product->rightOperand.value;
        format = indexed.product->leftFormat;
    }

    const auto* offset = variable.HasSubAddress() ? variable.subAddress.link.GetContainUnit<CUnitActVar>() : nullptr;
    secondUsed = offset != nullptr;
    second = CopyOrLocalWord(offset, variable.GetOwner());
}

IndirectAddress::~IndirectAddress() = default;

void IndirectAddress::WriteTo(CUnitActVar& variable) const
{
    // An address that is computed in another way, which the page can't show, stays unless it is replaced.
    const bool wasIndexed = IndexedAddress(variable).index != nullptr;
    if (firstUsed) {
        if (!wasIndexed)
            MakeAddressIndexed(variable);
        const IndexedAddress indexed(variable);
        // The fixed address is repeated as the sum's right operand. With address 100, factor 2 and
        // an index register that holds 5, the result is 5 * 2 + 100 = 110.
        indexed.sum->rightOperand.value = variable.address.value;
        indexed.product->rightOperand.value = times;
        indexed.product->leftFormat = format;
        indexed.index->CopyFrom(*first);
    } else if (wasIndexed) {
        variable.DeleteContained(variable.address.link);
    }

    if (variable.HasSubAddress() && (secondUsed || variable.subAddress.link.GetContainUnit<CUnitActVar>()))
        variable.SetVariable(variable.subAddress.link, secondUsed ? second.get() : nullptr);
}

/*
 * Resolves the sub-parts of a number input into references by walking fixed child addresses down
 * from the part, and finds or creates the writers of its two limit texts. The variant decides the
 * paths wherever the generations differ. Creation happens only when a caller asks for a writer
 * that a first-generation part lacks.
 */
#include "TempDll/ValueEntry/InputShape.h"

#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "TempDll/Kit/SubPart.h"

namespace valueentry {

namespace {

constexpr int kUpperLimitText = 112;
constexpr int kLowerLimitText = 120;
constexpr int kLimitTextWords = 8;

CUnit& LimitTextsOf(const InputShape& shape)
{
    return shape.variant == Variant::First ? SubPart(shape.key, {2}) : SubPart(shape.key, {3, 1, 1, 1});
}

} // namespace

// Fields are initialised in the order they are declared, and later ones start from earlier ones:
// `range` needs `input`, which needs `confirmation`, which needs `key`. Keep the declarations in
// that order.
InputShape::InputShape(CUnit& inputPart, Variant inputVariant)
    : variant(inputVariant), part(inputPart), content(LastChild(part)), key(SubPart<CUnitKey>(content, {1})),
      passwordLevel(ParameterWord(key, {3, -1})),
      confirmation(variant == Variant::First ? SubPart(key, {3, 1}) : SubPart(key, {3, 1, 2})),
      input(SubPart<CUnitActInputdata>(confirmation, {-1})), range(SubPart<CUnitActRange>(input, {-1})),
      operated(SubPart<CUnitActVar>(confirmation, {1, 1})), notice(SubPart<CUnitAlter>(confirmation, {1, 2})),
      typed(SubPart<CUnitText>(content, {2, 1})), shown(SubPart<CUnitText>(content, {2, 2})),
      monitored(SubPart<CUnitActVar>(shown, {-1})), popUp(SubPart<CUnitAlter>(content, {3})),
      keypad(SubPart(popUp, {1})), secrecy(FindUnit<CUnitAlter>(&content, {4}))
{
    // The results are dropped on purpose: a part whose writers do not fit fails here, during
    // construction, and not halfway through saving.
    FindLimitWriter(LimitSide::Upper);
    FindLimitWriter(LimitSide::Lower);
}

CUnitActVarWrite* InputShape::FindLimitWriter(LimitSide side) const
{
    CUnit& texts = LimitTextsOf(*this);
    if (variant == Variant::First && dynamic_cast<CUnitNop*>(&texts))
        return nullptr;
    return &SubPart<CUnitActVarWrite>(texts, {side == LimitSide::Upper ? 1 : 2});
}

CUnitActVarWrite& InputShape::GetLimitWriter(LimitSide side) const
{
    if (!FindLimitWriter(side)) {
        auto writers = std::make_unique<CUnitGroup>(part.GetOwner());
        writers->SetStoredRect(part.GetStoredRect());
        // Upper must come first, because FindLimitWriter looks for it at address 1 and for lower
        // at 2. Eight words from 112 end at 119, so the texts adjoin without overlapping.
        for (const int address : {kUpperLimitText, kLowerLimitText}) {
            auto writer = std::make_unique<CUnitActVarWrite>(part.GetOwner());
            writer->SetStoredRect(part.GetStoredRect());
            writer->SetMultiWordObject(kLocalLink);
            writer->address.value = address;
            writer->count = kLimitTextWords;
            writers->AddChild(std::move(writer));
        }
        key.children[CUnitKey::kPressedLook] = std::move(writers);
    }
    return *FindLimitWriter(side);
}

} // namespace valueentry

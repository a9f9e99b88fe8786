#include "TempDll/Kit/RecipePages.h"

#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "TempDll/Kit/KeyPartSheet.h"
#include "TempDll/Kit/SubPart.h"

namespace {

CUnitActVar& CopyOf(CUnit& action)
{
    return SubPart<CUnitActVar>(action, {1});
}

/// The copy's source is its first contained unit.
CUnitActVar& SourceOf(CUnit& action)
{
    return SubPart<CUnitActVar>(action, {1, -1});
}

/// A download writes the device from the store, whose address follows the group; an upload the other way round.
CUnitActOpteGeneral& AddressOf(CUnit& action, RecipeDirection direction)
{
    return direction == RecipeDirection::Down ? SubPart<CUnitActOpteGeneral>(action, {1, -1, -1})
                                              : SubPart<CUnitActOpteGeneral>(action, {1, -2});
}

int BitsOf(const CObjItem& item)
{
    return item.Draft().Object() ? item.Draft().Object()->GetBitLength() : 0;
}

} // namespace

RecipeParts::RecipeParts(CUnit& action, RecipeDirection direction)
    : groups(SubPart<CUnitActOpteCompare>(action, {-1})),
      device(direction == RecipeDirection::Down ? CopyOf(action) : SourceOf(action)),
      recipe(direction == RecipeDirection::Down ? SourceOf(action) : CopyOf(action)),
      address(AddressOf(action, direction)), length(SubPart<CUnitActOpteGeneral>(address, {-1}))
{}

CFitObject::CFitObject(RecipeParts& parts) : m_parts(parts)
{
    AddItem(parts.device).AddStation().AddStaticFrame(tr("Equipment Data"));
    AddItem(parts.recipe).AddRegNumber(tr("Single words")).ItemNoObjNO().AddStaticFrame(tr("Recipe data"));
}

bool CFitObject::ValidateItems()
{
    if (!CObjPageCommon::ValidateItems())
        return false;
    // The device's count is the recipe's bits over the device's, which a register of no bits can't divide.
    return (BitsOf(GetItem(0)) > 0 && BitsOf(GetItem(1)) > 0)
           || GetItem(1).RefuseCount(tr("A register of these objects holds no bits."));
}

bool CFitObject::OnApply()
{
    if (!CObjPageCommon::OnApply())
        return false;
    const int64_t deviceBits = m_parts.device.GetElementBits();
    const int64_t recipeBits = m_parts.recipe.GetElementBits() * int64_t(m_parts.recipe.count);
    m_parts.device.count = int32_t((recipeBits + deviceBits - 1) / deviceBits);
    m_parts.address.operand.value = m_parts.recipe.address.value;
    m_parts.length.operand.value = m_parts.recipe.count;
    return true;
}

CPageRecipe::CPageRecipe(RecipeParts& parts)
    : CFormPage(tr("Recipe")), m_parts(parts), m_groups(parts.groups.rightOperand.value)
{
    Number(tr("&Count"), m_groups, 0, std::numeric_limits<int32_t>::max());
}

bool CPageRecipe::OnApply()
{
    m_parts.groups.rightOperand.value = m_groups;
    return true;
}

void ShowRecipeKey(CUnit& key, QWidget* view, RecipeDirection direction)
{
    RecipeParts parts(SubPart(key, {4, 1}), direction);
    CKeyPartSheet sheet(
        direction == RecipeDirection::Down ? CPageRecipe::tr("Down Recipe") : CPageRecipe::tr("Recipe Up"), key, view);
    sheet.Add<CFitObject>(parts);
    sheet.Add<CPageRecipe>(parts);
    sheet.AddKeyPages(Expect<CUnitKey>(&key));
    sheet.DoModal();
}

/*
 * Shows, describes and copies recipe actions. RecipeParts looks up the action's sub-parts once by
 * their paths and holds references into the unit tree, so what the pages write lands in the action
 * itself. The direction decides which of the two registers is the copy and which its source; the
 * layout decides which operand of the length holds the words of a group. CFitObject applies the
 * registers and the numbers that follow from them, CPageRecipe the count of groups, and a key and
 * a sub-function differ only in where the action hangs and which sheet is shown.
 */
#include "TempDll/Kit/RecipePages.h"

#include "Dll/Sheetry/Property.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "TempDll/Kit/KeyPartSheet.h"
#include "TempDll/Kit/SubPart.h"

namespace {

// In these paths a positive number picks a child and a negative one a contained unit, both counted
// from one: {1, -2} is the second unit contained in the first child.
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
    // On a download the computed address hangs inside the source, one level deeper; on an upload
    // it belongs to the copy itself, next to the source, hence the second contained unit.
    return direction == RecipeDirection::Down ? SubPart<CUnitActOpteGeneral>(action, {1, -1, -1})
                                              : SubPart<CUnitActOpteGeneral>(action, {1, -2});
}

int BitsOf(const CObjItem& item)
{
    // An item without an object counts as no bits, so ValidateItems refuses it.
    return item.Draft().Object() ? item.Draft().Object()->GetBitLength() : 0;
}

} // namespace

// The length is looked up inside the address, so `address` must stay declared before `length`:
// members are initialised in the order of their declaration.
RecipeParts::RecipeParts(CUnit& action, RecipeDirection direction, RecipeLayout layout)
    : groups(SubPart<CUnitActOpteCompare>(action, {-1})),
      device(direction == RecipeDirection::Down ? CopyOf(action) : SourceOf(action)),
      recipe(direction == RecipeDirection::Down ? SourceOf(action) : CopyOf(action)),
      address(AddressOf(action, direction)), length(SubPart<CUnitActOpteGeneral>(address, {-1})), layout(layout)
{}

// Const covers only the struct's references; the number handed out can be written, as OnApply and
// CopyRecipeFunction do.
int32_t& RecipeParts::GroupWords() const
{
    return layout == RecipeLayout::Key ? length.operand.value : length.rightOperand.value;
}

CFitObject::CFitObject(RecipeParts& parts) : m_parts(parts)
{
    // ValidateItems finds the items by position: the device is item 0 and the recipe item 1.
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
    // Everything below is derived from the parts, so it has to come after the base page has
    // applied.
    const int64_t deviceBits = m_parts.device.GetElementBits();
    const int64_t recipeBits = m_parts.recipe.GetElementBits() * int64_t(m_parts.recipe.count);
    // Rounds up, so that a partly filled last register still counts: 3 recipe words of 16 bits are
    // 48 bits, and with device registers of 32 bits (48 + 31) / 32 gives 2. The sum is done in 64
    // bits because count times bits can exceed 32.
    m_parts.device.count = int32_t((recipeBits + deviceBits - 1) / deviceBits);
    // The address repeats the recipe's start and the length its count; both must follow each
    // change, or the groups would be reckoned from old values.
    m_parts.address.operand.value = m_parts.recipe.address.value;
    m_parts.GroupWords() = m_parts.recipe.count;
    return true;
}

CPageRecipe::CPageRecipe(RecipeParts& parts, const QString& title, const QString& label)
    : CFormPage(title), m_parts(parts), m_groups(parts.groups.rightOperand.value)
{
    // The field edits the page's own number, which reaches the comparison only in OnApply.
    Number(label, m_groups, 0, std::numeric_limits<int32_t>::max());
}

bool CPageRecipe::OnApply()
{
    m_parts.groups.rightOperand.value = m_groups;
    return true;
}

void ShowRecipeKey(CUnit& key, QWidget* view, RecipeDirection direction)
{
    // A key keeps its recipe action as the first child of its fourth child. The pages hold
    // references to `parts`, so it must live until the sheet has closed.
    RecipeParts parts(SubPart(key, {4, 1}), direction, RecipeLayout::Key);
    CKeyPartSheet sheet(
        direction == RecipeDirection::Down ? CPageRecipe::tr("Down Recipe") : CPageRecipe::tr("Recipe Up"), key, view);
    sheet.Add<CFitObject>(parts);
    sheet.Add<CPageRecipe>(parts, CPageRecipe::tr("Recipe"), CPageRecipe::tr("&Count"));
    sheet.AddKeyPages(Expect<CUnitKey>(&key));
    sheet.DoModal();
}

namespace {

RecipeParts FunctionParts(const CUnit& function, RecipeDirection direction)
{
    // RecipeParts wants an action it may change, so const is cast away here; a caller that was
    // given a const function must only read through the result.
    return RecipeParts(SubPart(const_cast<CUnit&>(function), {1}), direction, RecipeLayout::Function);
}

} // namespace

void ShowRecipeFunction(CUnit& function, QWidget* view, RecipeDirection direction)
{
    RecipeParts parts = FunctionParts(function, direction);
    const bool down = direction == RecipeDirection::Down;
    CProperty sheet(down ? CPageRecipe::tr("Function - Download Recipe") : CPageRecipe::tr("Function - Upload Recipe"),
                    function, view);
    sheet.Add<CFitObject>(parts);
    sheet.Add<CPageRecipe>(parts, CPageRecipe::tr("Groups"),
                           down ? CPageRecipe::tr("&Recipe number") : CPageRecipe::tr("&Recipe Groups"));
    sheet.DoModal();
}

// Only the numbers go through the texts' place holders; the names of the registers are added as they stand.
QString DescribeRecipeFunction(const CUnit& function, RecipeDirection direction)
{
    const RecipeParts parts = FunctionParts(function, direction);
    const QString groups = CPageRecipe::tr("\r\n  Group Count:%1").arg(parts.groups.rightOperand.value);
    if (direction == RecipeDirection::Down)
        return CPageRecipe::tr("Download Recipe Single words:%1\r\n device address:").arg(parts.device.count)
               + parts.device.GetText() + CPageRecipe::tr("\r\n  Recipe Addr:") + parts.recipe.GetText() + groups;
    return CPageRecipe::tr("Single words uploaded Recipe:%1 \r\n device address:").arg(parts.recipe.count)
           + parts.device.GetText() + CPageRecipe::tr("\r\n  Recipe Address:") + parts.recipe.GetText() + groups;
}

void CopyRecipeFunction(CUnit& destination, const CUnit& source, RecipeDirection direction)
{
    const RecipeParts from = FunctionParts(source, direction);
    RecipeParts to = FunctionParts(destination, direction);
    to.device.CopyFrom(from.device);
    // The store's address is computed for the group, so its link stays.
    to.recipe.linkIndex = from.recipe.linkIndex;
    to.recipe.objectType = from.recipe.objectType;
    to.recipe.address.value = from.recipe.address.value;
    to.recipe.count = from.recipe.count;
    to.groups.rightOperand.value = from.groups.rightOperand.value;
    // These two repeat the recipe's address and count inside the offset, as CFitObject::OnApply
    // sets them, and have to be copied along with those.
    to.address.operand.value = from.address.operand.value;
    to.GroupWords() = from.GroupWords();
}

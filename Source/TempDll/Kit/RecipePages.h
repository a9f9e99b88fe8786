#pragma once

#include "Dll/ObjPage/ObjPageCommon.h"

class CUnitActOpteCompare;
class CUnitActOpteGeneral;

/// Which way a recipe key copies a group: from the panel's store to the device, or back.
enum class RecipeDirection { Down, Up };

/// The sub-parts of a recipe action, which copies the selected group between the store and the device: a
/// conditional part on whether the group number is below the count of groups, which holds the copy.
struct RecipeParts
{
    RecipeParts(CUnit& action, RecipeDirection direction);

    /// The number of groups is the comparison's right operand.
    CUnitActOpteCompare& groups;
    CUnitActVar& device;
    CUnitActVar& recipe;
    /// The store's address, plus the length times the group number.
    CUnitActOpteGeneral& address;
    CUnitActOpteGeneral& length;
};

/// The registers of the device and of the store. The device block is made as long as the recipe's words.
class CFitObject : public CObjPageCommon
{
    Q_DECLARE_TR_FUNCTIONS(CFitObject)

public:
    explicit CFitObject(RecipeParts& parts);

protected:
    bool ValidateItems() override;
    bool OnApply() override;

private:
    RecipeParts& m_parts;
};

/// The count of groups.
class CPageRecipe : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageRecipe)

public:
    explicit CPageRecipe(RecipeParts& parts);

protected:
    bool OnApply() override;

private:
    RecipeParts& m_parts;
    int32_t m_groups;
};

/// The sheet of a recipe key.
void ShowRecipeKey(CUnit& key, QWidget* view, RecipeDirection direction);

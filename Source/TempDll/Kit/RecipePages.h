#pragma once

#include "Dll/ObjPage/ObjPageCommon.h"

class CUnitActOpteCompare;
class CUnitActOpteGeneral;

/// Which way a recipe key copies a group: from the panel's store to the device, or back.
enum class RecipeDirection { Down, Up };
/// A key's offset takes the words of a group as its left operand, a sub-function's as its right one.
enum class RecipeLayout { Key, Function };

/// The sub-parts of a recipe action, which copies the selected group between the store and the device: a
/// conditional part on whether the group number is below the count of groups, which holds the copy.
struct RecipeParts
{
    RecipeParts(CUnit& action, RecipeDirection direction, RecipeLayout layout);

    /// Where the offset keeps the words of a group.
    int32_t& GroupWords() const;

    /// The number of groups is the comparison's right operand.
    CUnitActOpteCompare& groups;
    CUnitActVar& device;
    CUnitActVar& recipe;
    /// The store's address, plus the length times the group number.
    CUnitActOpteGeneral& address;
    CUnitActOpteGeneral& length;
    RecipeLayout layout;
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
    CPageRecipe(RecipeParts& parts, const QString& title, const QString& label);

protected:
    bool OnApply() override;

private:
    RecipeParts& m_parts;
    int32_t m_groups;
};

/// The sheet of a recipe key.
void ShowRecipeKey(CUnit& key, QWidget* view, RecipeDirection direction);
/// The sheet of a recipe sub-function, whose first child is the recipe action.
void ShowRecipeFunction(CUnit& function, QWidget* view, RecipeDirection direction);
/// Its description: what it copies, where from and where to, and how many groups there are.
QString DescribeRecipeFunction(const CUnit& function, RecipeDirection direction);
/// Gives `destination` the registers and groups of `source`.
void CopyRecipeFunction(CUnit& destination, const CUnit& source, RecipeDirection direction);

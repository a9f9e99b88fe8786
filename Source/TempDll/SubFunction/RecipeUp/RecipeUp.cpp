#include "TempDll/Kit/RecipePages.h"
#include "TempDll/Kit/SubFunction.h"

namespace recipeup {

void Show(CUnit& function, QWidget* view)
{
    ShowRecipeFunction(function, view, RecipeDirection::Up);
}

QString Describe(const CUnit& function)
{
    return DescribeRecipeFunction(function, RecipeDirection::Up);
}

void Copy(CUnit& destination, const CUnit& source)
{
    CopyRecipeFunction(destination, source, RecipeDirection::Up);
}

} // namespace recipeup

EXPORT_SUB_FUNCTION(recipeup::Show, recipeup::Describe, recipeup::Copy)

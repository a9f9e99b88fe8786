#include "TempDll/Kit/RecipePages.h"
#include "TempDll/Kit/SubFunction.h"

namespace recipedown {

void Show(CUnit& function, QWidget* view)
{
    ShowRecipeFunction(function, view, RecipeDirection::Down);
}

QString Describe(const CUnit& function)
{
    return DescribeRecipeFunction(function, RecipeDirection::Down);
}

void Copy(CUnit& destination, const CUnit& source)
{
    CopyRecipeFunction(destination, source, RecipeDirection::Down);
}

} // namespace recipedown

EXPORT_SUB_FUNCTION(recipedown::Show, recipedown::Describe, recipedown::Copy)

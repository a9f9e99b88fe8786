/*
 * Opens the recipe key sheet for a part with the direction Down.
 */
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/RecipePages.h"

namespace recipedownex {

void Show(CUnit& part, QWidget* view)
{
    ShowRecipeKey(part, view, RecipeDirection::Down);
}

} // namespace recipedownex

EXPORT_PROPERTY_SHEET(recipedownex::Show)

/*
 * Opens the recipe key sheet for a part with the direction Up.
 */
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/RecipePages.h"

namespace recipeupex {

void Show(CUnit& part, QWidget* view)
{
    ShowRecipeKey(part, view, RecipeDirection::Up);
}

} // namespace recipeupex

EXPORT_PROPERTY_SHEET(recipeupex::Show)

/*
 * Ends a part's sheet with a colour page and a position page, and passes each picked colour on to
 * the gallery.
 */
#include "TempDll/Kit/FigureColors.h"

#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/StateGallery/GallerySetting.h"
#include "Dll/TintPage/TintPageCommon.h"

CTintPageCommon& AddFigureColorAndPositionPages(CProperty& sheet, CFormPage& page, CGallerySetting& gallery,
                                                const std::vector<FigureColor>& colors)
{
    CUnit& part = *sheet.EditedUnit;
    auto& colorPage = sheet.Add<CTintPageCommon>(part.GetPanel());
    // The callbacks keep references to the elements of `colors`, so the vector must stay unchanged
    // for as long as the colour page lives.
    for (const FigureColor& color : colors)
        colorPage.AddItem(color.title,
                          [&gallery, &color] { return gallery.GetCurrentColor(color.name).value_or(kBlack); });
    colorPage.OnColorChange([&page, &gallery, &colors](ColorRef color, int entry) {
        // The colours reach the part through the page, even if the user never opens it.
        page.Create();
        // Entries are numbered in the order they were added above, which makes `entry` an index
        // into `colors`.
        gallery.OnColorChange(color, colors.at(entry).name);
    });
    sheet.Add<CPlacePageStdCommon>(part);
    return colorPage;
}

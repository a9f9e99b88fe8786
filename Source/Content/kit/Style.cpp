/*
 * Derives both kit fonts from the default one of CUnitText, changing the height and, for bold, the
 * weight.
 */
#include "Content/kit/Style.h"

#include "PlavEx/display/text/UnitText.h"

namespace content {

FontRecord Font(int pixels)
{
    FontRecord font = CUnitText::DefaultFont();
    font.height = -pixels;
    return font;
}

FontRecord BoldFont(int pixels)
{
    FontRecord font = Font(pixels);
    font.weight = FontRecord::kBoldWeight;
    return font;
}

} // namespace content

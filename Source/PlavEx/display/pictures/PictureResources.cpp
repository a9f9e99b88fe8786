/*
 * Follows a reference, by way of a download picture if it names one, to the picture that can be
 * shown; a failed lookup gives null.
 */
#include "PlavEx/display/pictures/PictureResources.h"

#include "PlavEx/transfer/resources/HstyDownMap.h"

CHstyMap* GetShownMap(const CResRef& reference)
{
    const auto* download = reference.ResolveAs<CHstyDownMap>();
    return (download ? download->GetPicture() : reference).ResolveAs<CHstyMap>();
}

QImage GetShownBitmap(const CResRef& reference)
{
    CHstyMap* map = GetShownMap(reference);
    return map ? map->GetBitmap() : QImage();
}

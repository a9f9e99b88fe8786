#pragma once

#include "PlavEx/tree/HstyMap.h"
#include "PlavEx/tree/ResRef.h"

/// The picture that a reference names; for a download picture, the one that it was made from. Null if there is none.
CHstyMap* GetShownMap(const CResRef& reference);

/// That picture in the panel's colours; null if there is none.
QImage GetShownBitmap(const CResRef& reference);

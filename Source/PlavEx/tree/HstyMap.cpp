/*
 * Renders a picture on first request and keeps the result until the size is set, the fields are
 * loaded or the bitmap is freed. A null rendering is not kept, so the next request renders again.
 */
#include "PlavEx/tree/HstyMap.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/tree/HstyRoot.h"

const QImage& CHstyMap::GetBitmap()
{
    if (m_bitmap.isNull()) {
        m_bitmap = Render();
        if (GetOwner() && !m_bitmap.isNull())
            GetOwner()->ConvertToPanelColors(m_bitmap);
    }
    return m_bitmap;
}

void CHstyMap::SetSize(QSize size)
{
    m_size = size;
    FreeBitmap();
}

bool CHstyMap::Serialize(CTArchive& ar)
{
    ar.Fields(m_size);
    if (ar.IsLoading())
        FreeBitmap();
    return true;
}

QImage CMapList::GetBitmap(int index) const
{
    auto* map = static_cast<CHstyMap*>(GetChildAt(index));
    return map ? map->GetBitmap() : QImage();
}

void CMapList::FreeBitmaps()
{
    for (const CHstyPtr<>& map : Entries()) {
        if (map)
            static_cast<CHstyMap&>(*map).FreeBitmap();
    }
}

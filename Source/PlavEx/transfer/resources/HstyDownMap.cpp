#include "PlavEx/transfer/resources/HstyDownMap.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/tree/EditViewMap.h"

CHstyMap* CHstyDownMap::GetSourceMap() const
{
    const auto* view = m_picture.ResolveAs<CEditViewMap>();
    return (view ? view->GetSource() : m_picture).ResolveAs<CHstyMap>();
}

bool CHstyDownMap::IsSameAs(const CHsty& other) const
{
    const auto* map = dynamic_cast<const CHstyDownMap*>(&other);
    return map && map->m_picture == m_picture;
}

bool CHstyDownMap::Serialize(CTArchive& ar)
{
    CHstyDownRes::Serialize(ar);
    ar.Fields(m_picture);
    return true;
}

bool CHstyDownMap::WriteBody(CTArchive& ar, CDownContext& context)
{
    BuildDownloadData(context).WriteAll(ar);
    return true;
}

CDownData CHstyDownMap::RenderData(const CPanel& panel) const
{
    auto* picture = m_picture.ResolveAs<CHstyMap>();
    const QImage bitmap = picture ? picture->GetBitmap() : QImage();

    CTArchive record;
    panel.WriteCoord(record, bitmap.width());
    panel.WriteCoord(record, bitmap.height());
    record << int32_t(panel.GetPictureByteSize(bitmap.width(), bitmap.height()));
    panel.WritePictureData(bitmap, record);

    CDownData data;
    data.AddArchive(record);
    return data;
}

#include "PlavEx/transfer/resources/HstyDownRes.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/transfer/DownContext.h"

bool CHstyDownRes::Serialize(CTArchive& ar)
{
    bool present = HasCurrentData();
    ar.As<int32_t>(present);
    if (!present)
        return true;

    if (ar.IsLoading()) {
        m_data.emplace().Serialize(ar);
        MarkSecondStamp();
    } else {
        m_data->Serialize(ar);
    }
    return true;
}

const CDownData& CHstyDownRes::BuildDownloadData(const CDownContext& context)
{
    if (!HasCurrentData() || !CSourceOptionDat::Instance().GetIncreDown()) {
        m_data = RenderData(*context.panel);
        MarkSecondStamp();
        ClearSavedStamp();
    }
    return *m_data;
}

#pragma once

#include "PlavEx/transfer/DownData.h"
#include "PlavEx/tree/HstyRes.h"

class CPanel;

/// A resource that is rendered for the panel. What was rendered is kept, in the project file too, so that an
/// incremental download needn't render it again. WriteDownload() writes its entry in the image's table.
class CHstyDownRes : public CHstyRes
{
public:
    using CHstyRes::CHstyRes;

    /// The record that the table's offset leads to.
    virtual bool WriteBody(CTArchive& ar, CDownContext& context) = 0;

    bool Serialize(CTArchive& ar) override;

protected:
    virtual CDownData RenderData(const CPanel& panel) const = 0;
    /// Renders, unless the download is incremental and the kept data is current.
    const CDownData& BuildDownloadData(const CDownContext& context);
    /// Only while HasCurrentData().
    const CDownData& GetData() const { return *m_data; }
    bool HasCurrentData() const { return m_data && !IsChangedSinceSecondStamp(); }

private:
    std::optional<CDownData> m_data;
};

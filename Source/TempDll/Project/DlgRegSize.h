#pragma once

#include "Forms/FormDialog.h"
#include "PlavEx/catalogue/Panel.h"

namespace projectsettings {

/// The sizes of the panel's register areas. OK raises them to whole blocks, and says so.
class CDlgRegSize : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgRegSize)

public:
    explicit CDlgRegSize(const MemorySizes& sizes);

    const MemorySizes& GetSizes() const { return m_sizes; }

protected:
    bool OnOK() override;

private:
    struct Area
    {
        QString name;
        int32_t* size;
    };

    void AddArea(const QString& label, const QString& name, int32_t& size);

    MemorySizes m_sizes;
    std::vector<Area> m_areas;
};

} // namespace projectsettings

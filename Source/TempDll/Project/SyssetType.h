#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/catalogue/ModelChoice.h"
#include "PlavEx/project/HstyProject.h"

class CPageDevice;

namespace projectsettings {

/// The panel model, its rotation and register sizes, and how screens are scaled when it changes.
class CSyssetType : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CSyssetType)

public:
    /// The device page is told the chosen model.
    CSyssetType(CHstyProject& project, CPageDevice& devicePage);

    /// Empty while the list lacks the project's model and no other is chosen.
    ModelChoice GetChoice() const { return m_selected >= 0 ? m_choices.at(m_selected) : ModelChoice(); }
    /// Converts the project. Only once the sheet is closed, since its other pages refer to the present model.
    void WriteToProject() const;

private:
    QStringList ListModels();
    void OnModelChange();
    void EditRegisterSizes();
    QString ExplainZoom() const;

    CHstyProject& m_project;
    CPageDevice& m_devicePage;
    std::vector<ModelChoice> m_choices;
    int m_selected = -1;
    bool m_canTurn = false;
    bool m_turned;
    int m_zoom;
    MemorySizes m_sizes;
};

} // namespace projectsettings

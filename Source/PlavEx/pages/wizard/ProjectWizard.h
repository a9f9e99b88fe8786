#pragma once

#include "Dll/LinkPage/PageDevice.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/pages/wizard/PageProject1.h"
#include "PlavEx/pages/wizard/PageProject3.h"

/// Asks for the model, the devices and the name of a new project. It starts from what was chosen the last time.
class CProjectWizard
{
    Q_DECLARE_TR_FUNCTIONS(CProjectWizard)

public:
    explicit CProjectWizard(QWidget* parent);

    /// True if it ended with Finish.
    bool DoModal() { return m_sheet.DoModal(); }
    /// After Finish. Null, after a message, when the model's template project can't be loaded.
    std::unique_ptr<CHstyProject> MakeProject() const;

private:
    void AddSerialDevice(int portIndex, const QString& file);

    CPageDevice m_devicePage;
    CPageProject1 m_modelPage{m_devicePage};
    CPageProject3 m_namePage{m_modelPage};
    CWizardSheet m_sheet;
};

#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/project/HstyProject.h"

namespace projectsettings {

/// The project's author and remark. Its name is that of its file, and is only shown.
class CSyssetName : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CSyssetName)

public:
    explicit CSyssetName(CHstyProject& project)
        : CFormPage(tr("Project")), m_project(project), m_name(project.GetName()), m_author(project.GetAuthor()),
          m_remark(project.GetRemarks())
    {
        Text(tr("&Name"), m_name).Disabled();
        Text(tr("&Author"), m_author);
        MultiLine(tr("&Remark"), m_remark);
    }

protected:
    bool OnApply() override
    {
        m_project.SetAuthor(m_author);
        m_project.SetRemarks(m_remark);
        return true;
    }

private:
    CHstyProject& m_project;
    QString m_name;
    QString m_author;
    QString m_remark;
};

} // namespace projectsettings

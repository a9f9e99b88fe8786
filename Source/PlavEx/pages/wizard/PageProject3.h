/*
 * Keeps the texts of the page and hands them out by reference, so they last no longer than the
 * page does.
 */
#pragma once

#include "Forms/FormPage.h"

class CPageProject1;

/// The wizard's last page: the project's name, author and remark.
class CPageProject3 : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageProject3)

public:
    explicit CPageProject3(const CPageProject1& modelPage);

    const QString& GetProjectName() const { return m_name; }
    const QString& GetAuthor() const { return m_author; }
    const QString& GetRemark() const { return m_remark; }

protected:
    bool OnValidate() override;

private:
    QString m_name = tr("Project");
    QString m_author;
    QString m_remark;
    // Set by the constructor; OnValidate refuses on it.
    CField* m_nameEdit;
};

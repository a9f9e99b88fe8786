/*
 * Lays the chosen model's picture beside the three text fields, and refuses the page while the
 * name is empty.
 */
#include "PlavEx/pages/wizard/PageProject3.h"

#include "Forms/Refusal.h"
#include "PlavEx/pages/wizard/PageProject1.h"

CPageProject3::CPageProject3(const CPageProject1& modelPage) : CFormPage(tr("Project"))
{
    CForm& sides = Columns(2);
    modelPage.AddPicture(sides);

    CForm& texts = sides.Column();
    m_nameEdit = &texts.Text(tr("Name"), m_name);
    texts.Text(tr("Author"), m_author);
    texts.MultiLine(tr("Remark"), m_remark);
}

bool CPageProject3::OnValidate()
{
    // The refusal is evaluated only for an empty name.
    return !m_name.isEmpty() || RefuseAsError(*m_nameEdit, tr("Project name can not be empty!"), tr("New Project"));
}

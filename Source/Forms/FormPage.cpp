/*
 * Links a page to its sheet: an edit marks the sheet as modified, and Reveal brings the page to
 * the front. Without a sheet, both do nothing.
 */
#include "Forms/FormPage.h"

#include "Forms/FormSheet.h"

#include <QBoxLayout>

CFormPage::CFormPage(const QString& title)
{
    constexpr int kPageMargin = 10;
    setWindowTitle(title);
    Frame().setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
}

void CFormPage::Create()
{
    Initialize();
}

bool CFormPage::OnApply()
{
    return true;
}

void CFormPage::OnSetActive() {}

void CFormPage::OnCancel() {}

bool CFormPage::CanContinue() const
{
    return true;
}

void CFormPage::OnModified()
{
    if (m_sheet)
        m_sheet->SetModified(true);
}

void CFormPage::Reveal()
{
    if (m_sheet)
        m_sheet->BringToFront(*this);
}

/*
 * Edits a screen's properties in members of the dialog and writes them back only in OnOK. The
 * constructor declares the first two fields; a derived dialog calls AddColorAndMessage where the
 * other two should follow.
 */
#include "TempDll/Kit/ScreenDialog.h"

#include "Dll/TintCombo/ColorComboBox.h"
#include "Forms/Refusal.h"
#include "PlavEx/project/HstyProject.h"

CScreenDialog::CScreenDialog(const CPicList& list, CHstyPic& screen, bool isNew, QWidget* parent)
    : CFormDialog(tr("Screen"), parent), m_screen(screen), m_isNew(isNew), m_number(screen.GetNumber()), m_list(list),
      m_name(screen.GetName()), m_message(screen.GetDescription()), m_color(screen.GetBackColor())
{
    if (isNew) {
        // With no free number the highest one is offered, and OnOK still checks it.
        m_number = list.GetFreeNumber().value_or(list.GetMaxNumber());
        m_name = tr("Screen%1").arg(m_number);
    }
    m_numberEdit = &Number(tr("&ID"), m_number).EnabledWhen(m_isNew);
    Text(tr("&Name"), m_name);
}

void CScreenDialog::AddColorAndMessage()
{
    Add<CColorComboBox>(tr("Back Color"), m_color, ProjectOf(m_screen).GetPanel());
    MultiLine(tr("&Message"), m_message);
}

bool CScreenDialog::OnOK()
{
    // Both checks come before the first write, so a refusal leaves the screen unchanged. Zero is
    // refused as well.
    if (m_isNew) {
        if (m_number <= 0)
            return RefuseAsError(*m_numberEdit, tr("Screen ID can not be negative!"), tr("Screen"));
        if (!m_list.IsNumberFree(m_number))
            return RefuseAsError(*m_numberEdit, tr("Invalid ID of screen, please re-set!"), tr("Screen"));
        m_screen.SetNumber(m_number);
    }
    m_screen.SetName(m_name);
    m_screen.SetDescription(m_message);
    m_screen.SetBackColor(m_color);
    return true;
}

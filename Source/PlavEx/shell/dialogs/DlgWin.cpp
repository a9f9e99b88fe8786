/*
 * Edits copies of a window's properties and writes them back together. The constructor takes the
 * copies into members, the fields work on those, and OnOK() passes them to the window only after
 * its checks, so a refused entry leaves the window as it was. A window with a negative number
 * counts as new, and only then is the ID field enabled and the ID checked.
 */
#include "PlavEx/shell/dialogs/DlgWin.h"

#include "Dll/TintCombo/ColorComboBox.h"
#include "Platform/Messages.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/PicList.h"

// Members are initialised in the order of their declaration, which this list relies on: m_number
// needs m_isNew, and the default name needs m_number. With no free number left the ID starts at 0,
// which OnOK() refuses.
CDlgWin::CDlgWin(CHstyWindow& window, QWidget* parent)
    : CFormDialog(tr("Window"), parent), m_window(window), m_isNew(window.GetNumber() < 0),
      m_number(m_isNew ? window.GetList()->GetFreeNumber().value_or(0) : window.GetNumber()),
      m_name(window.GetName().isEmpty() ? tr("Window%1").arg(m_number) : window.GetName()),
      m_width(window.GetSize().width()), m_height(window.GetSize().height()), m_message(window.GetDescription()),
      m_border(window.GetBorder()), m_backColor(window.GetBackColor())
{
    CForm& fields = Columns(2);
    fields.Number(tr("&ID"), m_number).EnabledWhen(m_isNew);
    fields.Text(tr("&Name"), m_name);
    fields.Number(tr("&Width"), m_width);
    fields.Number(tr("&Height"), m_height);
    fields.Combo(tr("Frame"), m_border, {tr("None"), tr("Single")});
    fields.Add<CColorComboBox>(tr("Back Color"), m_backColor, ProjectOf(window).GetPanel());
    Text(tr("&Message"), m_message);
}

bool CDlgWin::OnOK()
{
    if (m_isNew && m_number <= 0)
        return RefuseAs(tr("Screen"), tr("Screen ID can not be negative!"));
    if (m_isNew && !m_window.GetList()->IsNumberFree(m_number))
        return RefuseAs(tr("Screen"), tr("Invalid ID of screen, please re-set!"));
    const QSize screen = ProjectOf(m_window).GetLcdSize();
    // A size equal to the panel's is accepted.
    if (m_width > screen.width() || m_height > screen.height())
        return RefuseAs(tr("Window"), tr("Window's size is bigger than panel"));

    m_window.SetName(m_name);
    m_window.SetDescription(m_message);
    m_window.SetNumber(m_number);
    m_window.SetSize({m_width, m_height});
    m_window.SetBorder(m_border);
    m_window.SetExactBackColor(m_backColor);
    return true;
}

bool CDlgWin::RefuseAs(const QString& caption, const QString& text)
{
    ShowMessage({text, MessageKind::Error, MessageButtons::Ok, caption});
    return false;
}

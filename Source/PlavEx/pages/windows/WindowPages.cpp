/*
 * Shows the settings of alarm and print windows in a modal sheet. Both pages derive from one base
 * page that holds copies of the name, message and size, and each adds copies of its own settings.
 * Controls edit the copies, and OnApply writes them to the window, the shared part through the
 * base class. The window must outlive the sheet.
 */
#include "PlavEx/pages/windows/WindowPages.h"

#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Dll/TintCombo/ColorComboBox.h"
#include "PlavEx/project/HstyProject.h"

namespace {

// Limits the width and height of alarm windows; the print page gives no range of its own.
constexpr int kLargestAlarmWindow = 10000;

template <class Page, class Window>
bool ShowBackWindowSheet(const QString& caption, Window& window, QWidget* parent)
{
    CNoApplySheet sheet(caption, parent);
    // The page for the trigger comes first, and only for windows that have a trigger variable.
    if (CUnitActVar* trigger = window.GetTriggerVariable())
        sheet.Add<CObjPageCommon>().AddItem(*trigger).AddStation();
    sheet.Add<Page>(window).Create();
    return sheet.DoModal();
}

} // namespace

// The default name goes only into the page's copy. The window stays unnamed until the page is
// applied.
CPageBackWindow::CPageBackWindow(const QString& title, CHstyWindow& window, const QString& defaultName)
    : CFormPage(title), m_name(window.GetName().isEmpty() ? defaultName : window.GetName()),
      m_message(window.GetDescription()), m_size(window.GetSize()), m_window(window)
{}

bool CPageBackWindow::OnApply()
{
    m_window.SetSize(m_size);
    m_window.SetDescription(m_message);
    m_window.SetName(m_name);
    return true;
}

CPageAlarm::CPageAlarm(CAlarmWindow& window)
    : CPageBackWindow(tr("Alarm window"), window, tr("Alarm Window")), m_alarm(window),
      m_period(window.GetPopupCycle()), m_position(window.GetPopupPosition()), m_backColor(window.GetBackColor())
{
    // Each choice pairs a text with its number of seconds, so m_period holds seconds and not a row
    // of the combo box.
    std::vector<Choice> periods;
    for (const PopupCycle& cycle : CAlarmWindow::GetPopupCycles())
        periods.emplace_back(cycle.text, cycle.seconds);

    Text(tr("Name"), m_name);
    CForm& look = Columns(2);
    look.Number(tr("Width"), m_size.rwidth(), 0, kLargestAlarmWindow);
    // The control is bound to a reference into m_size, so width and height change separately but
    // are written back together.
    look.Number(tr("Height"), m_size.rheight(), 0, kLargestAlarmWindow);
    look.Combo(tr("Period"), m_period, periods);
    look.Add<CColorComboBox>(tr("Background"), m_backColor, ProjectOf(window).GetPanel());
    CForm& position = Group(tr("Position"), 2);
    position.Number(tr("X"), m_position.rx());
    position.Number(tr("Y"), m_position.ry());
    MultiLine(tr("Message"), m_message);
}

bool CPageAlarm::OnApply()
{
    // The alarm's own settings are written before the shared ones, and the base class gives the
    // result.
    m_alarm.SetExactBackColor(m_backColor);
    m_alarm.SetPopupCycle(m_period);
    m_alarm.SetPopupPosition(m_position);
    return CPageBackWindow::OnApply();
}

// The print settings are copied and written back as a whole, so any field without a control here
// keeps its value.
CPagePrintWindow::CPagePrintWindow(CPrintWindow& window)
    : CPageBackWindow(tr("Print Window"), window, tr("Print Window")), m_print(window),
      m_settings(window.GetPrintSettings())
{
    CForm& form = Group(tr("Window"));
    form.Text(tr("Name"), m_name);
    CForm& size = form.Group(tr("Size"), 2);
    size.Number(tr("Width"), m_size.rwidth());
    size.Number(tr("Height"), m_size.rheight());
    CForm& paper = form.Group(tr("Paper"), 2);
    paper.Radios(m_settings.paperDirection, {tr("Hor"), tr("Ver")});
    paper.Check(tr("&Cut"), m_settings.cut);
    form.MultiLine(tr("Tip"), m_message);
}

bool CPagePrintWindow::OnApply()
{
    CPageBackWindow::OnApply();
    m_print.SetPrintSettings(m_settings);
    return true;
}

bool ShowWindowSheet(CAlarmWindow& window, QWidget* parent)
{
    // A free function has no translation context, so the caption is looked up in that of the page.
    return ShowBackWindowSheet<CPageAlarm>(CPageAlarm::tr("Alarm Window"), window, parent);
}

bool ShowWindowSheet(CPrintWindow& window, QWidget* parent)
{
    return ShowBackWindowSheet<CPagePrintWindow>(CPagePrintWindow::tr("Print"), window, parent);
}

/*
 * Prepares a project in memory and adds its pages on demand. A page's number picks its list, and
 * asking for the same number again gives the page that is already there.
 */
#include "ProjectSupport/TestProject.h"

namespace {

CHstyPic& FindOrAddPage(CPicList& list, int number)
{
    if (CHstyPic* known = list.FindByNumber(number))
        return *known;
    const CHstyPtr<CHstyPic> page = list.CreatePage();
    page->SetNumber(number);
    page->SetName(page->MakeDefaultName(number));
    list.AddChild(page);
    return *page;
}

} // namespace

CTestProject::CTestProject(const QString& series, const QString& model)
{
    InitChildren();
    SetPanelModel(series, model, true);

    CComInfo plc(nullptr, LinkKind::Serial);
    plc.SetPortIndex(kPlcLink);
    plc.SetDisplayName("PLC Port");
    plc.SetDeviceFile("modbus_rtu", true);
    ApplyPortDeviceChange(kPlcLink, plc);

    // Follows the model and port setup, so the history is created on a project that is already
    // configured.
    CreateUndoManager();
    SetActiveProject(this);
}

CHstyScreen& CTestProject::Screen(int number)
{
    CPicList& list = number <= kUserPageNumbers.last ? GetUserScreens() : GetSysScreens();
    return static_cast<CHstyScreen&>(FindOrAddPage(list, number));
}

CHstyWindow& CTestProject::Window(int number, QSize size)
{
    // An existing window keeps its size; the argument is then ignored.
    if (CHstyWindow* known = FindWindowByNumber(number))
        return *known;
    // A number outside these three ranges goes to the user windows.
    CPicList& list = kSystemPageNumbers.Contains(number)    ? GetSysWindows()
                     : kAlarmWindowNumbers.Contains(number) ? GetAlarmWindows()
                     : kPrintWindowNumbers.Contains(number) ? GetPrintWindows()
                                                            : GetUserWindows();
    // The cast is unchecked and relies on the chosen list holding windows.
    auto& window = static_cast<CHstyWindow&>(FindOrAddPage(list, number));
    window.SetSize(size);
    return window;
}

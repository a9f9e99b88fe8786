/*
 * Runs the "System Settings" sheet on a project. OnPanelProperty builds the sheet, shows it and,
 * once it is confirmed, calls WriteToProject for the model, default font and device settings,
 * which have to wait until the pages are done. Other pages, such as the name and parameter pages,
 * write to the project in their own OnApply. The type page and the device page are linked: the
 * first tells the second which model is chosen.
 */
#include "Dll/GlyphPage/GlyphPageCommon.h"
#include "Dll/LinkPage/PageDevice.h"
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Forms/FormSheet.h"
#include "Platform/Module.h"
#include "PlavEx/project/HstyScreen.h"
#include "TempDll/Project/SyssetName.h"
#include "TempDll/Project/SyssetPara.h"
#include "TempDll/Project/SyssetType.h"

#include <QGuiApplication>
#include <QScopeGuard>

namespace projectsettings {

/// The sheet "System Settings".
class CPropertySysset : public CFormSheet
{
    Q_DECLARE_TR_FUNCTIONS(CPropertySysset)

public:
    CPropertySysset(CHstyProject& project, QWidget* parent);

    /// Writes what has to wait until the sheet is closed.
    void WriteToProject() const;
    void accept() override;

private:
    struct TitledControl
    {
        QString title;
        SystemControl control;
    };

    /// A page for those of the controls that the common screen has; none if it has none of them.
    void AddControlPage(const QString& title, std::vector<TitledControl> controls);

    CHstyProject& m_project;
    FontRecord m_font;
    // Created with the members, ahead of the other pages, because the type page needs a reference
    // to it although it comes earlier in the sheet.
    std::unique_ptr<CPageDevice> m_devicePage = std::make_unique<CPageDevice>();
    CSyssetType* m_typePage;
    int m_devicePageIndex;
};

CPropertySysset::CPropertySysset(CHstyProject& project, QWidget* parent)
    : CFormSheet(tr("System Settings"), parent, Style::WithoutApply), m_project(project),
      m_font(project.GetDefaultFont())
{
    const SystemControls controls = project.GetScreen(kCommonScreenNumber)->FillObjectPages();
    m_devicePage->SetComMessage(project);

    Add<CSyssetPara>(project);
    AddControlPage(tr("Interactive"), {{tr("Control screen change"), controls.changeScreen},
                                       {tr("Report the current screen ID"), controls.reportScreen}});
    m_typePage = &Add<CSyssetType>(project, *m_devicePage);
    // The count before adding is the index that the device page is about to get.
    m_devicePageIndex = GetPageCount();
    AddPage(*m_devicePage);
    Add<CSyssetName>(project);
    AddControlPage(tr("Clock"), {{tr("Export the current time"), controls.outputTime}});
    // The page edits the copy in m_font; the project gets it in WriteToProject.
    Add<CGlyphPageCommon>().AddLogfont(m_font);
}

void CPropertySysset::AddControlPage(const QString& title, std::vector<TitledControl> controls)
{
    // A control without a variable is one that the common screen lacks. Dropping these first means
    // that an empty page is not added.
    std::erase_if(controls, [](const TitledControl& entry) { return !entry.control.variable; });
    if (controls.empty())
        return;
    auto& page = Add<CObjPageCommon>();
    page.SetPageTitle(title);
    for (const auto& [frame, control] : controls) {
        CObjItem& item =
            page.AddItem(*control.variable).AddStation().AddCheckFrame(frame).SetItemState(*control.branch);
        if (control.nextVariable)
            item.SetVar(*control.nextVariable);
    }
}

void CPropertySysset::accept()
{
    // A model that dictates its ports' devices is taken only with those in view.
    const bool dictatesDevices =
        m_typePage->IsCreated() && !GetFixedSerialDevice(m_typePage->GetChoice().model).isEmpty();
    // The first OK on another page just brings the device page to the front; OK pressed there
    // closes the sheet.
    if (dictatesDevices && GetActiveIndex() != m_devicePageIndex)
        SetActivePage(m_devicePageIndex);
    else
        CFormSheet::accept();
}

void CPropertySysset::WriteToProject() const
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on leaving the function, even by an exception.
    const auto restoreCursor = qScopeGuard(&QGuiApplication::restoreOverrideCursor);
    // The model is converted first, so the font and the device settings are written to the project
    // as it stands after the conversion.
    m_typePage->WriteToProject();
    m_project.SetDefaultFont(m_font);
    m_devicePage->GetComMessage(m_project);
}

} // namespace projectsettings

MODULE_EXPORT int OnPanelProperty(CHstyProject* project, void* /*unused*/, void* /*unusedToo*/, QWidget* parent)
{
    projectsettings::CPropertySysset sheet(*project, parent);
    // After a cancel the waiting settings are dropped with the sheet.
    if (!sheet.DoModal())
        return false;
    sheet.WriteToProject();
    return true;
}

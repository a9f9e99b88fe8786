/*
 * Joins the three pages into one sheet and turns their answers into a project. The constructor
 * gives the device page its two serial ports from the stored options; MakeProject reads the pages,
 * creates the project and stores the choice for the next run.
 */
#include "PlavEx/pages/wizard/ProjectWizard.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "PlavEx/project/NewProject.h"
#include "PlavEx/tree/UndoScope.h"

CProjectWizard::CProjectWizard(QWidget* parent) : m_sheet(tr("Project wizard"), parent)
{
    m_sheet.AddPage(m_modelPage);
    m_sheet.AddPage(m_devicePage);
    m_sheet.AddPage(m_namePage);

    CSourceOptionDat::DeviceChoice last = CSourceOptionDat::Instance().GetDevice();
    if (last.device.isEmpty())
        last.device = GetDefaultPlcDevice();
    // Only the PLC port has a default device; an empty download item is passed on as it is.
    AddSerialDevice(kPlcPortIndex, last.device);
    AddSerialDevice(kDownloadPortIndex, last.downItem);
}

void CProjectWizard::AddSerialDevice(int portIndex, const QString& file)
{
    CHstyPtr<CComInfo> port = CreateComInfo(LinkKind::Serial, nullptr);
    port->SetPortIndex(portIndex);
    port->SetDeviceFile(file, true);
    m_devicePage.AddComInfo(std::move(port));
}

std::unique_ptr<CHstyProject> CProjectWizard::MakeProject() const
{
    const ModelChoice& choice = m_modelPage.GetChoice();
    std::unique_ptr<CHstyProject> project = CreateProject({.series = choice.series,
                                                           .model = choice.model,
                                                           .rotated = m_modelPage.IsTurned(),
                                                           .ports = m_devicePage.GetComInfo(),
                                                           .name = m_namePage.GetProjectName(),
                                                           .author = m_namePage.GetAuthor(),
                                                           .remarks = m_namePage.GetRemark()});
    // Returning here leaves the stored options as they were.
    if (!project)
        return nullptr;
    // Lasts until the return, so that filling in the new project leaves no undo steps.
    const CUndoScope unrecorded(project.get(), CUndoScope::Mode::Suspend);
    m_devicePage.GetComMessage(*project);

    CSourceOptionDat& options = CSourceOptionDat::Instance();
    options.SetPanel(choice.series, choice.model);
    // Read back under the port indexes that the constructor gave, so both places must use the same
    // two.
    options.SetDevice(m_devicePage.GetLocalDeviceName(kPlcPortIndex),
                      m_devicePage.GetLocalDeviceName(kDownloadPortIndex));
    return project;
}

/*
 * Lets the user choose a compatible panel model, its rotation, its register sizes and the way
 * screens are scaled to it. ListModels fills the choices and finds the present model, and
 * OnModelChange keeps the rotation and the device page in step with the selection. Choices stay in
 * members until WriteToProject converts the project; the zoom mode is kept in an options file
 * instead of the project.
 */
#include "TempDll/Project/SyssetType.h"

#include "Dll/LinkPage/PageDevice.h"
#include "Dll/PlavExLib/Environment.h"
#include "Forms/controls/Paragraph.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"
#include "TempDll/Project/DlgRegSize.h"

namespace projectsettings {

namespace {

/// The zoom modes count from ScaleMode::SameSize.
constexpr int kLastZoom = int(ScaleMode::BigRatio) - int(ScaleMode::SameSize);

CProfile InstallationOptions()
{
    return CProfile(WritableProgramPath("Option.dat"));
}

} // namespace

// The stored zoom is clamped because it picks a radio button and a text in ExplainZoom: -1 becomes
// 0, and a value past the last mode becomes kLastZoom.
CSyssetType::CSyssetType(CHstyProject& project, CPageDevice& devicePage)
    : CFormPage(tr("Panel")), m_project(project), m_devicePage(devicePage), m_turned(project.IsRotated()),
      m_zoom(std::clamp(InstallationOptions().Int("software", "Zoom"), 0, kLastZoom)), m_sizes(project.GetMemorySizes())
{
    CForm& panel = Group(tr("Panel"));
    CForm& model = panel.Row();
    model.Combo(tr("&Model"), m_selected, ListModels()).OnChange([this] { OnModelChange(); });
    model.Check(tr("Turn screen"), m_turned).VisibleWhen(m_canTurn);
    AddParagraph(panel, tr("Description"), [this] { return GetChoice().GetDescription(m_turned); });
    panel.Button(tr("&Set parameter"), [this] { EditRegisterSizes(); });

    CForm& zoom = Group(tr("Zoom"));
    zoom.Radios(m_zoom, {tr("Same Size"), tr("Same Ratio"), tr("Small Ratio"), tr("Big Ratio")}, kLastZoom + 1);
    AddParagraph(zoom, {}, [this] { return ExplainZoom(); });
    // Brings m_canTurn and the device page in line with the model that ListModels selected.
    if (m_selected >= 0)
        OnModelChange();
}

QStringList CSyssetType::ListModels()
{
    const CEnvironment& environment = CEnvironment::Instance();
    const CPanel& present = m_project.GetPanel();
    QStringList texts;
    for (const QString& series : environment.LoadAllPanelSerial()) {
        if (!present.IsCompatibleModel(series))
            continue;
        for (const QString& model : environment.LoadAllPanelName(series)) {
            // The size before the new entry is added is that entry's index. Texts and m_choices
            // grow together, so a position in the combo also fits m_choices.
            if (model.compare(present.GetModelName(), Qt::CaseInsensitive) == 0)
                m_selected = int(m_choices.size());
            texts << m_choices.emplace_back(ModelChoice{series, model}).GetDisplayName();
        }
    }
    return texts;
}

void CSyssetType::OnModelChange()
{
    m_canTurn = GetChoice().CanTurn();
    // Passing through a model that can't turn clears the choice, and going back to one that can
    // doesn't restore it.
    m_turned = m_turned && m_canTurn;
    m_devicePage.SaveCurSetPanelName(GetChoice().model);
}

void CSyssetType::EditRegisterSizes()
{
    if (CDlgRegSize dialog(m_sizes); dialog.DoModal())
        m_sizes = dialog.GetSizes();
}

QString CSyssetType::ExplainZoom() const
{
    const QStringList texts{tr("Wide high-value components remain unchanged!"),
                            tr("Wide high-value parts of the display aspect ratio by scaling!"),
                            tr("Parts wide aspect ratio displays high values in the small value of the zoom!"),
                            tr("High-value parts wide aspect ratio at large values of monitor scaling!")};
    return texts.at(m_zoom);
}

void CSyssetType::WriteToProject() const
{
    if (!IsCreated())
        return;
    // Without a chosen model the conversion is skipped, but the sizes and the zoom are still
    // saved. The sizes follow the conversion, so those set here are the ones that stand.
    if (const ModelChoice choice = GetChoice(); !choice.model.isEmpty())
        m_project.ChangePanelModel(choice.series, choice.model, m_turned, ScaleMode(int(ScaleMode::SameSize) + m_zoom));
    m_project.SetMemorySizes(m_sizes);
    InstallationOptions().SetInt("software", "Zoom", m_zoom);
}

} // namespace projectsettings

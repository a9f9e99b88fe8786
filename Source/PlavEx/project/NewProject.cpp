/*
 * Makes a project from the wizard's answers, starting from the model's template file or from the
 * fixed children alone. Both ways end in `ApplyWizardAnswers`, so the answers replace what a
 * template brought along.
 */
#include "PlavEx/project/NewProject.h"

#include <QFileInfo>

namespace {

void ApplyWizardAnswers(CHstyProject& project, const NewProjectSettings& settings)
{
    project.SetPanelModel(settings.series, settings.model, true);
    project.SetRotated(settings.rotated);
    project.SetPorts(settings.ports);
    project.LoadDeviceScreens();
    project.SetName(settings.name);
    project.SetAuthor(settings.author);
    project.SetRemarks(settings.remarks);
    // Last, after the answers are in: the project then counts as not saved, and its undo history
    // starts without them.
    project.ClearSavedStamp();
    project.CreateUndoManager();
}

} // namespace

std::unique_ptr<CHstyProject> CreateProject(const NewProjectSettings& settings)
{
    const QString path = CPanel::GetTemplateProjectPath(settings.series, settings.model, settings.rotated);
    if (!QFileInfo::exists(path)) {
        // The turned screens come with a template: without one the model keeps its own orientation.
        NewProjectSettings upright = settings;
        upright.rotated = false;
        return CreateEmptyProject(upright);
    }

    auto project = std::make_unique<CHstyProject>();
    // Loading replaces the identity with that of the template. Unless the fresh one is put back,
    // projects made from the same template would share it.
    const Guid identity = project->GetGuid();
    if (!project->LoadFromFile(path))
        return nullptr;
    project->SetGuid(identity);
    ApplyWizardAnswers(*project, settings);
    return project;
}

std::unique_ptr<CHstyProject> CreateEmptyProject(const NewProjectSettings& settings)
{
    auto project = std::make_unique<CHstyProject>();
    project->InitChildren();
    ApplyWizardAnswers(*project, settings);
    return project;
}

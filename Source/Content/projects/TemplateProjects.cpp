/*
 * Creates projects and fills them: ListModels reads the catalogue, BeginProject makes an empty
 * project and activates it, and the Add functions put numbered pages with their parts into its
 * lists. WriteTemplateProjects runs that chain for each model, upright and rotated, and saves one
 * file per path. FillTemplateProject gives such a project a start screen, the common screen's
 * parts and the keypad windows for its display size.
 */
#include "Content/projects/TemplateProjects.h"

#include "Content/entry/Keypads.h"
#include "Content/kit/Output.h"
#include "Content/projects/CommonScreen.h"
#include "Platform/Profile.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/HstyWindow.h"

#include <QSet>

namespace content {

namespace {

constexpr int kFirstScreen = 1;

void FillTemplateProject(CHstyProject& project)
{
    AddPage(project.GetUserScreens(), kFirstScreen, "Start");
    project.SetStartScreen(kFirstScreen);
    PlaceParts(*project.GetScreen(kCommonScreenNumber), NewCommonScreen(project.GetLcdSize()));
    for (KeypadWindow& window : KeypadWindows(project.GetLcdSize())) {
        // Read before the next line moves the keypad away, since the order in which arguments are
        // evaluated isn't fixed.
        const QSize size = window.keypad->GetStoredRect().Size();
        AddWindow(project.GetSysWindows(), window.number, window.name, size, List(std::move(window.keypad)));
    }
}

} // namespace

std::vector<NewProjectSettings> ListModels()
{
    const CProfile catalogue(CPanel::GetCustomPath());
    const auto names = [&](const QString& counted, const QString& prefix) {
        QStringList found;
        // Entries count from 1: serial1, serial2 and so on in the section PlavEx. A count of 0
        // leaves the list empty.
        for (int number = 1; number <= catalogue.Int(counted, "number"); ++number)
            found.append(catalogue.String(prefix + QString::number(number), "filename"));
        return found;
    };

    std::vector<NewProjectSettings> models;
    for (const QString& series : names("PlavEx", "serial")) {
        for (const QString& model : names(series + "_option", series + "_panel"))
            models.push_back({series, model});
    }
    return models;
}

std::unique_ptr<CHstyProject> BeginProject(const NewProjectSettings& model)
{
    std::unique_ptr<CHstyProject> project = CreateEmptyProject(model);
    // Only a plain pointer is handed on; the caller owns the project and has to keep it while it
    // makes parts.
    SetActiveProject(project.get());
    return project;
}

void PlaceParts(CHstyPic& page, Parts parts)
{
    for (Part& part : parts)
        page.AddNewUnit(std::move(part).Finish());
}

CHstyPic& AddPage(CPicList& list, int number, const QString& name, Parts parts)
{
    const CHstyPtr<CHstyPic> page = list.CreatePage();
    page->SetNumber(number);
    page->SetName(name);
    list.AddChild(page);
    PlaceParts(*page, std::move(parts));
    return *page;
}

CHstyWindow& AddWindow(CPicList& list, int number, const QString& name, QSize size, Parts parts)
{
    // Throws std::bad_cast if the list creates a page that isn't a window.
    auto& window = dynamic_cast<CHstyWindow&>(AddPage(list, number, name, std::move(parts)));
    window.SetSize(size);
    return window;
}

void WriteTemplateProjects()
{
    // Some models share a file, which the first of them writes.
    QSet<QString> written;
    for (NewProjectSettings model : ListModels()) {
        for (const bool rotated : {false, true}) {
            model.rotated = rotated;
            const std::unique_ptr<CHstyProject> project = BeginProject(model);
            const QString path = CPanel::GetTemplateProjectPath(model.series, model.model, rotated);
            // A project that doesn't take on the requested rotation gets no file.
            if (project->IsRotated() != rotated || written.contains(path))
                continue;
            FillTemplateProject(*project);
            RequireWritten(project->Save(WithFolder(path)), path);
            written.insert(path);
        }
    }
}

} // namespace content

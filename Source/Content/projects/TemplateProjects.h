#pragma once

#include "Content/kit/Part.h"
#include "PlavEx/project/NewProject.h"

class CHstyWindow;

namespace content {

/// Every model of the catalogue, upright.
std::vector<NewProjectSettings> ListModels();

/// A project without pages, which becomes the one that parts are made for.
std::unique_ptr<CHstyProject> BeginProject(const NewProjectSettings& model);

void PlaceParts(CHstyPic& page, Parts parts);
CHstyPic& AddPage(CPicList& list, int number, const QString& name, Parts parts = {});
CHstyWindow& AddWindow(CPicList& list, int number, const QString& name, QSize size, Parts parts);

/// The projects that new ones start from: one for each model, and for each way in which it can be mounted.
void WriteTemplateProjects();

} // namespace content

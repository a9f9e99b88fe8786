#pragma once

#include "PlavEx/project/HstyProject.h"
#include "PlavEx/transfer/ComInfo.h"

/// The answers of the project wizard.
struct NewProjectSettings
{
    QString series;
    QString model;
    bool rotated = false;
    /// By link index; null stands for an unused port.
    std::vector<CHstyPtr<CComInfo>> ports{};
    QString name{};
    QString author{};
    QString remarks{};
};

/// A project with an empty history that isn't saved yet. It starts from the model's template project if the catalogue
/// has one, and is turned only then; null, after a message, when that can't be loaded.
std::unique_ptr<CHstyProject> CreateProject(const NewProjectSettings& settings);

/// The same without any page, whatever the catalogue has.
std::unique_ptr<CHstyProject> CreateEmptyProject(const NewProjectSettings& settings);

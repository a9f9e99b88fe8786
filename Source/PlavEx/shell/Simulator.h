#pragma once

#include "PlavEx/project/RunData.h"

#include <QStringList>

#include <optional>

/// Where a compiled project and the runtime for it lie.
struct RunData
{
    QString runtimeFolder;
    QString dataFolder;
    /// The project has code parts, which were linked into a library in the data folder.
    bool hasCodeLibrary = false;
    /// What the compile left out without refusing the project.
    QStringList notices;
};

/// Compiles the project into RunData.vom in the user's data folder. Nothing, after a message, if that fails.
std::optional<RunData> PrepareRunData(CHstyProject& project, RunMode mode);

/// Compiles the project and starts the runtime on it, in the place of one that is running. False after a message.
/// What the compile left out goes into the notices, if given.
bool RunSimulator(CHstyProject& project, RunMode mode, QStringList* notices = nullptr);

#pragma once

#include "PlavEx/project/RunData.h"

#include <QString>

#include <optional>

/// Where a compiled project and the runtime for it lie.
struct RunData
{
    QString runtimeFolder;
    QString dataFolder;
    /// The project has code parts, which were linked into a library in the data folder.
    bool hasCodeLibrary = false;
};

/// Compiles the project into RunData.vom in the user's data folder. Nothing, after a message, if that fails.
std::optional<RunData> PrepareRunData(CHstyProject& project, RunMode mode);

/// Compiles the project and starts the runtime on it, in the place of one that is running. False after a message.
bool RunSimulator(CHstyProject& project, RunMode mode);

#pragma once

#include <QString>

/// The folder that holds the program and its catalogues.
QString ProgramFolder();

/// For programs that live outside the installation they work on.
void SetProgramFolder(const QString& folder);

/// velmo/Plavenor under $XDG_DATA_HOME; created on demand.
QString UserDataFolder();

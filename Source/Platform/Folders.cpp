/*
 * Finds the program's folder and the user's data folder, working both out anew on each call; an
 * override set by SetProgramFolder holds until an empty string replaces it.
 */
#include "Platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString chosenProgramFolder;
}

QString ProgramFolder()
{
    return chosenProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : chosenProgramFolder;
}

void SetProgramFolder(const QString& folder)
{
    chosenProgramFolder = folder;
}

QString UserDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/velmo/Plavenor";
    QDir().mkpath(folder);
    return folder;
}

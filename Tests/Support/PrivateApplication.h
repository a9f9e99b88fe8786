#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include <optional>

/// The application of a test or benchmark program: no display, home and data folders that are its own and go with
/// it, and the installation in build/bin as its program folder.
class CPrivateApplication
{
public:
    CPrivateApplication(int& argc, char** argv);

    /// Brings back what a test may have changed for those after it, so that each begins as the first one of a
    /// program does: empty home and data folders, the installation as the program folder, an empty clipboard and
    /// the pointer where a new program has it.
    void StartAfresh();

private:
    void PrepareHome();

    QTemporaryDir m_home;
    std::optional<QApplication> m_application;
    QString m_installation;
};

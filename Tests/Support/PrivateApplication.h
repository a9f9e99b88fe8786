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

private:
    QTemporaryDir m_home;
    std::optional<QApplication> m_application;
};

#pragma once

#include <QByteArray>
#include <QStringList>

class CHstyProject;

/// Whether the runtime simulates the devices or talks to the real ones.
enum class RunMode : uint8_t { Offline = 0, Online = 1 };

/// The files from which the runtime runs a project.
struct CompiledProject
{
    /// The content of RunData.vom.
    QByteArray runData;
    /// The content of StdMacro.so; empty for a project without code parts.
    QByteArray codeLibrary;
    /// What the image leaves out without refusing the project.
    QStringList notices;
};

/// Raises CArchiveException, whose message is for the user, when the project holds what an image can't, or code that
/// doesn't compile or link.
CompiledProject CompileForRuntime(CHstyProject& project, RunMode mode);
/// Its RunData.vom alone.
QByteArray BuildRunData(CHstyProject& project, RunMode mode);

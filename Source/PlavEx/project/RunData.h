#pragma once

#include <QByteArray>

class CHstyProject;

/// Whether the runtime simulates the devices or talks to the real ones.
enum class RunMode : uint8_t { Offline = 0, Online = 1 };

/// The content of RunData.vom, from which the runtime runs a project. Raises CArchiveException, whose message is for
/// the user, when the project holds what an image can't.
QByteArray BuildRunData(CHstyProject& project, RunMode mode);

#pragma once

namespace kestrum {

/// The whole program: runs the project of the user's data folder until its window closes, or until the process is
/// asked to end. Gives the exit code.
int RunKestrum(int& argc, char** argv);

} // namespace kestrum

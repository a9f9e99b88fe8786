#pragma once

#include <QString>

/// The file that a catalogue means by `name`, which may hold backslashes, be in any case, and end in ".dll" (ours is
/// ".so") or ".exe" (ours has no ending). The name is trusted and may be absolute. What doesn't exist keeps its
/// spelling, so the result can also be used to create a file.
QString ResolvePath(const QString& folder, const QString& name);

/// ResolvePath for a name that was typed or read from a project. Empty if the name is empty, absolute, or leads out
/// of `folder` or back to it.
QString ResolveInside(const QString& folder, const QString& name);

/// Whether `name` is that of one file or folder, and no path.
bool IsPlainName(const QString& name);

/// `text` made into a plain name, with "_" in the place of what a name can't hold.
QString ToPlainName(const QString& text);

/// ResolvePath in the program folder.
QString ProgramPath(const QString& name);

/// Where a file or folder that belongs beside the program is kept when it is written to: there, or in the user's data
/// folder when that place is read-only. The user's one starts as a copy of the installed one.
QString WritableProgramPath(const QString& name);

/// For programs that use an installation but must leave no trace in it.
void TreatAsReadOnly(const QString& programFolder);

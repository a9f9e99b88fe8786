#pragma once

class QString;
struct RunData;

/// Fills `folder` with the runtime and a compiled project, so that they run there without the editor. Other files in
/// it stay. False, after a message, if anything that is needed could not be copied.
bool WriteScadaPackage(const RunData& data, const QString& folder);

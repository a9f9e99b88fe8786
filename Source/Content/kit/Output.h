#pragma once

#include "Content/kit/Part.h"

class QImage;

namespace content {

// Each of these makes the folders that it needs, and throws std::runtime_error when the file can't be written.

/// Answers `path`.
QString WithFolder(const QString& path);
void RequireWritten(bool written, const QString& path);

void SavePart(Part part, const QString& path);
/// Where the catalogue has the template of that number.
void SaveTemplate(int number, Part part);
void SavePicture(const QImage& picture, const QString& path);

} // namespace content

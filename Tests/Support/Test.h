#pragma once

// What every test file needs. Including it first also makes Qt's strings print readably in failures.

#include "Support/Bytes.h"

#include <gmock/gmock.h>

class QImage;
class QWidget;

/// The whole content of a file; fails the test if it can't be read.
QByteArray FileBytes(const QString& path);

/// Writes a file, and the folders above it; fails the test if that can't be done.
void PutFile(const QString& path, const QByteArray& bytes);

/// Writes build/screenshots/<name>.png, for a person to look at.
void SaveScreenshot(const QImage& image, const QString& name);
void SaveScreenshot(QWidget& widget, const QString& name);

/// Whether the picture is, pixel for pixel, the reference Tests/pictures/<name>.png. When it isn't, or there is no
/// reference yet, the picture goes to build/screenshots/<name>.png, where it can be compared or taken as the reference.
testing::AssertionResult MatchesReference(const QImage& picture, const QString& name);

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

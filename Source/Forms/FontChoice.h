#pragma once

#include "Platform/FontRecord.h"

#include <optional>

class QWidget;

/// The standard font dialog, starting at `present`. Nothing if it is cancelled.
std::optional<FontRecord> AskForFont(const FontRecord& present, QWidget* parent);

#pragma once

#include "PlavEx/catalogue/Panel.h"

#include <array>

/// The operator passwords of levels 1 to 9; 0 is none.
using UserPasswords = std::array<uint32_t, 9>;

/// What the engineer sets for a project as a whole.
struct ProjectSettings
{
    /// Counts only on a model that can be rotated.
    bool rotated = false;
    int32_t startScreen = 1;
    UserPasswords passwords{};
    /// The figures of library parts go into the image as pictures.
    bool optimize = false;
    /// In minutes.
    uint16_t screenSaverLatency = 3;
    uint16_t screenSaverValue2 = 3;
    /// 0 switches the display off instead.
    uint16_t screenSaverScreen = 1;
    /// Two values that only the panel interprets; the editor keeps them and passes them on.
    int32_t settingA = 0;
    int32_t settingB = 10;
    QString author;
    QString remarks;
    MemorySizes memory;
    FontRecord defaultFont;
    /// In milliseconds.
    int32_t stationTimeout = 300'000;
    /// 0 for 8 points, 1 for 24.
    int32_t printerPoints = 0;
    /// 0 prints from top to bottom, 1 from bottom to top.
    int32_t printerVertical = 0;
    /// 0 prints from left to right, 1 from right to left.
    int32_t printerHorizontal = 1;
};

#pragma once

#include <cstdint>

/// The fixed children of a project, by position. A resource reference names its list with one of these.
enum class ResourceType : int32_t {
    None = -1,
    UserScreens = 0,
    SysScreens = 1,
    UserWindows = 2,
    SysWindows = 3,
    PrintWindows = 4,
    AlarmWindows = 5,
    Ports = 6,
    Devices = 7,
    Pictures = 8, ///< imported pictures, which are shown through views
    ViewMaps = 9,
    ShapePictures = 10,
    KeptPictures = 11, ///< pictures kept at their own size
    TextPictures = 12,
    Pfw = 13,
    DownMaps = 14,
    ProjectSource = 15,
    Fonts = 16,
    Macros = 17,
};

inline constexpr int kFixedChildCount = 18;

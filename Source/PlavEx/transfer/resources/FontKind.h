#pragma once

#include <cstdint>

/// The set of characters for which a download font holds glyphs.
enum class FontKind : int32_t {
    Number = 0,     ///< the digits, A to F, blank, minus, plus and point
    SingleByte = 1, ///< the 8-bit characters
    Gb2312 = 2,     ///< the two-byte Chinese characters, always in the project's default font
    Unicode = 3,    ///< every UTF-16 unit, always in the project's default font
};

#pragma once

#include "HmiExecute/core/Canvas.h"

#include <vector>

namespace kestrum {

class CByteReader;

/// A bitmap font of the project. Its glyphs stay in the project data.
class CHmiFont
{
public:
    /// Reads the font's entry in the font table, and follows it to the glyphs.
    explicit CHmiFont(CByteReader& table);

    int Height() const { return m_height; }

    /// A two-byte GB2312 code has its first byte in the low half. What the font lacks shows as an empty box.
    MonoBits GetCharBitmap(uint16_t code) const;

private:
    int IndexOf(uint16_t code) const;

    int m_height = 0;
    std::vector<MonoBits> m_glyphs;
    std::vector<uint8_t> m_missing;
};

} // namespace kestrum

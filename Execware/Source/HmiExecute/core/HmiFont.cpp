/*
 * Maps a character code to the bits of its glyph. The constructor follows the font's table entry
 * to an index and from there to each glyph's bytes, which it keeps as views, so the project data
 * must outlive the font. A lookup takes its numbering from the glyph count alone.
 */
#include "HmiExecute/core/HmiFont.h"

#include "HmiExecute/core/ByteReader.h"

#include <string_view>

namespace kestrum {

namespace {

// The character set of a font shows in the number of its glyphs.
constexpr std::string_view kNumberGlyphs = "0123456789ABCDEF -+.";
constexpr size_t kAsciiGlyphCount = 96;
constexpr size_t kGb2312GlyphCount = 7426;
constexpr int kGb2312FirstRow = 0xB0;
constexpr int kGb2312FirstCell = 0xA1;
constexpr int kGb2312Cells = 94;

constexpr int kMissingGlyphWidth = 16;

std::vector<uint8_t> MissingGlyph(int height)
{
    std::vector<uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        const uint16_t row = y == 0 || y == height - 1 ? 0 : y == 1 || y == height - 2 ? 0x7FFE : 0x4002;
        bytes.insert(bytes.end(), {static_cast<uint8_t>(row >> 8), static_cast<uint8_t>(row)});
    }
    return bytes;
}

} // namespace

// The height is declared before the box, so it has been read by the time the box is built from it.
CHmiFont::CHmiFont(CByteReader& table) : m_height(table.U16()), m_missing(MissingGlyph(m_height))
{
    const int count = table.U16();
    table.Skip(sizeof(uint16_t));
    CByteReader index = table.At(table.U32());
    for (int glyph = 0; glyph < count; ++glyph) {
        const int width = index.U16();
        CByteReader body = index.At(index.U32());
        m_glyphs.push_back({body.Bytes(body.U32()), width, m_height});
    }
}

int CHmiFont::IndexOf(uint16_t code) const
{
    switch (m_glyphs.size()) {
    case kNumberGlyphs.size():
        if (code >= '0' && code <= '9')
            return code - '0';
        // A character that isn't in the list gives npos, which the cast turns into -1. Larger
        // codes are kept out because the cast to char would fold them onto listed ones.
        return code < 0x80 ? static_cast<int>(kNumberGlyphs.find(static_cast<char>(code))) : -1;
    case kAsciiGlyphCount: return code - ' ';
    case kGb2312GlyphCount: {
        const int row = (code & 0xFF) - kGb2312FirstRow;
        const int cell = (code >> 8) - kGb2312FirstCell;
        // Code 0xA2B1 has row 1 and cell 1, so its index is 1 * 94 + 1 = 95.
        return row >= 0 && cell >= 0 && cell < kGb2312Cells ? row * kGb2312Cells + cell : -1;
    }
    default: return code;
    }
}

MonoBits CHmiFont::GetCharBitmap(uint16_t code) const
{
    const int index = IndexOf(code);
    if (index >= 0 && index < std::ssize(m_glyphs))
        return m_glyphs[index];
    return {m_missing, kMissingGlyphWidth, m_height};
}

} // namespace kestrum

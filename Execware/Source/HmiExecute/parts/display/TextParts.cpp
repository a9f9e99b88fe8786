/*
 * Shows text in three ways: as images prepared for the text languages, as characters taken from
 * the bytes of a value, and as a number formatted for whoever asks for the result. The first two
 * draw glyphs on the canvas, while the last draws nothing and only fills its result. The byte text
 * goes through m_text, which the drawing reads again and which GetParam reports; text in word
 * codes goes straight to glyphs. AddTextParts registers these classes, together with the number
 * part from TextDigital.h.
 */
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/display/TextDigital.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

/// A static text: one image, rendered by the editor, for each text language.
class CTextImage final : public CTextUnit
{
    void LoadFields(CRecordReader& in) override
    {
        CTextUnit::LoadFields(in);
        // At least one entry is read, even for a count of 0, so that Execute can index the list.
        m_entries.resize(std::max<size_t>(in.Raw().U8(), 1));
        for (MonoBits& entry : m_entries) {
            entry.height = in.RawCoordinate();
            entry.width = in.RawCoordinate();
            entry.bytes = in.Blob();
        }
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        const MonoBits& entry = m_entries[run.Envir().LanguageEntry(m_entries.size())];
        // The whole image is passed as a single glyph, so it is aligned like a text of one
        // character.
        DrawGlyphs(run, canvas, {&entry, 1}, entry.height);
        return Done(result);
    }

    /// A text whose place follows no link and whose colours come from parts that change nothing: where the picture
    /// of any of its languages lies.
    std::optional<Rect> QuietRoom(CRunContext& run) override
    {
        // The language isn't among these conditions, so the room has to cover the images of all
        // languages.
        const bool isFixed = !m_x.link.IsSet() && !m_y.link.IsSet() && !m_width.link.IsSet() && !m_height.link.IsSet()
                             && IsAlignmentStored() && AreColoursPure();
        if (!isFixed)
            return {};
        Rect room;
        for (const MonoBits& entry : m_entries) {
            const QSize size(entry.width, entry.height);
            room = room.United(Rect::FromSize(Place(run, size), size));
        }
        return room;
    }

    std::vector<MonoBits> m_entries;
};

/// Shows the bytes of a value as text, as a date and time, or masked.
class CTextString final : public CTextUnit
{
    void LoadFields(CRecordReader& in) override
    {
        constexpr uint16_t kNoFont = 0xFFFF;
        CTextUnit::LoadFields(in);
        m_source = in.U8().link;
        m_maxLength = in.Raw().U8();
        const uint16_t narrowFont = in.Raw().U16();
        const uint16_t wideFont = in.Raw().U16();
        // The font numbers also tell the encoding: no narrow font means that the value holds
        // 16-bit codes, and a wide font means that bytes from 0x80 up start a pair.
        m_hasWordCodes = narrowFont == kNoFont;
        m_hasDoubleBytes = wideFont != kNoFont;
        m_narrowFont = in.Envir().GetFont(narrowFont);
        m_wideFont = in.Envir().GetFont(wideFont);
        m_content = in.Code<TextContent>();
        if (m_content == TextContent::DateTime) {
            m_timeLayout = in.Raw().U8();
            m_timeHasZeros = in.RawFlag();
        }
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return CTextUnit::GetParam(number, value) || AnswerParam(number - kShownTextParam, value, m_text);
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result) override
    {
        CHmiDigital value;
        m_source.GetValue(run, value);
        // The length limit counts bytes, even where the characters are 16-bit codes.
        const QByteArrayView bytes = value.GetText().first(std::min(value.GetSize(), m_maxLength));
        const bool isPassword = m_content == TextContent::Password;

        Glyphs glyphs;
        // Cleared only after the source has been read, so a link that reads this text still gets
        // the last one.
        m_text.clear();
        if (m_content == TextContent::DateTime) {
            PrintTime(value.GetData());
        } else if (m_hasWordCodes) {
            // m_text stays empty on this path, so AddByteGlyphs adds nothing afterwards and the
            // parameter reports an empty text.
            AddWordGlyphs(glyphs, value.GetData().first(bytes.size()), isPassword);
        } else {
            const QByteArrayView text = UpToZero(bytes);
            m_text.assign(text.begin(), text.end());
            // Leading spaces are dropped and the rest is masked, spaces included: two spaces
            // before "a b" give three stars. A text of spaces alone becomes empty.
            if (isPassword)
                m_text.assign(m_text.size() - std::min(m_text.find_first_not_of(' '), m_text.size()), '*');
        }
        AddByteGlyphs(glyphs);

        // Without a font nothing is drawn, but m_text is already set for GetParam.
        if (const CHmiFont* font = m_hasWordCodes ? m_wideFont : m_narrowFont)
            DrawGlyphs(run, canvas, glyphs, font->Height());
        return Done(result);
    }

    static uint16_t WordAt(std::span<const uint8_t> bytes, size_t offset)
    {
        // The low byte comes first, and bytes past the end count as zero: 0x34, 0x12 give 0x1234,
        // and 0x34 alone gives 0x0034.
        return (offset < bytes.size() ? bytes[offset] : 0) | (offset + 1 < bytes.size() ? bytes[offset + 1] << 8 : 0);
    }

    // The words hold their decimal digits as hexadecimal ones, hence base 16: 0x0023 prints as 23.
    // With layout 2 and zeros, the words 0x0012, 0x0005, 0x0009 and 0x0030 from the month on give
    // "12-05 09:30"; without zeros, "12-5 9:30".
    void PrintTime(std::span<const uint8_t> words)
    {
        // A digit stands for that word of year, month, day, hour, minute and second.
        constexpr std::string_view kLayouts[] = {"3:4:5", "2:3:4", "1-2 3:4", "2:3:4:5", "1-2 3:4:5", "0-1-2 3:4:5"};
        // An empty value or a layout number outside the table leaves the text empty.
        if (words.empty() || m_timeLayout >= std::size(kLayouts))
            return;
        std::string field;
        for (const char item : kLayouts[m_timeLayout]) {
            if (item < '0' || item > '5') {
                m_text += item;
                continue;
            }
            const int width = !m_timeHasZeros ? 0 : item == '0' ? 4 : 2;
            PrintInteger(field, WordAt(words, (item - '0') * sizeof(uint16_t)), 16, width, '0');
            for (const char digit : field)
                m_text += QChar(digit).toLower().toLatin1();
        }
    }

    void AddWordGlyphs(Glyphs& glyphs, std::span<const uint8_t> bytes, bool masked) const
    {
        // WordAt gives 0 past the end, so this one test stops both at a terminator and at the end
        // of the bytes.
        for (size_t offset = 0; m_wideFont && WordAt(bytes, offset) != 0; offset += sizeof(uint16_t)) {
            const uint16_t code = WordAt(bytes, offset);
            // Masked spaces are skipped only while no glyph has been added, so the list must come
            // in empty.
            if (!masked || code != ' ' || !glyphs.isEmpty())
                glyphs.append(m_wideFont->GetCharBitmap(masked ? '*' : code));
        }
    }

    void AddByteGlyphs(Glyphs& glyphs) const
    {
        for (size_t index = 0; index < m_text.size(); ++index) {
            // The cast keeps bytes from 0x80 up from turning negative where char is signed.
            uint16_t code = static_cast<uint8_t>(m_text[index]);
            const bool isDouble = m_hasDoubleBytes && code >= 0x80;
            // The first byte of a pair is the low one: 0x81, 0x40 give 0x4081. If the last byte
            // starts a pair, the string's terminating zero serves as its second.
            if (isDouble)
                code |= static_cast<uint8_t>(m_text[++index]) << 8;
            if (const CHmiFont* font = isDouble || m_hasWordCodes ? m_wideFont : m_narrowFont)
                glyphs.append(font->GetCharBitmap(code));
        }
    }

    CUnitLink m_source;
    int m_maxLength = 0;
    bool m_hasWordCodes = false;
    bool m_hasDoubleBytes = false;
    const CHmiFont* m_narrowFont = nullptr;
    const CHmiFont* m_wideFont = nullptr;
    TextContent m_content = TextContent::Plain;
    size_t m_timeLayout = 0;
    bool m_timeHasZeros = false;
    std::string m_text;
};

/// Gives a number as text.
class CHmiFormat final : public CHmiUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_format = FromDoubleWordFormat(in.Code<NumberFormat>());
        m_width = in.Raw().U16();
        m_decimals = in.Raw().U16();
        m_number = in.I32();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        // Reports the number as stored, not what its link gives.
        return AnswerParam(number, value, DWordParam{static_cast<uint32_t>(m_number.stored)});
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        // The number is read and formatted only when a caller wants the result.
        if (result) {
            Print(ReadNumberBits(run, m_number, m_format));
            result->SetText(m_text);
        }
        return true;
    }

    // For whole numbers the decimals shift the value: 1234 with 2 becomes 12.34, and hexadecimal
    // 1234 with 2 is divided by 256 and cut to 12. For a float they only set the precision, and 0
    // means six decimals with the width ignored.
    void Print(double number)
    {
        constexpr int kDefaultDecimals = 6;
        if (!IsKnown(m_format))
            m_text.clear();
        else if (m_format == NumberFormat::Hex)
            PrintInteger(m_text, static_cast<int64_t>(number / std::pow(16.0, m_decimals)), 16, 0, ' ');
        else if (m_format == NumberFormat::Float && m_decimals == 0)
            PrintFixed(m_text, number, kDefaultDecimals, 0, ' ');
        else if (m_format == NumberFormat::Float)
            PrintFixed(m_text, number, m_decimals, m_width, ' ');
        else if (m_decimals == 0)
            PrintInteger(m_text, static_cast<int64_t>(number), 10, m_width, ' ');
        else
            PrintFixed(m_text, static_cast<float>(number / std::pow(10.0, m_decimals)), m_decimals, m_width, ' ');
    }

    NumberFormat m_format = NumberFormat::Signed;
    int m_width = 0;
    int m_decimals = 0;
    LinkedInt m_number;
    std::string m_text;
};

} // namespace

void AddTextParts(CUnitFactory& factory)
{
    factory.Add<CTextImage>(PanelCode::TextImage);
    factory.Add<CTextString>(PanelCode::TextString);
    // One class serves both codes; the flag makes it convert its formats to their double-word
    // forms when loading.
    factory.Add<CTextDigital>(PanelCode::TextDigital, false);
    factory.Add<CTextDigital>(PanelCode::TextDigitalDDW, true);
    factory.Add<CHmiFormat>(PanelCode::Format);
}

} // namespace kestrum

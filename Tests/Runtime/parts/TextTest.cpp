/*
 * Compares pictures of text, number, date and password displays with pictures of plain texts that
 * carry the expected characters. The first tests build a small project for each check and draw the
 * part above a reference text that is fed from registers. The CompiledTexts fixture instead stacks
 * many displays on one screen, so that one run serves all rows and a test compares row with row.
 * The TextTest fixture at the end passes hand-built records to the rig and reads back the shown
 * text instead of pixels. Throughout, registers are written after the start and before the step
 * whose picture or text is checked.
 */
#include "RuntimeSupport/RigTest.h"

#include "HmiExecute/core/SystemRegisters.h"
#include "PlavEx/parts/actions/values/UnitActFormat.h"
#include "RuntimeSupport/Compiled.h"

namespace {

/// Whether the part that `add` puts at the top left, 200 x 20, shows the bits at PSW300 as the text at PSW400 shows
/// in the same font below it.
bool ShowsAs(const std::function<void(CTestProject&, CHstyScreen&)>& add, uint32_t bits, const QByteArray& text)
{
    CTestProject project;
    CHstyScreen& screen = project.Screen(1);
    add(project, screen);
    // The reference has the width and height of the part above it, so that equal text lands on
    // equal pixels in both strips.
    auto& shown = project.Add<CUnitText>(screen, {0, 20, 200, 40});
    auto block = project.Psw(0);
    block->SetMultiWordObject(kLocalLink);
    block->address.value = 400;
    // Six words hold 12 bytes, which matches the 12 digits below and the padding of the text.
    block->count = 6;
    shown.AttachContained(shown.text.link, std::move(block));
    shown.digits.value = 12;

    kestrum::CRig rig;
    rig.Start(project.Compile());
    // The low word goes to PSW300, so a source of type Word sees the lower 16 bits and a DWord
    // source sees all 32.
    rig.Psw().SetDWord(300, bits);
    // The zeros end the text inside its 12 bytes: "-5" is followed by ten of them. A text may have
    // at most 12 characters; the longest here has 11, a ten-digit number with the extra "0".
    const QByteArray padded = text + QByteArray(12 - text.size(), '\0');
    rig.Psw().Write(400, {reinterpret_cast<const uint8_t*>(padded.data()), size_t(padded.size())});
    rig.Step();
    const QImage picture = rig.Picture();
    return picture.copy(0, 0, 200, 20) == picture.copy(0, 20, 200, 20);
}

/// Whether it shows as that text, and not as that text with one more digit.
void ExpectShownAs(const std::function<void(CTestProject&, CHstyScreen&)>& add, uint32_t bits, const char* text)
{
    // The part is built anew for both checks, so `add` runs twice and must not use up what it
    // captures. The second check fails when both strips are blank or the comparison can't tell
    // texts apart, which the first alone would let pass.
    EXPECT_TRUE(ShowsAs(add, bits, text)) << text;
    EXPECT_FALSE(ShowsAs(add, bits, QByteArray(text) + "0")) << text;
}

// The caller owns the source until it attaches it to a part. It reads the same PSW300 that ShowsAs
// fills.
std::unique_ptr<CUnitActVarRead> SourceWord(CTestProject& project, DataType type)
{
    auto source = project.Psw(300);
    source->dataType = type;
    return source;
}

TEST(CompiledTextTest, NumbersShowInTheirFormat)
{
    using enum OperandFormat;
    // The rows are filled by position and unpacked by position in the loop, so the order of the
    // fields, the rows and the binding list must change together.
    const struct
    {
        OperandFormat format;
        // The digits count both sides of the point: 5 with four digits, two decimals and zeros
        // shows 00.05. A longer number loses its leading characters, so that 12345 in three digits
        // shows 345, and -12345 shows 2345, without its sign.
        int digits, decimals;
        // Under leading zeros the sign takes one of the places: -5 in four digits is -005. A
        // masked number has a star for its point too: 125 with one decimal is 12.5, four
        // characters, and shows four stars.
        bool zeros = false, masked = false;
        // The raw register content: negative numbers in two's complement, floats as their bit
        // pattern.
        uint32_t bits;
        // Leading spaces count, since they shift the digits in the picture: 3.14 in six places
        // without zeros begins two spaces in.
        const char* shown;
        // The width decides the sign: 0xFFFF as a signed Word is -1, while as a DWord it would be
        // 65535. A Word in the Float format is converted as an integer, so that 7 shows 7.0 and
        // isn't taken for float bits.
        DataType type = DataType::DWord;
    } cases[] = {
        {Dec, 3, 0, false, false, uint32_t(-5), "-5"},
        {Dec, 3, 0, false, false, 12345, "345"},
        {Dec, 3, 0, false, false, uint32_t(-12345), "2345"},
        {Dec, 4, 2, true, false, 5, "00.05"},
        {Dec, 4, 2, false, false, uint32_t(-5), "-0.05"},
        {Dec, 4, 2, false, false, uint32_t(-50), "-0.50"},
        {Dec, 4, 0, true, false, uint32_t(-5), "-005"},
        {Dec, 5, 0, false, false, 0xFFFF, "-1", DataType::Word},
        {Unsigned, 5, 0, false, false, 0xFFFF, "65535", DataType::Word},
        {Unsigned, 10, 0, false, false, uint32_t(-1), "4294967295"},
        {Hex, 2, 0, true, false, 0x12AB, "AB"},
        {Float, 6, 2, true, false, std::bit_cast<uint32_t>(3.14159F), "0003.14"},
        {Float, 6, 2, false, false, std::bit_cast<uint32_t>(3.14159F), "  3.14"},
        {Float, 3, 1, false, false, 7, "7.0", DataType::Word},
        {Dec, 4, 1, false, true, 125, "****"},
    };
    for (const auto& [format, digits, decimals, zeros, masked, bits, shown, type] : cases) {
        ExpectShownAs(
            [&, format = format, digits = digits, decimals = decimals, zeros = zeros, masked = masked,
             type = type](CTestProject& project, CHstyScreen& screen) {
                CUnitText& number = AddNumber(project, screen, {0, 0, 200, 20}, SourceWord(project, type));
                number.dataFormat = format;
                number.SetDigits(digits, decimals);
                number.leadingZero.value = zeros;
                number.specialType = masked ? TextSpecialType::Password : TextSpecialType::Normal;
            },
            bits, shown);
    }
}

TEST(CompiledTextTest, AScaledNumberIsClampedAndAReversedRangeShowsZero)
{
    // Maps the source range low to high onto 10 to 100. The word is what PSW300 holds.
    const auto scaled = [](bool wide, OperandFormat format, uint32_t high, uint32_t low, uint16_t word,
                           const char* text) {
        ExpectShownAs(
            [&](CTestProject& project, CHstyScreen& screen) {
                // Both branches must give a CUnitText&, which works because the wide display
                // derives from CUnitText.
                CUnitText& number = wide ? project.Add<CUnitTextDDW>(screen, {0, 0, 200, 20})
                                         : project.Add<CUnitText>(screen, {0, 0, 200, 20});
                number.displayMode = TextMode::Number;
                number.AttachContained(number.text.link, SourceWord(project, DataType::Word));
                number.dataFormat = format;
                number.SetDigits(5, 0);
                number.SetUseConvert(true);
                number.convert.mode = format;
                number.convert.sourceUp.value = high;
                number.convert.sourceLow.value = low;
                number.convert.targetUp.value = 100;
                number.convert.targetLow.value = 10;
            },
            word, text);
    };
    // Within the range the value is interpolated: 10 + 250 * 90 / 900 = 35.
    scaled(false, OperandFormat::Dec, 900, 0, 250, "35");
    // The word is 0xFFFB. Read as -5 it is raised to 0 and gives 10; read as 65531 it would be cut
    // to 900 and give 100.
    scaled(false, OperandFormat::Dec, 900, 0, uint16_t(-5), "10");
    // 2000 is cut to 900 before it is scaled, hence 100 and not 210.
    scaled(true, OperandFormat::OldDec, 900, 0, 2000, "100");
    // With the upper bound below the lower one the result is 0, which lies outside the target
    // range. Interpolating regardless would give 75.
    scaled(false, OperandFormat::Dec, 0, 900, 250, "0");
}

TEST(CompiledTextTest, TheFormatterPrintsItsNumber)
{
    const auto printed = [](OperandFormat format, int width, int decimals, uint32_t bits, const char* text) {
        ExpectShownAs(
            [&](CTestProject& project, CHstyScreen& screen) {
                auto formatter = project.Make<CUnitActFormat>();
                formatter->format = format;
                formatter->SetDigits(width, decimals);
                // The source must be attached before the formatter is moved into the display
                // below, since the pointer is empty afterwards.
                formatter->AttachContained(formatter->value.link, SourceWord(project, DataType::DWord));
                auto& shown = project.Add<CUnitText>(screen, {0, 0, 200, 20});
                shown.digits.value = 12;
                shown.AttachContained(shown.text.link, std::move(formatter));
            },
            bits, text);
    };
    // The width of 8 includes the point and is filled with spaces: 123.45 has six characters, so
    // two go before it.
    printed(OperandFormat::Dec, 8, 2, 12345, "  123.45");
    // 255 is FF in hex, of which one digit is expected, without padding to the width of 8.
    printed(OperandFormat::Hex, 8, 1, 255, "F");
    // A width and decimals of 0 mean no fixed format: the float gets six decimals, as with
    // printf's %f, and the unsigned number below is printed in full.
    printed(OperandFormat::Float, 0, 0, std::bit_cast<uint32_t>(1.5F), "1.500000");
    printed(OperandFormat::Unsigned, 0, 0, uint32_t(-1), "4294967295");
}

/// Parts in rows of 300 x 20 down screen 1, each of which shows the registers of its row.
class CompiledTexts : public testing::Test, public kestrum::CRig
{
protected:
    static constexpr QSize kRow{300, 20};

    CompiledTexts() { m_project.Screen(1).SetBackColor(kWhite); }

    /// A display, in the next row, of at most `length` of the bytes that `bytes` gives its registers.
    CUnitText& AddText(int length, const QByteArray& bytes = {})
    {
        // The row is the number of displays added so far, taken before the bytes are pushed below;
        // it ties the place on the screen, the registers and the index in m_filled together.
        const int row = std::ssize(m_filled);
        auto& shown = m_project.Add<CUnitText>(m_project.Screen(1), Rect::FromSize({0, row * kRow.height()}, kRow));
        auto block = m_project.Psw(0);
        block->SetMultiWordObject(kLocalLink);
        block->address.value = Address(row);
        block->count = kRowWords;
        shown.AttachContained(shown.text.link, std::move(block));
        shown.digits.value = length;
        // The bytes wait here because Run writes them after the project has started.
        m_filled.push_back(bytes);
        return shown;
    }
    /// Starts the run with the bytes in the registers of their rows.
    void Run()
    {
        Start(m_project.Compile());
        for (int row = 0; row < std::ssize(m_filled); ++row) {
            const QByteArray& bytes = m_filled[row];
            // A row has room for 32 bytes; more would run into the registers of the next row.
            Psw().Write(Address(row), {reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())});
        }
        Step();
    }

    QImage Row(int row) const { return Picture().copy(QRect({0, row * kRow.height()}, kRow)); }

    CTestProject m_project;

private:
    static constexpr int kRowWords = 16;

    // Row 2, for example, begins at 300 + 16 * 2 = 332.
    static int Address(int row) { return 300 + kRowWords * row; }

    std::vector<QByteArray> m_filled;
};

TEST_F(CompiledTexts, AlignsInItsBoxAndPaintsPaperOnlyWhenOpaque)
{
    constexpr QSize kBox{40, 30};
    // All four boxes read the same register and so show the same digit; what differs between their
    // pictures comes from place, alignment and transparency.
    const auto digit = [&](QPoint at, HorAlign horizontal, VerAlign vertical, bool transparent) {
        CUnitText& number = AddNumber(m_project, m_project.Screen(1), Rect::FromSize(at, kBox), m_project.Psw(300));
        number.SetDigits(1, 0);
        number.SetAlignment(horizontal, vertical);
        number.transparent.value = transparent;
        number.foreColor.value = kBlack;
        number.backColor.value = kestrum::kRed;
    };
    digit({-3, 0}, HorAlign::Left, VerAlign::Top, false);
    digit({0, 40}, HorAlign::Left, VerAlign::Top, false);
    digit({0, 80}, HorAlign::Center, VerAlign::Middle, true);
    digit({0, 120}, HorAlign::Right, VerAlign::Bottom, false);
    Start(m_project.Compile());

    const QImage picture = Picture();
    // Where the pixels of a colour lie in the box at that height.
    const auto painted = [&](int top, ColorRef color) {
        // This relies on a union with an empty Rect giving the other one. If the empty one counted
        // as a point at the origin, every extent would begin at (0, 0). A colour that isn't found
        // leaves the extent empty.
        Rect extent;
        for (int y = 0; y < kBox.height(); ++y) {
            for (int x = 0; x < kBox.width(); ++x) {
                if (FromQRgb(picture.pixel(x, top + y)) == color)
                    extent = extent.United(Rect::FromSize(x, y, 1, 1));
            }
        }
        return extent;
    };
    const Rect left = painted(40, kBlack);
    const Rect centred = painted(80, kBlack);
    const Rect right = painted(120, kBlack);
    EXPECT_EQ(painted(40, kestrum::kRed).TopLeft(), QPoint(0, 0)) << "the paper of the text's cell";
    // Right and bottom are exclusive: a last painted pixel at (39, 29) gives (40, 30).
    EXPECT_EQ(painted(120, kestrum::kRed).BottomRight(), QPoint(kBox.width(), kBox.height()));
    EXPECT_TRUE(painted(80, kestrum::kRed).IsEmpty()) << "no paper under a transparent text";
    // Without a real distance between the two ends, the checks of the middle below would compare 0
    // with 0 and pass for any alignment.
    ASSERT_GT(right.left, left.left);
    ASSERT_GT(right.top, left.top);
    // The middle is half the free space, rounded down: with 31 free pixels the centred digit
    // begins 15 to the right of the left-aligned one.
    EXPECT_EQ(centred.left - left.left, (right.left - left.left) / 2);
    EXPECT_EQ(centred.top - left.top, (right.top - left.top) / 2);
    // The first box begins at -3, so its visible columns 0 to 36 must match columns 3 to 39 of the
    // box at 40.
    EXPECT_EQ(picture.copy(0, 0, kBox.width() - 3, kBox.height()), picture.copy(3, 40, kBox.width() - 3, kBox.height()))
        << "a glyph that begins off the LCD shows the rest of it";
}

TEST_F(CompiledTexts, TextsEndAtTheirLengthOrAZeroAndPasswordsAreMaskedInBothModes)
{
    enum class Bytes { Narrow, Chinese, Unicode };
    const struct
    {
        Bytes kind;
        bool password;
        // Counts bytes, not characters, in every mode. In the Unicode case of length 5 the third
        // character keeps its low byte, and its high byte counts as zero.
        int length;
        // A zero ends the text even when more bytes follow. In the password of two spaces and 12,
        // the leading spaces get no star, so two stars are expected.
        QByteArray bytes, shown, notShown;
    } cases[] = {
        {Bytes::Narrow, false, 5, "ABCDEFG", "ABCDE", "ABCDEF"},
        {Bytes::Narrow, false, 5, QByteArray::fromHex("41420043"), "AB", "ABC"},
        {Bytes::Narrow, true, 5, "  12", "**", "***"},
        {Bytes::Chinese, false, 5, QByteArray::fromHex("41b0a142b0a1"), QByteArray::fromHex("41b0a142b0"),
         QByteArray::fromHex("41b0a142b0a1")},
        {Bytes::Unicode, false, 5, QByteArray::fromHex("4100424e4301"), QByteArray::fromHex("4100424e4300"),
         QByteArray::fromHex("4100424e4301")},
        {Bytes::Unicode, true, 4, QByteArray::fromHex("4100424e"), QByteArray::fromHex("2a002a00"),
         QByteArray::fromHex("2a002a002a00")},
    };
    for (const auto& [kind, password, length, bytes, shown, notShown] : cases) {
        // Each case adds three rows: the display under test, a reference that must match it and
        // one that must not. The references hold at most six bytes, so their length of 24 doesn't
        // cut them. They are plain texts, with the stars written out.
        for (const auto& [count, filled, type] :
             {std::tuple(length, bytes, password), {24, shown, false}, {24, notShown, false}}) {
            CUnitText& text = AddText(count, filled);
            text.specialType = type ? TextSpecialType::Password : TextSpecialType::Normal;
            text.useChinese = kind == Bytes::Chinese;
            text.unicodeFont = kind == Bytes::Unicode;
        }
    }
    Run();
    for (int index = 0; index < std::ssize(cases); ++index) {
        EXPECT_EQ(Row(3 * index), Row(3 * index + 1)) << index;
        EXPECT_NE(Row(3 * index), Row(3 * index + 2)) << index;
    }
}

TEST_F(CompiledTexts, DatesFollowTheirLayout)
{
    // The low byte comes first, so 24 20 is the word 0x2024, whose hex digits read as the year
    // 2024. One word each follows for month, day, hour, minute and second.
    const QByteArray words = QByteArray::fromHex("242005000600070008000900");
    const std::tuple<TextTimeFormat, bool, const char*> cases[] = {
        {TextTimeFormat::HourToSecond, true, "07:08:09"},
        {TextTimeFormat::MonthToMinute, false, "5-6 7:8"},
        {TextTimeFormat::YearToSecond, true, "2024-05-06 07:08:09"},
    };
    for (const auto& [layout, zeros, shown] : cases) {
        CUnitText& date = AddText(24, words);
        date.specialType = TextSpecialType::Time;
        date.timeFormat = layout;
        date.leadingZero.value = zeros;
        AddText(24, shown);
        AddText(24, QByteArray(shown) + "0");
    }
    Run();
    for (int index = 0; index < std::ssize(cases); ++index) {
        EXPECT_EQ(Row(3 * index), Row(3 * index + 1)) << std::get<2>(cases[index]);
        EXPECT_NE(Row(3 * index), Row(3 * index + 2)) << std::get<2>(cases[index]);
    }
}

TEST_F(CompiledTexts, StaticTextsFollowTheLanguage)
{
    // The return type must name the reference; a deduced one would be a plain CUnitText and not
    // the part in the project.
    const auto fixed = [&](int row, const QString& text) -> CUnitText& {
        auto& part = m_project.Add<CUnitText>(m_project.Screen(1), Rect::FromSize({0, row * kRow.height()}, kRow));
        part.text.value = text;
        return part;
    };
    fixed(0, "a").SetLanguageTexts("a", {"a", "", "c"});
    fixed(1, "a");
    fixed(2, "c");
    fixed(3, "");
    Start(m_project.Compile());
    // Pairs a language with the row that row 0 must look like. Language 1 has an empty text and
    // shows nothing instead of falling back to "a"; language 7 is beyond the three texts and shows
    // the last, "c".
    for (const auto& [language, like] : {std::pair{0, 1}, {1, 3}, {7, 2}}) {
        Pfw().SetWord(kestrum::pfw::kLanguage, language);
        Step();
        EXPECT_EQ(Row(0), Row(like)) << language;
    }
    // The matches above would mean little if "a" and "c" looked alike.
    EXPECT_NE(Row(1), Row(2));
}

} // namespace

namespace kestrum {
namespace {

class TextTest : public CRigTest
{
protected:
    /// Runs a display whose source is the bytes at PSW300.
    QByteArray Show(const CRecord& display, const QByteArray& source)
    {
        Start(OneScreen({display}));
        Psw().Write(300, {reinterpret_cast<const uint8_t*>(source.data()), size_t(source.size())});
        Step();
        return Shown();
    }

    // A test can append further fields to the record: with content 1 the date test adds the layout
    // and one more value.
    static CRecord Text(int narrowFont, int wideFont, int content)
    {
        return TextHead(PanelCode::TextString, {}).U8(Block()).Raw(5).Raw(narrowFont, 2).Raw(wideFont, 2).Raw(content);
    }
    static CRecord Block() { return ReadRegister(Area::Psw, DataType::Block, 300, 0, 6); }
};

// The editor writes only the fonts that the project has.
TEST_F(TextTest, ATextInAFontThatTheProjectLacksShowsNothing)
{
    // The same record with font 0 does show its text, so the empty result below comes from the
    // font alone.
    EXPECT_EQ(Show(Text(0, 0xFFFF, 0), "AB"), "AB");
    EXPECT_EQ(Show(Text(9, 0xFFFF, 0), "AB"), "");
}

// The editor writes only the layouts that its sheet offers.
TEST_F(TextTest, ADateOfAnUnknownLayoutShowsNothing)
{
    const QByteArray words = Hex("2420 0500 0600 0700 0800 0900");
    // Layout 5 is the last one known; with 6 the otherwise equal record must show nothing.
    EXPECT_EQ(Show(Text(0, -1, 1).Raw(5).Raw(1), words), "2024-05-06 07:08:09");
    EXPECT_EQ(Show(Text(0, -1, 1).Raw(6).Raw(1), words), "");
}

// The editor writes every picture in the size that it records.
TEST_F(TextTest, AStaticTextNeverReadsBeyondItsBytes)
{
    CRecord text = TextHead(PanelCode::TextImage, {}).Raw(2);
    // The first picture records 1 and 8 and brings one byte. The second records 50 and 800 but
    // brings no bytes, so drawing it by its recorded size would read past the end.
    text.Raw(1, 2).Raw(8, 2).Blob("a").Raw(50, 2).Raw(800, 2).Blob({});
    Start(OneScreen({text}));
    for (const auto& [language, shown] : {std::pair{0, "a"}, {1, ""}}) {
        Pfw().SetWord(101, language);
        Step();
        EXPECT_EQ(Shown(), shown);
    }
}

} // namespace
} // namespace kestrum

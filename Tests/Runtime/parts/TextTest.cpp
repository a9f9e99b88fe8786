#include "RuntimeSupport/RigTest.h"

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
    auto& shown = project.Add<CUnitText>(screen, {0, 20, 200, 40});
    auto block = project.Psw(0);
    block->SetMultiWordObject(kLocalLink);
    block->address.value = 400;
    block->count = 6;
    shown.AttachContained(shown.text.link, std::move(block));
    shown.digits.value = 12;

    kestrum::CRig rig;
    rig.Start(project.Compile());
    rig.Psw().SetDWord(300, bits);
    const QByteArray padded = text + QByteArray(12 - text.size(), '\0');
    rig.Psw().Write(400, {reinterpret_cast<const uint8_t*>(padded.data()), size_t(padded.size())});
    rig.Step();
    const QImage picture = rig.Picture();
    return picture.copy(0, 0, 200, 20) == picture.copy(0, 20, 200, 20);
}

/// Whether it shows as that text, and not as that text with one more digit.
void ExpectShownAs(const std::function<void(CTestProject&, CHstyScreen&)>& add, uint32_t bits, const char* text)
{
    EXPECT_TRUE(ShowsAs(add, bits, text)) << text;
    EXPECT_FALSE(ShowsAs(add, bits, QByteArray(text) + "0")) << text;
}

std::unique_ptr<CUnitActVarRead> SourceWord(CTestProject& project, DataType type)
{
    auto source = project.Psw(300);
    source->dataType = type;
    return source;
}

TEST(CompiledTextTest, NumbersShowInTheirFormat)
{
    using enum OperandFormat;
    const struct
    {
        OperandFormat format;
        int digits, decimals;
        bool zeros = false, masked = false;
        uint32_t bits;
        const char* shown;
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
            [&](CTestProject& project, CHstyScreen& screen) {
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
    const auto scaled = [](bool wide, OperandFormat format, uint32_t high, uint32_t low, uint16_t word,
                           const char* text) {
        ExpectShownAs(
            [&](CTestProject& project, CHstyScreen& screen) {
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
    scaled(false, OperandFormat::Dec, 900, 0, 250, "35");
    scaled(false, OperandFormat::Dec, 900, 0, uint16_t(-5), "10");
    scaled(true, OperandFormat::OldDec, 900, 0, 2000, "100");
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
                formatter->AttachContained(formatter->value.link, SourceWord(project, DataType::DWord));
                auto& shown = project.Add<CUnitText>(screen, {0, 0, 200, 20});
                shown.digits.value = 12;
                shown.AttachContained(shown.text.link, std::move(formatter));
            },
            bits, text);
    };
    printed(OperandFormat::Dec, 8, 2, 12345, "  123.45");
    printed(OperandFormat::Hex, 8, 1, 255, "F");
    printed(OperandFormat::Float, 0, 0, std::bit_cast<uint32_t>(1.5F), "1.500000");
    printed(OperandFormat::Unsigned, 0, 0, uint32_t(-1), "4294967295");
}

} // namespace

namespace kestrum {
namespace {

class TextTest : public CRigTest
{
protected:
    /// Runs a display whose source is the bytes at PSW300.
    QByteArray Show(const CRecord& display, const QByteArray& source, bool hasWordFont = false)
    {
        Start(HandProject{.screens = {{1, {display}}}, .hasWordFont = hasWordFont}.RunData());
        Psw().Write(300, {reinterpret_cast<const uint8_t*>(source.data()), size_t(source.size())});
        Step();
        return Shown();
    }

    static CRecord Text(int narrowFont, int wideFont, int content)
    {
        return TextHead(PanelCode::TextString, {}).U8(Block()).Raw(5).Raw(narrowFont, 2).Raw(wideFont, 2).Raw(content);
    }
    static CRecord Block() { return ReadRegister(Area::Psw, DataType::Block, 300, 0, 6); }
};

TEST_F(TextTest, AlignsInItsBoxAndPaintsPaperOnlyWhenOpaque)
{
    const auto digit = [](int y, int alignment, int transparent) {
        CRecord display = CRecord(PanelCode::TextDigital).Box({-3, y, 18, y + 10}).U8(alignment).U8(alignment);
        return display.Color(kBlack).U8(transparent).Color(kRed).U8(ReadPsw(300)).Raw(0).U8(1).U8(0).U8(0).Raw(0, 4);
    };
    Start(OneScreen({digit(0, 1, 1), digit(10, 2, 0), digit(20, 0, 0)}));
    EXPECT_EQ(Shown(4, 3), "0");
    EXPECT_EQ(Pixel(3, 4), kWhite);
    EXPECT_EQ(Shown(18, 10), "0");
    EXPECT_EQ(Pixel(10, 18), kRed);
    EXPECT_EQ(Pixel(0, 20), kBlack) << "the fourth pixel of a glyph that begins off the LCD";
    EXPECT_EQ(Pixel(1, 20), kRed);
}

TEST_F(TextTest, TextsEndAtTheirLengthOrAZeroAndPasswordsAreMaskedInBothModes)
{
    constexpr int kNone = 0xFFFF;
    EXPECT_EQ(Show(Text(0, kNone, 0), "ABCDEFG"), "ABCDE");
    EXPECT_EQ(Show(Text(0, kNone, 0), Hex("41 42 00 43")), "AB");
    EXPECT_EQ(Show(Text(0, kNone, 2), "  12"), "**");
    EXPECT_EQ(Show(Text(9, kNone, 0), "AB"), "") << "no such font";
    EXPECT_EQ(Show(Text(0, 1, 0), Hex("41 b0 20 42 b0"), true), Hex("41 b0 20 42 b0"));
    EXPECT_EQ(Show(Text(kNone, 1, 0), Hex("41 00 42 4e 43 44"), true), Hex("41 00 42 4e 43"));
    EXPECT_EQ(Show(Text(kNone, 1, 2), Hex("41 00 42 4e"), true), Hex("2a 00 2a"));
}

TEST_F(TextTest, DatesFollowTheirLayout)
{
    const QByteArray words = Hex("2420 0500 0600 0700 0800 0900");
    EXPECT_EQ(Show(Text(0, -1, 1).Raw(0).Raw(1), words), "07:08:09");
    EXPECT_EQ(Show(Text(0, -1, 1).Raw(2).Raw(0), words), "5-6 7:8");
    EXPECT_EQ(Show(Text(0, -1, 1).Raw(5).Raw(1), words), "2024-05-06 07:08:09");
    EXPECT_EQ(Show(Text(0, -1, 1).Raw(6).Raw(1), words), "");
}

TEST_F(TextTest, StaticTextsFollowTheLanguageAndNeverReadBeyondTheirBytes)
{
    CRecord text = TextHead(PanelCode::TextImage, {}).Raw(3);
    text.Raw(1, 2).Raw(8, 2).Blob("a").Raw(50, 2).Raw(800, 2).Blob({}).Raw(1, 2).Raw(8, 2).Blob("c");
    Start(OneScreen({text}));
    for (const auto& [language, shown] : {std::pair{0, "a"}, {1, ""}, {7, "c"}}) {
        Pfw().SetWord(101, language);
        Step();
        EXPECT_EQ(Shown(), shown);
    }
}

} // namespace
} // namespace kestrum

/*
 * Plays numeric, text and edit-box inputs on a simulated panel and checks what they show while
 * open and what they leave in the registers. StartInput compiles a project in which a touch on a
 * field runs the input, and the input's result decides whether its value is written to PSW300.
 * Type then sends codes through PSW310 and a second key, Echo reads the text being typed, and
 * Entered reads PSW300. A test makes its input from m_project before StartInput compiles that
 * project.
 */
#include "RuntimeSupport/RigTest.h"

#include "HmiExecute/core/SystemRegisters.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/UnitActInput.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/input/UnitActInputchar.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "RuntimeSupport/Compiled.h"

namespace {

struct InputLook
{
    OperandFormat format = OperandFormat::Dec;
    int digits = 5;
    int decimals = 0;
};

/// A field that shows the double word PSW300 and starts an input, and one keypad key that sends the code in PSW310.
/// PSB300 leads to screen 2.
class InputTest : public testing::Test, public kestrum::CRig
{
protected:
    static constexpr QPoint kField{5, 105};
    static constexpr QPoint kKeypad{5, 205};

    /// A data input in numeric mode, as its sheet sets it up.
    std::unique_ptr<CUnitActInputdata> NumberInput(const InputLook& look)
    {
        auto input = m_project->Make<CUnitActInputdata>();
        input->mode = InputMode::Numeric;
        input->format = look.format;
        input->total.value = look.digits;
        input->floatLength.value = look.decimals;
        return input;
    }

    /// Runs `input` from the field, with its result as the condition of a branch that writes the input's `property`
    /// into PSW300, as a double word or as a block of `words`, and counts the field's presses in PSW320. A data input
    /// starts from the display's text.
    void StartInput(std::unique_ptr<CUnitAct> input, int property, int words = 0, const InputLook& look = {},
                    int32_t startValue = 0)
    {
        CHstyScreen& screen = m_project->Screen(1);
        m_project->Screen(2);
        // The input follows the display, and links resolve only within one part.
        auto& field = m_project->Add<CUnitGroup>(screen);
        field.AttachContained(field.x.link, m_project->Psw(330));
        auto& display = field.AddChild(m_project->Make<CUnitText>({0, 0, 100, 10}));
        display.displayMode = TextMode::Number;
        display.dataFormat = look.format;
        display.SetDigits(look.digits, look.decimals);
        auto source = m_project->Psw(300);
        source->dataType = DataType::DWord;
        display.AttachContained(display.text.link, std::move(source));
        // The edit box fails this cast and gets no link. Links to the input have to be made while
        // this pointer still owns it, before the move into the branch below.
        if (auto* data = dynamic_cast<CUnitActInputdata*>(input.get()))
            data->SetLink(data->context.link, display, CUnitText::kPropertyDisplayChar);

        auto write = m_project->Psw<CUnitActVarWrite>(300);
        if (words > 0) {
            write->SetMultiWordObject(kLocalLink);
            write->address.value = 300;
            write->count = words;
        } else {
            write->dataType = DataType::DWord;
        }
        write->SetLink(write->data.link, *input, property);
        auto entered = m_project->Make<CUnitAlterIf>();
        // A cancelled or refused input gives a false result, so the write under the branch is left
        // out and PSW300 keeps its value.
        entered->AttachContained(entered->current.link, std::move(input));
        entered->AddChild(std::move(write));
        field.AddChild(GreyKey(*m_project, Rect::FromSize(kField, {9, 9}),
                               Together(*m_project, PartList(std::move(entered), Incrementing(*m_project, 320)))));

        auto key = m_project->Make<CUnitActInput>();
        key->AttachContained(key->operand.link, m_project->Psw(310));
        screen.AddNewUnit(GreyKey(*m_project, Rect::FromSize(kKeypad, {9, 9}), std::move(key)));
        auto& leave = m_project->Add<CUnitAlterIf>(screen);
        leave.AttachContained(leave.current.link, m_project->Psb(300));
        leave.AddChild(m_project->Make<CUnitActJump>()).operand.value = 2;

        Start(m_project->Compile());
        Psw().SetDWord(300, startValue);
        // The step lets the display show the start value before the touch, because a data input
        // takes its first text from there.
        Step();
        Tap(kField);
    }

    void StartNumber(std::unique_ptr<CUnitActInputdata> input, const InputLook& look = {}, int32_t startValue = 0)
    {
        StartInput(std::move(input), CUnitActInputdata::kPropertyInputData, 0, look, startValue);
    }

    void Type(std::u16string_view keys)
    {
        for (const char16_t key : keys) {
            Psw().SetWord(310, key);
            Tap(kKeypad);
        }
    }

    /// The words that the keypad's display shows of the number being typed.
    QByteArray Echo()
    {
        QByteArray echo(kestrum::psw::kInputEchoWords * sizeof(uint16_t), '\0');
        Psw().Read(kestrum::psw::kInputEcho, {reinterpret_cast<uint8_t*>(echo.data()), size_t(echo.size())});
        return echo.left(echo.indexOf('\0'));
    }
    // The cast keeps the bits, so the unsigned 4294967295 comes back as -1 and a float as its bit
    // pattern.
    int32_t Entered() { return static_cast<int32_t>(Psw().GetDWord(300)); }

    /// For the next input; only one project is active at a time.
    void Renew()
    {
        // The old project goes first, since assigning the new one directly would build it while
        // the old one still exists.
        m_project.reset();
        m_project = std::make_unique<CTestProject>();
    }

    std::unique_ptr<CTestProject> m_project = std::make_unique<CTestProject>();
};

TEST_F(InputTest, TypedKeysBecomeTheNumber)
{
    using enum OperandFormat;
    // The start value 1250 appears as 12.50 where there are two decimals. With five digits, two of
    // them decimals, 7891.123 becomes 789.12: the 1 has no room before the point and the 3 none
    // behind it, and 78912 is stored without the point. Two backspaces shorten 12.50 to 12. before
    // the 7 is added, which gives 1270.
    const struct
    {
        InputLook look;
        std::u16string_view keys;
        const char* echo;
        int32_t entered;
    } cases[] = {
        {{Dec, 5, 2}, u"7891.123", "789.12", 78912},
        {{Dec, 5, 2}, u"", "", 1250},
        {{Dec, 5, 2}, u"\b\b7", "12.7", 1270},
        {{Dec, 5, 2}, u"-3--..5", "-3.5", -350},
        {{Dec, 5}, u"12\x7f", "", 0},
        {{Dec, 10}, u"9999999999", "9999999999", INT32_MAX},
        {{Hex, 4}, u"1F", "1F", 31},
        {{Unsigned, 10}, u"4294967295-", "4294967295", -1},
        {{Float, 5, 2}, u"1.5", "1.5", std::bit_cast<int32_t>(1.5F)},
    };
    for (const auto& [look, keys, echo, entered] : cases) {
        Renew();
        StartNumber(NumberInput(look), look, 1250);
        Type(keys);
        // Has to be read before Enter, which closes the input and empties the echo.
        EXPECT_EQ(Echo(), echo);
        Type(u"\r");
        EXPECT_EQ(Entered(), entered) << echo;
        EXPECT_EQ(Echo(), "");
    }
}

TEST_F(InputTest, AnEnteredNumberIsScaledForTheRegister)
{
    auto input = NumberInput({});
    input->SetConversionOn(true);
    CConvert& scale = input->GetConversion();
    // With the lower ends left at their defaults, 100 maps to 4000, so 25 is stored as 25 x 4000 /
    // 100 = 1000.
    scale.sourceUp.value = 100;
    scale.targetUp.value = 4000;
    StartNumber(std::move(input));
    Type(u"25\r");
    EXPECT_EQ(Entered(), 1000);
}

TEST_F(InputTest, ARejectedNumberBeepsAndStaysForCorrection)
{
    auto input = NumberInput({});
    auto atMost100 = m_project->Make<CUnitActRange>();
    atMost100->lowerEnabled = false;
    // The range checks the very input whose result it becomes, so the link is made before the
    // input takes it over.
    atMost100->SetLink(atMost100->operand.link, *input, CUnitActInputdata::kPropertyInputData);
    input->AttachContained(input->result.link, std::move(atMost100));
    StartNumber(std::move(input), {}, 7);
    Type(u"101\r");
    EXPECT_EQ(Entered(), 7);
    EXPECT_EQ(Echo(), "101");
    // The touch of the field and the four typed keys beep once each, and the refusal adds the
    // sixth beep.
    EXPECT_EQ(beeps.size(), 5U + 1);
    Type(u"\b\r");
    EXPECT_EQ(Entered(), 10);
}

TEST_F(InputTest, EscapeAScreenChangeAndTheEndOfTheRunWriteNothing)
{
    StartNumber(NumberInput({}), {}, 7);
    Tap(kField);
    // The literal is split because a hexadecimal escape takes in all hex digits that follow it,
    // and the 2 would become part of the code. After Escape no input is open, so the 2 and Enter
    // change nothing.
    Type(u"1\x1b"
         "2\r");
    EXPECT_EQ(Psw().GetWord(320), 1) << "a second touch of the field starts no second input";

    Tap(kField);
    Type(u"1");
    Psb().SetBit(300, true);
    Advance(kestrum::Milliseconds(40));
    EXPECT_EQ(Psw().GetWord(320), 2);
    EXPECT_EQ(Entered(), 7);

    Renew();
    StartNumber(NumberInput({}), {}, 7);
    EXPECT_TRUE(Runtime().Stop());
    EXPECT_EQ(Entered(), 7);
}

TEST_F(InputTest, ATextIsCutOrPaddedTakesDoubleByteKeysAndKeepsItsStartOnEnter)
{
    // The first character is the low byte of PSW300, so ABCD reads as 0x44434241. The code 0xB0A1
    // is stored with its high byte first and reads as 0xA1B0. Enter alone keeps the start text -1,
    // whereas a typed x replaces it and the backspace then leaves an empty text.
    const std::pair<std::u16string_view, uint32_t> cases[] = {
        {u"ABCDEF\r", 0x44434241}, {u"\xB0A1\r", 0xA1B0}, {u"\r", '-' | '1' << 8}, {u"x\b\r", 0}};
    for (const auto& [keys, bytes] : cases) {
        Renew();
        auto input = m_project->Make<CUnitActInputdata>();
        ASSERT_EQ(input->mode, InputMode::Text);
        input->total.value = 4;
        StartInput(std::move(input), CUnitActInputdata::kPropertyInputData, 4, {}, -1);
        Type(keys);
        EXPECT_EQ(Psw().GetDWord(300), bytes);
        EXPECT_EQ(Psw().GetDWord(302), 0U) << "nothing beyond the length";
    }
}

TEST_F(InputTest, TheEditBoxKeepsItsTextOverACancelAndReleasesItsKey)
{
    constexpr int kTypedText = 5; // Its "Input Context".
    auto input = m_project->Make<CUnitActInputchar>({1, 2, 31, 22});
    input->bufferSize.value = 4;
    StartInput(std::move(input), kTypedText, 4);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->request.box, (Rect{1, 2, 31, 22}));
    EXPECT_EQ(edit->request.maxLength, 4);
    edit->finish("AB");
    Step();
    EXPECT_EQ(Entered(), 0x4241);

    // Cleared so that a write after the cancel would show.
    Psw().SetWord(300, 0);
    Press(kField);
    EXPECT_EQ(edit->request.text, "AB");
    edit->finish({});
    Step();
    EXPECT_EQ(Entered(), 0);
    EXPECT_EQ(Pixel(kField.x(), kField.y()), kReleasedGrey);
}

} // namespace

/*
 * Drives the input parts from property sheet to register. A test fills in a sheet through CUser,
 * RunOnPanel starts the project on the simulated panel, keys are typed, and the registers and the
 * open keypad window are read back. Presets of panel registers come after RunOnPanel, and a
 * changed part is run again before its new behaviour is checked. Other tests skip the panel and
 * look straight into the part tree. The last fixture covers PC projects, where an edit request
 * takes the place of the keypad.
 */
#include "KeypadSupport/Keypad.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/display/shapes/UnitPaint.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/input/UnitActInputchar.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyWindow.h"
#include "PlavEx/project/NewProject.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

namespace {

class InputsTest : public PluginTest
{
protected:
    // Word address where tests find the value of an input whose Address field they left alone.
    static constexpr int kValue = 256;
    // Words where the keypad's limit texts are read. The two lie eight words apart, which is
    // exactly the 16 bytes that TextAt reads.
    static constexpr int kUpperText = 112;
    static constexpr int kLowerText = 120;

    // Control characters act as keys: \r confirms, \x1b gives up without writing, \b takes away
    // the last character and \x7f clears the entry.
    void TypeKeys(const QString& keys) { kestrum::TypeOnKeypad(m_panel, Project(), keys); }

    // The tap has to come first, as it opens the keypad. Nothing is confirmed unless the keys end
    // in \r.
    void Enter(int index, const QString& keys)
    {
        Tap(index);
        TypeKeys(keys);
    }

    /// 0 while none is open.
    int OpenWindow()
    {
        const auto keypad = kestrum::OpenKeypad(m_panel, Project());
        return keypad ? keypad->window->GetNumber() : 0;
    }

    std::string TextAt(int address)
    {
        std::array<uint8_t, 16> bytes{};
        m_panel.Psw().Read(address, bytes);
        // Going through constData() cuts the text at its first zero byte, so whatever follows the
        // terminator is dropped. trimmed() then removes padding spaces.
        return QByteArray(QByteArrayView(bytes).toByteArray().constData()).trimmed().toStdString();
    }

    // Leaves the Inputs tab current, and callers count on that when they go on with the limit
    // fields. Mind the order of the arguments: lower comes before upper.
    static void SetLimits(CUser& user, const QString& lower, const QString& upper)
    {
        user.Tab("Inputs").SetChecked("Up Limit", true).SetChecked("Lower Limit", true);
        user.Type("Up Limit value", upper).Type("Lower Limit value", lower);
    }
};

// One number format with its limits. The limit texts are both typed into the sheet and compared
// with the keypad, so they must be spelled as the keypad shows them, "-0.50" and not "-0.5".
struct FormatCase
{
    const char* format;
    const char* digits;
    const char* decimals;
    const char* lower;
    const char* upper;
    int window;
    /// Keys that give a value below the limits, above them, and inside.
    const char* below;
    const char* above;
    const char* inside;
    // The raw 32 bits in the register, whatever the format: a scaled integer, a plain integer or
    // the bits of a float.
    uint32_t stored;
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName builds the test
// names from it. Each format must therefore be unique and consist of letters, digits or
// underscores.
void PrintTo(const FormatCase& format, std::ostream* out)
{
    *out << format.format;
}

class InputFormatsTest : public InputsTest, public testing::WithParamInterface<FormatCase>
{};

TEST_P(InputFormatsTest, OnlyAValueInsideTheLimitsIsWritten)
{
    const FormatCase& given = GetParam();
    Insert("Digital Input", [&](CUser& user) {
        // A word would be too small: 3000000.01 with two decimals is 300000001.
        user.Choose("Data Type", "DWord");
        user.Tab("Display").Type("Total", given.digits).Type("Digits > Float", given.decimals);
        user.Click(QString("Format > ") + given.format);
        SetLimits(user, given.lower, given.upper);
    });
    RunOnPanel();

    // The loop variable is a QString on purpose. Adding '\r' to a const char* would move the
    // pointer instead of appending the key.
    for (const QString outside : {given.below, given.above}) {
        Enter(0, outside + '\r');
        // A refused value leaves the keypad open with both limits on it, so the window number and
        // texts can be read before Escape closes it.
        EXPECT_EQ(OpenWindow(), given.window);
        EXPECT_EQ(TextAt(kUpperText), given.upper);
        EXPECT_EQ(TextAt(kLowerText), given.lower);
        SaveScreenshot(m_panel.Picture(), QString("input-limits-") + given.format);
        TypeKeys("\x1b");
        EXPECT_EQ(m_panel.Psw().GetDWord(kValue), 0u);
    }
    Enter(0, QString(given.inside) + '\r');
    EXPECT_EQ(m_panel.Psw().GetDWord(kValue), given.stored);
    Enter(0, "\r");
    EXPECT_EQ(m_panel.Psw().GetDWord(kValue), given.stored) << "OK alone keeps the value";
    EXPECT_EQ(OpenWindow(), 0);

    // Walking through all tabs and accepting the sheet must give back an equal part, so no page
    // may round or reformat a value that it only displays.
    const UnitPtr before = Part(0).Clone();
    Edit(0, [](CUser& user) { user.VisitTabs(); });
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, InputFormatsTest,
    testing::Values(
        FormatCase{"Dec", "9", "2", "-1.23", "3000000.01", 60010, "-1.24", "3000000.02", "-1.23", uint32_t(-123)},
        FormatCase{"Hex", "8", "0", "1A", "F0000000", 60028, "19", "F0000001", "C0FFEE", 0xC0FFEE},
        FormatCase{"Float", "6", "2", "-0.50", "12.50", 60010, "-0.51", "12.51", "12.5", 0x41480000},
        FormatCase{"Unsigned", "10", "0", "5", "4000000000", 60010, "4", "4000000001", "4000000000", 4000000000}),
    testing::PrintToStringParamName());

TEST_F(InputsTest, ALimitFollowsItsRegisterUntilItIsSwitchedOff)
{
    Insert("Digital Input", [](CUser& user) {
        // A lower limit of 200 over an upper one of 100 passes here because the upper limit is
        // then switched to a register, whose value the sheet can't know.
        SetLimits(user, "200", "100");
        user.Click("Register").Open("Up Limit register", Register("PSW", 300)).Screenshot("plugin-input-limits");
    });
    RunOnPanel();
    m_panel.Psw().SetWord(300, 250);

    Enter(0, "251\r");
    EXPECT_EQ(TextAt(kUpperText), "250");
    // The refused 251 is still in the entry: backspace makes it 25 and the 0 makes it 250, just at
    // the limit.
    TypeKeys("\b0\r");
    EXPECT_EQ(m_panel.Psw().GetWord(kValue), 250);

    Edit(0, [](CUser& user) {
        EXPECT_EQ(user.Tab("Inputs").Text("Up Limit register"), "PSW300");
        // Clicking the ticked box switches the upper limit off. The lower limit of 200 stays, and
        // 9999 passes.
        user.Click("Up Limit");
    });
    RunOnPanel();
    Enter(0, "9999");
    EXPECT_EQ(TextAt(kUpperText), "");
    TypeKeys("\r");
    EXPECT_EQ(m_panel.Psw().GetWord(kValue), 9999);
}

TEST_F(InputsTest, ALimitWhoseFormatterHasLostItsRegisterStillApplies)
{
    Insert("Digital Input", [](CUser& user) {
        user.Tab("Inputs").Click("Up Limit").Click("Register").Open("Up Limit register", Register("PSW", 300));
    });
    // Takes away the register held at this spot. The sheet must still find PSW300, and accepting
    // it must put a CUnitActVar with that address back one step further down.
    SubPart(Part(0), {2, 1, 3, 1, 1, 1, 1, -1}).contained.clear();

    Edit(0, [](CUser& user) { EXPECT_EQ(user.Tab("Inputs").Text("Up Limit register"), "PSW300"); });

    EXPECT_EQ(SubPart<CUnitActVar>(Part(0), {2, 1, 3, 1, 1, 1, 1, -1, -1}).address.value, 300);
}

TEST_F(InputsTest, TheSheetRefusesLimitsAndDigitsThatContradictEachOther)
{
    // A failed Ok() leaves the sheet open, so one callback can try several bad values. The last
    // line must make the sheet valid again so that the part can be inserted.
    Insert("Digital Input", [this](CUser& user) {
        SetLimits(user, "10", "5");
        EXPECT_FALSE(user.Ok());
        EXPECT_EQ(LastMessage(), "Error! Lower limit should be less than upper limit!");
        // The limits no longer contradict each other, so the next refusal is about the digits:
        // five decimals are too many for the total that the sheet starts with.
        user.Type("Lower Limit value", "5").Tab("Display").Type("Digits > Float", "5");
        EXPECT_FALSE(user.Ok());
        EXPECT_EQ(LastMessage(), "Error! Decimal digits should be less than the total digits!");
        user.Type("Digits > Float", "0");
    });
}

TEST_F(InputsTest, TheKeypadFollowsTheFormatAndALimitKeepsItsNumberAsAFloat)
{
    Insert("Digital Input", [](CUser& user) {
        EXPECT_EQ(user.Tab("Display").Click("Hex").Tab("Inputs").Text("Keyboard"), "KeyBoard_2");
        EXPECT_EQ(user.Tab("Display").Click("Dec").Tab("Inputs").Text("Keyboard"), "KeyBoard_1");
        user.Choose("Keyboard", "KeyBoard_3");
        SetLimits(user, "-5", "80");
    });
    // Only the format changes here. The keyboard picked by hand must survive, and the limits must
    // be converted from integers to floats.
    Edit(0, [](CUser& user) { user.Tab("Display").Click("Format > Float"); });

    EXPECT_EQ(ParameterWord(Part(0), {2, 3, 1}), 60029);
    // The field is an integer that carries float bits: -5 is -1.25 times 2^2, so exponent 129 and
    // the sign bit give 0xC0A00000.
    EXPECT_EQ(SubPart<CUnitActRange>(Part(0), {2, 1, 3, 1, 2, -1, -1}).lowerLimit.value, int32_t(0xC0A00000));
}

TEST_F(InputsTest, ConversionsScaleWhatIsShownAndWhatIsWritten)
{
    Insert("Digital Input", [](CUser& user) {
        user.Tab("Convert").Click("Show Convert > Convert").Type("Show Convert > Source upper", "4000");
        user.Click("Input Convert > Convert").Type("Input Convert > Result upper", "4000");
        SetLimits(user, "0", "100");
    });
    RunOnPanel();

    Enter(0, "25\r");
    // Input conversion multiplies by 40, so 25 is written as 1000. The limits of 0 to 100 apply to
    // the typed number, otherwise 1000 would be refused.
    EXPECT_EQ(m_panel.Psw().GetWord(kValue), 1000);
    // Backspace as the first key edits the shown text, which is 25 again.
    Enter(0, "\b\r");
    // Backspace turns the shown 25 into 2, and 2 times 40 is 80.
    EXPECT_EQ(m_panel.Psw().GetWord(kValue), 80);
}

TEST_F(InputsTest, TheMonitoredRegisterIsShownAndTheOperatedOneWritten)
{
    Insert("Digital Input",
           [](CUser& user) { user.Type("Address", "300").Click("Monitoring object").Type("Address #2", "301"); });
    RunOnPanel();
    m_panel.Psw().SetWord(301, 77);
    m_panel.Step();

    // Confirming without typing writes the shown value, so the 77 read from 301 ends up in 300.
    Enter(0, "\r");

    EXPECT_EQ(m_panel.Psw().GetWord(300), 77);
}

TEST_F(InputsTest, EveryInputObeysItsPasswordAndControlBitsAndGivesNotice)
{
    constexpr int kLevel3 = 62;
    constexpr int kShow = 300;
    constexpr int kLock = 301;
    constexpr int kNotice = 302;
    for (const QString tool : {"Digital Input", "Double-word Input", "Text Input"}) {
        SCOPED_TRACE(tool.toStdString());
        const int index = Insert(tool, [&](CUser& user) {
            user.Tab("Display").Click("Show control").Open("Show control register", Register("PSB", kShow));
            user.Click("Enable control").Open("Enable control register", Register("PSB", kLock));
            const QString notice = tool == "Text Input" ? "Notify" : "Notice";
            if (tool != "Text Input")
                user.Tab("Inputs");
            user.Click("Password").Choose("Level", "Level3");
            user.Click(notice)
                .Open(notice + " register", Register("PSB", kNotice))
                .Screenshot("plugin-options-" + tool);
        });
        RunOnPanel();

        for (const int wrong : {kLevel3, kShow, kLock, 0}) {
            // Level and show bits must be on and the lock bit off. The comparison with wrong flips
            // one of them: for kLock all three are on. 0 matches none, so that last round has
            // every bit right and the keypad opens.
            for (const int bit : {kLevel3, kShow, kLock})
                m_panel.Psb().SetBit(bit, (bit != kLock) != (bit == wrong));
            m_panel.Step();
            Tap(index);
            ASSERT_EQ(OpenWindow() != 0, wrong == 0) << wrong;
        }
        TypeKeys("1\x1b");
        // Cancelling must not give notice. From the second tool on, this needs RunOnPanel to start
        // with the bit cleared, since the round before left it on.
        EXPECT_FALSE(m_panel.Psb().GetBit(kNotice));
        Enter(index, "1\r");
        EXPECT_TRUE(m_panel.Psb().GetBit(kNotice));
    }
}

TEST_F(InputsTest, APasswordIsShownNeitherInItsFieldNorOnTheKeypad)
{
    Insert("Digital Input", [](CUser& user) { user.Tab("Display").Click("Password"); });
    RunOnPanel();

    Enter(0, "1234");
    const QImage first = m_panel.Picture();
    // The literal is split because a hex escape takes in every hex digit that follows, and 8764
    // would become part of it.
    TypeKeys("\x7f"
             "8764");

    // Another four digits must give the same picture, so the keypad reveals how many were typed
    // but not which.
    EXPECT_EQ(m_panel.Picture(), first);
    SaveScreenshot(first, "input-password");
    TypeKeys("\r");
    EXPECT_EQ(m_panel.Psw().GetWord(kValue), 8764);

    for (const char* keys : {"\r", "\b\r"}) {
        Enter(0, keys);
        EXPECT_EQ(OpenWindow(), 0);
        EXPECT_EQ(m_panel.Psw().GetWord(kValue), 8764) << "the asterisks are no value";
    }
    // The first backspace removes the shown asterisks as a whole, so the new entry is 5 alone.
    Enter(0, "\b5\r");
    EXPECT_EQ(m_panel.Psw().GetWord(kValue), 5);
}

TEST_F(InputsTest, ADoubleWordInputTakesHexAndFloat)
{
    Insert("Double-word Input", [](CUser& user) { user.Tab("Display").Click("Hex"); });
    Insert("Double-word Input", [](CUser& user) {
        user.Type("Address", "300").Tab("Display").Click("Format > Float").Type("Digits > Float", "2");
    });
    RunOnPanel();

    Enter(0, "FEDC0123\r");
    Enter(1, "-1.5\r");

    EXPECT_EQ(m_panel.Psw().GetDWord(kValue), 0xFEDC0123);
    // -1.5 has the sign bit, exponent 127 and a mantissa of one half: 0xBFC00000.
    EXPECT_EQ(m_panel.Psw().GetDWord(300), 0xBFC00000);
}

TEST_F(InputsTest, AResizedTextInputTakesAsManyCharactersAsItsRegistersHold)
{
    Insert("Text Input", [](CUser& user) {
        user.Type("Address", "300").Type("Number of registers", "6").Tab("Position").Type("Width", "300");
    });
    RunOnPanel();

    // 140 pixels right of the middle is still inside a field 300 wide, so this tap shows that the
    // touch area grew with the field.
    m_panel.Tap(Middle(0) + QPoint(140, 0));
    TypeKeys("Batch 2024/07\r");

    // Six registers hold twelve characters, so the thirteenth, 7, is lost. TextAt reads eight
    // registers and would show it if it had spilled over.
    EXPECT_EQ(TextAt(300), "Batch 2024/0");
    EXPECT_EQ(OnPanel(0).size(), QSize(300, 40));
    SaveScreenshot(m_panel.Picture(), "input-text");
}

TEST_F(InputsTest, APartOfTheFirstGenerationGetsWritersForItsLimitTexts)
{
    Insert("Digital Input");
    // From here on the new part is rebuilt into the older shape: another kind, an empty unit in
    // place of one child, and one wrapper removed.
    Part(0).SetKind(PartKind::ValueEntryEx);
    SubPart(Part(0), {2, 1}).children.at(1) = std::make_unique<CUnitNop>(Part(0).GetOwner());
    UnitPtr& guarded = SubPart(Part(0), {2, 1, 3}).children.front();
    // The temporary takes the child over before the assignment destroys the wrapper that owned it.
    guarded = UnitPtr(std::move(guarded->children.at(1)));

    Edit(0,
         [](CUser& user) { user.Tab("Input").Click("Min > Check").Type("Min value", "-7").VisitTabs("plugin-first"); });
    RunOnPanel();
    m_panel.Press(Middle(0));
    m_panel.Release();
    TypeKeys("-8\r");

    EXPECT_EQ(OpenWindow(), 60010);
    // No upper limit is set, so the largest signed word is shown.
    EXPECT_EQ(TextAt(kUpperText), "32767");
    EXPECT_EQ(TextAt(kLowerText), "-7");
    // Backspace leaves the minus sign of the refused -8, and the 7 completes -7, which equals the
    // limit.
    TypeKeys("\b7\r");
    EXPECT_EQ(int16_t(m_panel.Psw().GetWord(kValue)), -7);
}

} // namespace

namespace {

/// On a PC, whose operator types with the computer's keyboard.
class StandardKeyboardTest : public InputsTest
{
protected:
    // Runs before the test body, so parts are inserted into the PC project.
    StandardKeyboardTest() { ShowPcProject(); }
};

} // namespace

TEST_F(StandardKeyboardTest, TypesItsTextIntoItsRegistersInItsColoursAndPlace)
{
    Insert("Chinese Input", [](CUser& user) {
        EXPECT_EQ(user.Caption(), "Standard keyboard");
        EXPECT_EQ(user.Tabs(), (QStringList{"Object", "Text align", "Color", "Position"}));
        user.Type("Address", "300").Type("Number of registers", "6");
        user.Tab("Text align").Click("Right").Click("Bottom").Screenshot("plugin-standard-keyboard");
        PickColor(user, "Text color", kRed);
        PickColor(user, "Frame Color", kBlue);
    });
    EXPECT_EQ(SubPart<CUnitText>(Part(0), {1, 2}).digits.value, 12) << "six words hold twelve characters";
    EXPECT_EQ(SubPart<CUnitActInputchar>(Part(0), {4, -1}).bufferSize.value, 12);
    EXPECT_EQ(SubPart<CUnitPaint>(Part(0), {2}).frameColor.value, kBlue) << "both frames take the frame colour";
    RunOnPanel();
    // The registers are still empty, so no text can show its colour yet.
    EXPECT_EQ(CountPixels(OnPanel(0), kRed), 0);
    EXPECT_GT(CountPixels(OnPanel(0), kBlue), 0);

    Tap(0);
    // An assertion that stops the test, because the request is dereferenced next.
    ASSERT_TRUE(m_panel.edit);
    EXPECT_EQ(m_panel.edit->request.maxLength, 12);
    // Hands back thirteen characters in spite of maxLength, so the writing side has to cut the
    // text to twelve.
    m_panel.edit->finish("Batch 2024/07");
    m_panel.Step();

    EXPECT_EQ(TextAt(300), "Batch 2024/0");
    const QImage field = OnPanel(0);
    SaveScreenshot(m_panel.Picture(), "input-standard-keyboard");
    EXPECT_GT(CountPixels(field.copy(field.width() / 2, 0, field.width() / 2, field.height()), kRed), 0);
    EXPECT_EQ(CountPixels(field.copy(0, 0, field.width() / 4, field.height()), kRed), 0) << "the text stands right";
}

TEST_F(StandardKeyboardTest, RefusesMoreCharactersThanTheFieldCanCount)
{
    Insert("Chinese Input", [](CUser& user) { user.Type("Address", "300").Type("Number of registers", "4"); });
    Inspect(0, [](CUser& user) {
        // 400 characters would reach the panel as 144.
        EXPECT_FALSE(user.Type("Number of registers", "200").Ok());
        // 127 registers make 254 characters, which still fits in a byte. One more register would
        // make 256.
        EXPECT_TRUE(user.Type("Number of registers", "127").Ok());
    });
    // One message for the refused 200 and none for 127.
    EXPECT_EQ(m_messages.Take().size(), 1);
    EXPECT_EQ(SubPart<CUnitActInputchar>(Part(0), {4, -1}).bufferSize.value, 254);
    EXPECT_EQ(SubPart<CUnitActVar>(Part(0), {4, 1}).count, 127);
}

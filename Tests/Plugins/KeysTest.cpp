/*
 * Tests the parts that a user presses: buttons, lamp buttons, data setters, screen jumps, window
 * buttons, event buttons and character keys. A sheet sets the part up, RunOnPanel starts it, and
 * taps are judged by the bits, words, screen number or pixels that they change. Conditions such as
 * password levels, lock bits and limit registers are set on the panel after it has started. Packed
 * parameters and compile notices are checked without a tap. Many tests reopen the sheet to see
 * that it finds its own settings again.
 */
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/HstyWindow.h"
#include "PlavEx/project/RunData.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

namespace {

class KeysTest : public PluginTest
{
protected:
    // Level n is open while bit 60 + n - 1 is on, so Level3 depends on bit 62.
    static constexpr int kFirstLevelBit = 60;

    // The reference stays usable after the local pointer is gone because the list holds the page
    // from AddChild on. The number is set first, so the page joins the list under its final
    // number.
    static CHstyPic& AddPage(CPicList& list, int number)
    {
        const CHstyPtr<CHstyPic> page = list.CreatePage();
        page->SetNumber(number);
        list.AddChild(page);
        return *page;
    }
};

TEST_F(KeysTest, AButtonDoesEachOfItsFourThingsToItsBit)
{
    struct Case
    {
        const char* operation;
        /// The bit while pressed and after the release, from 0 and then from 1.
        const char* bits;
    };
    // Reverse is "1100": from 0 the press gives 1 and the release leaves it, from 1 the press
    // gives 0 and it stays 0. On Instant follows the finger, so it reads "10" from either start.
    const std::array cases{Case{"Set ON", "1111"}, Case{"Set OFF", "0000"}, Case{"Reverse", "1100"},
                           Case{"On Instant", "1010"}};
    for (const Case& each : cases) {
        // The address is computed when the lambda is created, before the part exists. The buttons
        // therefore get 300, 301 and so on, the same numbers that the loop below uses.
        Insert("Button", [&, address = 300 + PartCount()](CUser& user) {
            user.Type("Address", QString::number(address)).Tab("Operate").Click(each.operation);
        });
    }
    RunOnPanel();

    for (int index = 0; index < int(cases.size()); ++index) {
        std::string bits;
        // Both starting values are needed: from 0 alone, Set ON and Reverse would look the same.
        for (const bool start : {false, true}) {
            m_panel.Psb().SetBit(300 + index, start);
            m_panel.Press(Middle(index));
            bits += m_panel.Psb().GetBit(300 + index) ? '1' : '0';
            m_panel.Release();
            bits += m_panel.Psb().GetBit(300 + index) ? '1' : '0';
        }
        EXPECT_EQ(bits, cases[index].bits) << cases[index].operation;
        Inspect(index, [&](CUser& user) { EXPECT_TRUE(user.Tab("Operate").IsChecked(cases[index].operation)); });
    }
}

TEST_F(KeysTest, AKeyColourReachesThePanelWithoutAVisitToTheKeyPage)
{
    // The sheet is accepted from its first page, so the colour must reach the part even though the
    // page for the key was never opened.
    Insert("Button", [](CUser& user) { PickColor(user, "Key Color", kRed); });
    RunOnPanel();
    EXPECT_TRUE(IsFilledWith(OnPanel(0), kRed));
    EXPECT_EQ(CountPixels(OnPanel(0), kRed), CountPixels(InEditor(0), kRed));
}

TEST_F(KeysTest, APasswordLevelKeepsAKeyFromActingUntilItIsOpen)
{
    const auto guard = [](const QString& tab, int address) {
        // The returned callback runs after guard has returned, so tab and address are captured by
        // copy. Capturing them by reference would leave them dangling.
        return [=](CUser& user) {
            user.Type("Address", QString::number(address)).Tab(tab).Click("Password").Choose("Level", "Level3");
        };
    };
    const int button = Insert("Button", guard("Button", 300));
    const int lampButton = Insert("Lamp Button", guard("General", 301));
    const int setData = Insert("Set Data", [&](CUser& user) {
        // Reuses the common part of the setup by calling the returned callback on the same sheet,
        // then goes on to the operand.
        guard("Button", 302)(user);
        user.Tab("Operate").Type("Operand", "7");
    });
    RunOnPanel();

    // Round 0 opens nothing, round 2 turns on bit 61 and round 3 adds bit 62. The keys must stay
    // dead in the first two rounds, so an open lower level is not enough.
    for (const int level : {0, 2, 3}) {
        if (level != 0)
            m_panel.Psb().SetBit(kFirstLevelBit + level - 1, true);
        for (const int key : {button, lampButton, setData})
            Tap(key);
        EXPECT_EQ(m_panel.Psb().GetBit(300), level == 3) << level;
        EXPECT_EQ(m_panel.Psb().GetBit(301), level == 3) << level;
        EXPECT_EQ(m_panel.Psw().GetWord(302), level == 3 ? 7 : 0) << level;
    }
}

TEST_F(KeysTest, AKeyIsLockedWhileItsEnableBitIsOn)
{
    Insert("Button", [](CUser& user) {
        user.Type("Address", "300").Tab("Operate").Click("Set ON").Tab("Button").Click("Enable Control");
        user.Open("Enable Control register", Register("PSB", 310)).Screenshot("plugin-Button-locked");
    });
    RunOnPanel();

    for (const bool locked : {true, false}) {
        // The enable bit works in reverse: on means locked. The locked round must come first,
        // because Set ON would leave bit 300 on for it.
        m_panel.Psb().SetBit(310, locked);
        m_panel.Step();
        Tap(0);
        EXPECT_EQ(m_panel.Psb().GetBit(300), !locked);
    }
}

TEST_F(KeysTest, SetDataWritesItsConstantInEachFormat)
{
    struct Case
    {
        const char* format;
        const char* typed;
        const char* reopened;
        uint32_t written;
    };
    // The operand is stored as 32 bits in its format: -2 gives 0xFFFFFFFE, and 5 as a float gives
    // 0x40A00000. The reopened text is normalised: FF comes back as ff, 5 as 5.0 in Float, and 5.0
    // as 5 in Dec.
    const std::array cases{Case{"Dec", "-2", "-2", 0xFFFFFFFE}, Case{"Hex", "FF", "ff", 255},
                           Case{"Float", "5", "5.0", 0x40A00000}, Case{"Dec", "5.0", "5", 5},
                           Case{"Unsigned", "4000000000", "4000000000", 4000000000}};
    for (const Case& each : cases) {
        Insert("Set Data", [&](CUser& user) {
            // All keys write to the same double word. Each expected value differs from the one
            // before, so a key that does nothing is noticed.
            user.Type("Address", "300").Choose("Data Type", "DWord");
            user.Tab("Operate").Click(each.format).Type("Operand", each.typed);
        });
    }
    RunOnPanel();

    for (int index = 0; index < int(cases.size()); ++index) {
        Tap(index);
        EXPECT_EQ(m_panel.Psw().GetDWord(300), cases[index].written) << cases[index].format;
        Inspect(index, [&](CUser& user) { EXPECT_EQ(user.Tab("Operate").Text("Operand"), cases[index].reopened); });
    }
}

TEST_F(KeysTest, SetDataCountsWithinItsLimits)
{
    const int up = Insert("Set Data", [this](CUser& user) {
        user.Type("Address", "300").Tab("Operate").Click("+").Type("Operand", "40");
        // Equal limits are refused too: 100 is not less than 100. The sheet stays open after the
        // failed Ok(), and a minimum of 0 then makes it valid.
        user.Click("Up Limit").Type("Max", "100").Click("Lower Limit").Type("Min", "100");
        EXPECT_FALSE(user.Ok());
        EXPECT_EQ(LastMessage(), "Error! Lower limit should be less than upper limit!");
        user.Type("Min", "0");
    });
    const int down = Insert("Set Data", [](CUser& user) {
        user.Type("Address", "300").Tab("Operate").Click("-").Type("Operand", "60");
        // This minimum comes from PSW301, so it is set only once the panel runs.
        user.Click("Lower Limit").Click("Min > Register").Open("Min register", Register("PSW", 301));
    });
    RunOnPanel();
    m_panel.Psw().SetWord(301, 15);

    std::vector<int> values;
    for (const int key : {up, up, up, down, down}) {
        Tap(key);
        values.push_back(m_panel.Psw().GetWord(300));
    }
    // Counting up from 0 gives 40 and 80, and 120 is held at 100. Counting down gives 40, and -20
    // is held at the 15 in PSW301.
    EXPECT_THAT(values, testing::ElementsAre(40, 80, 100, 40, 15));
}

TEST_F(KeysTest, AScreenJumpNeedsItsLevelToBeOpen)
{
    AddPage(Project().GetUserScreens(), 7);
    Insert("Screen Jump", [](CUser& user) {
        // Screen number 0 is refused, so the sheet stays open for the real one.
        user.Type("Screen ID", "0");
        EXPECT_FALSE(user.Ok());
        user.Type("Screen ID", "7").Click("Log On");
        EXPECT_FALSE(user.IsEnabled("KeyBoard"));
        // The level is left as the sheet offers it, and the tap works once the first level bit is
        // on.
        user.Tab("Button").Click("Password");
    });
    RunOnPanel();

    Tap(0);
    // The panel starts on screen 1, and with the level closed the tap must leave it there.
    EXPECT_EQ(m_panel.CurrentScreen(), 1);
    m_panel.Psb().SetBit(kFirstLevelBit, true);
    Tap(0);
    EXPECT_EQ(m_panel.CurrentScreen(), 7);
}

// Such a key does nothing on the panel; the compile says so, and goes on.
TEST_F(KeysTest, AJumpOfAKeyOrAFunctionFieldToAScreenThatTheProjectLacksIsNamedAtTheCompile)
{
    AddPage(Project().GetUserScreens(), 7);
    Insert("Screen Jump", [](CUser& user) { user.Type("Screen ID", "99").Tab("Button").Click("Password"); });
    // The jump to screen 7, which exists, is the control: it must not add a notice.
    Insert("Screen Jump", [](CUser& user) { user.Type("Screen ID", "7").Tab("Button").Click("Password"); });
    Insert("Function Field", [](CUser& user) {
        user.Tab("Function");
        AddFunction(user, "Screen jump", [](CUser& sheet) { sheet.Type("Screen number", "98"); });
    });
    const CompiledProject compiled = CompileForRuntime(Project(), RunMode::Offline);
    // Missing targets don't stop the compile, so there is run data as well as notices.
    EXPECT_FALSE(compiled.runData.isEmpty());
    // Stops the test on another count, since both entries are read by index below.
    ASSERT_EQ(compiled.notices.size(), 2) << qPrintable(compiled.notices.join('\n'));
    EXPECT_TRUE(compiled.notices[0].contains("screen 99")) << qPrintable(compiled.notices[0]);
    EXPECT_TRUE(compiled.notices[1].contains("screen 98")) << qPrintable(compiled.notices[1]);
}

TEST_F(KeysTest, AUserInputKeyTypesItsCharacterIntoAnInput)
{
    const int input = Insert("Digital Input", [](CUser& user) {
        // Without the pop-up keyboard the characters come from the User Input keys alone.
        user.Type("Address", "300").Tab("Inputs").SetChecked("Pop-up keyboard", false);
    });
    // The codes are hexadecimal: 37 is the character 7 and D is the carriage return that confirms.
    const int seven = Insert("User Input", [](CUser& user) { user.Type("ASCII Code 0x", "37"); });
    const int enter = Insert("User Input", [](CUser& user) { user.Type("ASCII Code 0x", "D"); });
    RunOnPanel();

    // The input is tapped first so that it receives the keys. Two sevens and the return write 77.
    for (const int key : {input, seven, seven, enter})
        Tap(key);
    EXPECT_EQ(m_panel.Psw().GetWord(300), 77);
    Inspect(enter, [](CUser& user) { EXPECT_EQ(user.Text("ASCII Code 0x"), "d"); });
}

TEST_F(KeysTest, AValidatingScreenJumpAsksForThePasswordOnItsKeyboard)
{
    // Address in PFW of the double word that the typed password is compared with.
    constexpr int kFirstPassword = 60;
    AddPage(Project().GetUserScreens(), 7);
    const int jump = Insert("Screen Jump", [](CUser& user) {
        user.Type("Screen ID", "7").Click("Validate").Choose("KeyBoard > KeyBoard", "KeyBoard_60006");
        user.Screenshot("plugin-Screen Jump-Validate").Tab("Button").Click("Password");
    });
    // These stand where the keyboard doesn't cover them.
    const int seven = Insert("User Input", [](CUser& user) { user.Type("ASCII Code 0x", "37"); });
    const int enter = Insert("User Input", [](CUser& user) { user.Type("ASCII Code 0x", "D"); });
    Part(seven).MoveTo({720, 20});
    Part(enter).MoveTo({720, 100});
    RunOnPanel();
    // Set after the start, on the running panel.
    m_panel.Pfw().SetDWord(kFirstPassword, 77);
    const QImage closed = m_panel.Picture();

    Tap(jump);
    EXPECT_NE(m_panel.Picture(), closed);
    // A single 7 is not the password 77, so the screen must not change.
    for (const int key : {seven, enter})
        Tap(key);
    EXPECT_EQ(m_panel.CurrentScreen(), 1);

    // The jump key is tapped again to start a new attempt, this time with both sevens.
    for (const int key : {jump, seven, seven, enter})
        Tap(key);
    EXPECT_EQ(m_panel.CurrentScreen(), 7);
}

TEST_F(KeysTest, WindowButtonsOpenAndCloseAWindow)
{
    // The cast relies on the window list creating CHstyWindow pages.
    auto& window = static_cast<CHstyWindow&>(AddPage(Project().GetUserWindows(), 5));
    window.SetSize({100, 80});
    window.SetExactBackColor(kRed);
    const int open = Insert("Window Button", [](CUser& user) {
        // At 400, 300 the 100 by 80 window covers the pixel 450, 340, which is its middle. The
        // colour there tells whether it is open.
        user.SetChecked("Current Window", false).Type("Window ID", "5").Type("X", "400").Type("Y", "300");
    });
    const int close = Insert("Window Button", [](CUser& user) {
        user.SetChecked("Current Window", false).Type("Window ID", "5").Choose("Type", "Close Window");
    });
    RunOnPanel();

    EXPECT_NE(m_panel.Pixel(450, 340), kRed);
    Tap(open);
    EXPECT_EQ(m_panel.Pixel(450, 340), kRed);
    Tap(close);
    EXPECT_NE(m_panel.Pixel(450, 340), kRed);

    Edit(close, [](CUser& user) { user.Click("Current Window"); });
    // With Current Window ticked, the stored number is 1 instead of the typed window ID 5.
    EXPECT_EQ(ParameterWord(Part(close), {4, 1}), 1);
}

TEST_F(KeysTest, AnEventButtonPacksItsCommandAndFindsItAgain)
{
    Insert("Event Button", [this](CUser& user) {
        user.Click("Trend Type > Time Trend").Click("Y Axis").Choose("Y function", "Zoom In(Rate)");
        user.Choose("ID", "Trend Group 2").Type("Rate", "5");
        // A rate of 5 lies below the allowed 10 to 100, so the sheet stays open until 50 is typed.
        EXPECT_FALSE(user.Ok());
        EXPECT_EQ(LastMessage(), "Rate should be in the range of 10~100!");
        user.Type("Rate", "50");
    });
    RunOnPanel();
    // The whole command is packed into one word. The rate of 50 is 0x32 and sits in the top byte.
    EXPECT_EQ(ParameterWord(Part(0), {4, 1}), 0x3201028D);

    Edit(0, [](CUser& user) {
        EXPECT_EQ(user.Text("Y function"), "Zoom In(Rate)");
        EXPECT_EQ(user.Text("ID"), "Trend Group 2");
        EXPECT_EQ(user.Text("Rate"), "50");
        user.Click("Trend Type > XY Poly Trend").Choose("XY Poly Trend > Function", 2);
    });
    // Choosing another trend type packs the word afresh, so nothing of the old rate remains in the
    // top byte.
    EXPECT_EQ(ParameterWord(Part(0), {4, 1}), 0x20003);
}

} // namespace

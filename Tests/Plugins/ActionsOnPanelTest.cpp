// Actions made in their sheets, linked in the Advance dialog, compiled and run on the panel.

#include "EditorSupport/InUserMode.h"
#include "PlavEx/editing/commands/Command.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/HstyWindow.h"
#include "Plugins/PluginTest.h"

#include <QMenu>
#include <QTreeWidget>

namespace {

// The tests build a chain of parts with Put and Register, link them with Contain from the
// innermost signal outwards, and start the panel once the page is complete. They then set the
// registers at the start of the chain, let the panel take a step and read the register at its end,
// often beside a second part that shows the expected value directly.
class ActionsOnPanel : public InUserMode<1>, public PluginTest
{
protected:
    /// Places an action or a register with its tool, in a column of their own, and works its sheet.
    CUnit& Put(const QString& tool, const CUser::Script& sheet)
    {
        // Ten parts to a column, 40 pixels apart, then the next column 120 pixels to the right:
        // the first stands at (560, 20), the eleventh at (680, 20).
        const QPoint at(560 + 120 * (m_put / 10), 20 + 40 * (m_put % 10));
        ++m_put;
        // The count before the click is the index that the new part gets, provided that the click
        // adds exactly one, which is checked below.
        const int index = PartCount();
        AdvancedTool(tool).trigger();
        Hover(at);
        Click(at);
        EXPECT_EQ(PartCount(), index + 1);
        Inspect(index, sheet);
        return Part(index);
    }

    /// Tools of other sets may have the same name.
    QAction& AdvancedTool(const QString& name)
    {
        m_frame.GetCommands().Update();
        for (const QMenu* menu : m_frame.findChildren<QMenu*>()) {
            if (menu->title() != "Advance Draw" && menu->title() != "Advance Draw2")
                continue;
            for (QAction* action : menu->actions()) {
                if (action->text() == name)
                    return *action;
            }
        }
        throw std::invalid_argument("There is no advanced tool " + name.toStdString());
    }

    /// A bit of the panel, or one of its words.
    CUnit& Register(const QString& tool, const QString& object, int address)
    {
        return Put(tool, Accept([=](CUser& user) {
                       user.Choose("Unit Type", object == "PSB" ? "Bit" : "Register").Choose("ObjType", object);
                       user.Type("Address", QString::number(address));
                   }));
    }

    // Ends a sheet's script with an OK that must succeed. The script keeps its own copy of the
    // settings, as it outlives this call.
    static CUser::Script Accept(const CUser::Script& settings)
    {
        return [settings](CUser& user) {
            settings(user);
            EXPECT_TRUE(user.Ok());
        };
    }

    // Without an OK of its own, for parts made with Insert rather than Put.
    static CUser::Script At(int address)
    {
        return [address](CUser& user) { user.Type("Address", QString::number(address)); };
    }

    // The number is what the sheets of the window and jump actions refer to, so it is set before
    // the page joins its list.
    static CHstyPic& AddPage(CPicList& list, int number)
    {
        const CHstyPtr<CHstyPic> page = list.CreatePage();
        page->SetNumber(number);
        list.AddChild(page);
        return *page;
    }

    // Counts the parts made with Put, not those made with Insert, which therefore leave no gaps in
    // the columns.
    int m_put = 0;
};

} // namespace

TEST_F(ActionsOnPanel, AnArithmeticActionWritesTheSumThatANumberShows)
{
    const int shown = Insert("Digital Display", At(300));
    // Its register gets the expected sum from the test itself, so equal pictures prove that the
    // first display shows the action's result as it would show any such value.
    const int reference = Insert("Digital Display", At(302));
    CUnit& result = Register("Write", "PSW", 300);
    CUnit& sum = Put("+,-,*,/", Accept([](CUser& user) { user.Type("Right Operand > Value", "5"); }));
    CUnit& operand = Register("Read", "PSW", 301);
    Contain(result, "Input data", Contain(sum, "Left operand", operand));
    RunOnPanel();

    for (const int value : {42, -7}) {
        m_panel.Psw().SetWord(301, value);
        m_panel.Psw().SetWord(302, value + 5);
        m_panel.Step();
        // The cast reads the word as signed: for -7 the sum is -2, stored as 0xFFFE.
        EXPECT_EQ(int16_t(m_panel.Psw().GetWord(300)), value + 5);
        EXPECT_EQ(OnPanel(shown), OnPanel(reference)) << value;
    }
    SaveScreenshot(m_panel.Picture(), "actions/arithmetic-on-panel");
}

TEST_F(ActionsOnPanel, ACompareAndALogicActionLightALamp)
{
    const int lamp = Insert("Lamp", At(320));
    const int reference = Insert("Lamp", At(321));
    CUnit& light = Register("Write", "PSB", 320);
    CUnit& both = Put("And,Or,Not", Accept([](CUser& user) { user.Choose("Kind", "And"); }));
    // The kind of comparison stays as the sheet offers it. The cases below pin it down as strictly
    // greater: 11 passes, 10 doesn't.
    CUnit& high = Put("Compare(>,<,=...)", Accept([](CUser& user) { user.Type("Right Operand", "10"); }));
    CUnit& level = Register("Read", "PSW", 310);
    CUnit& enabled = Register("Read", "PSB", 311);
    CUnit& compared = Contain(high, "Left operand", level);
    CUnit& joined = Contain(Contain(both, "Left operand", compared), "Right operand", enabled);
    Contain(light, "Input data", joined);
    RunOnPanel();

    // Taken before any signal is set. Comparing with it shows that the lamp's picture really
    // changes; two lamps that both stayed dark would still match each other.
    const QImage off = OnPanel(lamp);
    for (const auto& [value, enable, lit] : {std::tuple(11, true, true), {10, true, false}, {11, false, false}}) {
        m_panel.Psw().SetWord(310, value);
        m_panel.Psb().SetBit(311, enable);
        m_panel.Psb().SetBit(321, lit);
        m_panel.Step();
        EXPECT_EQ(m_panel.Psb().GetBit(320), lit) << value << enable;
        EXPECT_EQ(OnPanel(lamp), OnPanel(reference)) << value << enable;
        EXPECT_EQ(OnPanel(lamp) == off, !lit);
        if (lit)
            SaveScreenshot(m_panel.Picture(), "actions/lamp-on-panel");
    }
}

TEST_F(ActionsOnPanel, ACounterAPulseAndAnEdgeFollowTheirSignals)
{
    CUnit& counted = Register("Write", "PSB", 332);
    // The output comes on at the second rise of the signal and stays on until the reset. The rises
    // fall in passes 2, 4, 6 and 9, so it is on from pass 4 to 7; the reset in pass 8 clears it,
    // and the rise in pass 9 counts as the first again.
    CUnit& counter =
        Put("Count",
            Accept([](CUser& user) { user.Click("Count Sign > Open").Click("Reset Sign > Open").Type("Value", "2"); }));
    CUnit& countSignal = Register("Read", "PSB", 330);
    CUnit& resetSignal = Register("Read", "PSB", 331);
    CUnit& counting = Contain(counter, "Count signal", countSignal);
    Contain(counted, "Input data", Contain(counting, "Reset signal", resetSignal));

    CUnit& pulsed = Register("Write", "PSB", 352);
    // Answers every second rise, for one pass. Without an immediate run the first rise gives
    // nothing, so the pulses come in passes 4 and 9; the counter's reset doesn't touch this count.
    CUnit& pulse = Put("Pulse", Accept([](CUser& user) {
                           user.Click("Permit").Type("Periodicity", "2").SetChecked("Run Immediately", false);
                       }));
    CUnit& pulseSource = Register("Read", "PSB", 350);
    Contain(pulsed, "Input data", Contain(pulse, "Source signal", pulseSource));

    CUnit& risen = Register("Write", "PSB", 342);
    CUnit& edge = Put("Edge", Accept([](CUser& user) { user.Choose("Type", "Ascend"); }));
    CUnit& edgeSource = Register("Read", "PSB", 340);
    Contain(risen, "Input data", Contain(edge, "Operand", edgeSource));
    RunOnPanel();

    // One signal drives all three: 1 and 0 are its levels in successive passes, R resets the counter.
    std::string counts, pulses, rises;
    // A pass with R also has the signal at 0, so the 1 after it is a new rise for all three
    // actions.
    for (const char level : std::string_view("0101010R1")) {
        for (const int bit : {330, 340, 350})
            m_panel.Psb().SetBit(bit, level == '1');
        m_panel.Psb().SetBit(331, level == 'R');
        m_panel.Step();
        counts += m_panel.Psb().GetBit(332) ? '1' : '0';
        pulses += m_panel.Psb().GetBit(352) ? '1' : '0';
        rises += m_panel.Psb().GetBit(342) ? '1' : '0';
    }
    EXPECT_EQ(counts, "000111100");
    EXPECT_EQ(pulses, "000100001");
    EXPECT_EQ(rises, "010101001");
}

TEST_F(ActionsOnPanel, APasswordActionGrantsItsLevelAndThoseAboveIt)
{
    // Level 1 has bit 60, level 2 bit 61 and so on up to bit 68 for level 9. The tested levels set
    // no bit, then 61, 62 and 64, and the action set to level 3 answers the last two.
    constexpr int kFirstLevelBit = 60;
    CUnit& granted = Register("Write", "PSB", 360);
    CUnit& password = Put("Password", Accept([](CUser& user) { user.Click("Password").Choose("Level", "Level3"); }));
    Contain(granted, "Input data", password);
    RunOnPanel();

    std::string answers;
    for (const int level : {0, 2, 3, 5}) {
        // All nine bits are written for each level, which clears the bit of the level tested
        // before.
        for (int bit = kFirstLevelBit; bit < kFirstLevelBit + 9; ++bit)
            m_panel.Psb().SetBit(bit, level != 0 && bit == kFirstLevelBit + level - 1);
        m_panel.Step();
        answers += m_panel.Psb().GetBit(360) ? '1' : '0';
    }
    EXPECT_EQ(answers, "0011");
}

TEST_F(ActionsOnPanel, WindowActionsOpenTheirWindowsShownOrHiddenWhereTheyStand)
{
    std::vector<std::pair<QPoint, bool>> places;
    for (const auto& [number, mode] : {std::pair(5, "Show"), {6, "Hide"}}) {
        // The cast is unchecked and relies on this list making its pages as windows.
        auto& window = static_cast<CHstyWindow&>(AddPage(Project().GetUserWindows(), number));
        // Smaller than the step between two actions, so that the first doesn't cover the place of the second.
        window.SetSize({30, 30});
        window.SetExactBackColor(kRed);
        Put("windows", Accept([number = number, mode = mode](CUser& user) {
                user.Type("Window ID", QString::number(number)).Choose("Act", "Open").Click(mode);
            }));
        // The point is the middle of a 30 by 30 window opened at the action's top left corner. The
        // mode is compared as a string_view, because two plain character pointers would compare by
        // address.
        places.emplace_back(Part(PartCount() - 1).GetRect().TopLeft() + QPoint(15, 15),
                            mode == std::string_view("Show"));
    }
    RunOnPanel();
    m_panel.Step();
    for (const auto& [place, shown] : places)
        EXPECT_EQ(m_panel.Pixel(place.x(), place.y()) == kRed, shown) << place.y();
    SaveScreenshot(m_panel.Picture(), "actions/window-on-panel");
}

TEST_F(ActionsOnPanel, AScreenJumpGoesToTheScreenThatItsSheetNames)
{
    AddPage(Project().GetUserScreens(), 7);
    // Nothing is linked to this action: it stands alone on the page and jumps in the panel's first
    // step.
    Put("Screen Jump", Accept([](CUser& user) { user.Type("Screen Jump ID", "7"); }));
    RunOnPanel();
    m_panel.Step();
    EXPECT_EQ(m_panel.CurrentScreen(), 7);
}

TEST_F(ActionsOnPanel, UserInputActionsTypeTheirCharactersIntoTheOpenInput)
{
    const int input = Insert("Digital Input", [](CUser& user) {
        user.Type("Address", "300").Tab("Inputs").SetChecked("Pop-up keyboard", false);
    });
    // Hexadecimal 37 is the character 7, and D in the next action is the carriage return that
    // enters it. Both act in each of the two steps: in the first no input is open and the word
    // stays 0, and after the tap they type into the input, which writes 7.
    Put("User Input", Accept([](CUser& user) { user.Type("Input ASCII(16 Hex)", "37"); }));
    Put("User Input", Accept([](CUser& user) { user.Type("Input ASCII(16 Hex)", "D"); }));
    RunOnPanel();
    m_panel.Step();
    EXPECT_EQ(m_panel.Psw().GetWord(300), 0) << "no input was open";

    Tap(input);
    m_panel.Step();
    EXPECT_EQ(m_panel.Psw().GetWord(300), 7);
}

/*
 * Builds keys, fields and single sub-functions through their property sheets, then checks the
 * stored parts, the lines that describe them and what the running panel does with them. Most tests
 * insert a part, start the panel, write PSB bits and PSW words, tap or step, and read the memory
 * or the current screen back. FunctionKeysTest carries the helpers that the fixtures for fields
 * and for sub-functions build on. The parameterised tests at the end open sub-function templates
 * directly, with no key and no running panel.
 */
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/macros/MacroFunc.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/PropertySheets.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/HstyWindow.h"
#include "PlavEx/shell/Simulator.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubFunction.h"

#include <QTest>

namespace {

// The PSB bit of the first password level. The levels after it take the next bits, so Level3 waits
// for 60 + 2 = 62.
constexpr int kFirstLevelBit = 60;

class FunctionKeysTest : public PluginTest
{
protected:
    // The returned reference relies on the list keeping the page once the local pointer is gone.
    CHstyPic& AddScreen(int number)
    {
        CPicList& list = Project().GetUserScreens();
        const CHstyPtr<CHstyPic> page = list.CreatePage();
        page->SetNumber(number);
        list.AddChild(page);
        return *page;
    }

    /// The descriptions of the lines of the trigger that the page shows.
    static QStringList Lines(CUser& user) { return user.Entries("Functions"); }
};

TEST_F(FunctionKeysTest, AKeyRunsItsSubFunctionsInOrderUnderItsPasswordLevel)
{
    AddScreen(7);
    Insert("Function Button", [](CUser& user) {
        EXPECT_EQ(user.Caption(), "Function Button");
        EXPECT_EQ(user.Tabs().join(", "), "Function, Button, Color, Position");
        EXPECT_EQ(user.Text("Trigger"), "Pressing");
        // Nothing can be added until a function is chosen, which AddFunction does first.
        EXPECT_FALSE(user.IsEnabled("Add"));
        AddFunction(user, "Set coil", [](CUser& sheet) { sheet.Type("Address", "300"); });
        AddFunction(user, "Copy register", [](CUser& sheet) {
            sheet.Type("Source register > Address", "310").Type("Destination register > Address", "320");
        });
        AddFunction(user, "Screen jump", [](CUser& sheet) { sheet.Type("Screen number", "7"); });
        EXPECT_EQ(Lines(user).join("|"), "Set coilPSB300|"
                                         "Register copy\n  Destination register:PSW320\n    Data type:Word\n"
                                         "  Source register:PSW310\n    Data type:Word|"
                                         "Jump to Screen7");
        // The line added last is both selected and at the bottom, so it can't move further down.
        EXPECT_FALSE(user.IsEnabled("Move Down"));
        // The lines are picked by their text. That works because the three texts differ and are
        // read once, before the first password is set.
        for (const QString& line : Lines(user)) {
            user.Choose("Functions", line).Open("Password", [](CUser& limit) {
                EXPECT_FALSE(limit.IsChecked("Password"));
                EXPECT_FALSE(limit.IsEnabled("Level"));
                limit.Click("Password").Choose("Level", "Level3");
                EXPECT_TRUE(limit.Ok());
            });
        }
        user.Screenshot("plugin-Function Button-list");
    });
    RunOnPanel();
    m_panel.Psw().SetWord(310, 1234);

    // No level bit is on yet, so none of the three functions may run: the coil stays off, the copy
    // doesn't happen and screen 1 stays.
    Tap(0);
    EXPECT_FALSE(m_panel.Psb().GetBit(300));
    EXPECT_EQ(m_panel.Psw().GetWord(320), 0);
    EXPECT_EQ(m_panel.CurrentScreen(), 1);

    // Bit 62 opens Level3, and a single tap now runs the whole list.
    m_panel.Psb().SetBit(kFirstLevelBit + 2, true);
    Tap(0);
    EXPECT_TRUE(m_panel.Psb().GetBit(300));
    EXPECT_EQ(m_panel.Psw().GetWord(320), 1234);
    EXPECT_EQ(m_panel.CurrentScreen(), 7);

    Inspect(0, [](CUser& user) {
        EXPECT_EQ(Lines(user).size(), 3);
        user.Choose("Functions", 0).Open("Password", [](CUser& limit) {
            EXPECT_TRUE(limit.IsChecked("Password"));
            EXPECT_EQ(limit.Text("Level"), "Level3");
            limit.Cancel();
        });
    });
}

TEST_F(FunctionKeysTest, ListsEditInPlaceAndStoreOncePerApply)
{
    Insert("Function Button", [](CUser& user) {
        AddFunction(user, "Set coil", [](CUser& sheet) { sheet.Type("Address", "300"); });
        // With no line selected a new one goes to the top.
        user.Choose("Functions", -1);
        AddFunction(user, "Reset coil", [](CUser& sheet) { sheet.Type("Address", "301"); });
        EXPECT_EQ(Lines(user).join("|"), "Reset coil PSB301|Set coilPSB300");
        // The new line is selected at the top, so only Move Down is open to it.
        EXPECT_FALSE(user.IsEnabled("Move Up"));
        user.Click("Move Down");
        EXPECT_EQ(Lines(user).join("|"), "Set coilPSB300|Reset coil PSB301");
        user.Choose("Trigger", "Releasing");
        // Each trigger has its own list, so the two pressing functions vanish from view but aren't
        // lost.
        EXPECT_TRUE(Lines(user).isEmpty());
        AddFunction(user, "Inverted coil", [](CUser& sheet) { sheet.Type("Address", "302"); });
        user.Apply();
        // The moved line stays selected across Apply, so the Move Up that follows puts Set coil
        // back on top. The closing OK has to store that order, not the one applied before.
        user.Choose("Trigger", "Pressing").Choose("Functions", 0).Click("Move Down");
        user.Apply();
        user.Click("Move Up");
    });
    const auto& key = dynamic_cast<CUnitKey&>(*Part(0).GetChild(0));
    // Child 2 holds the releasing list and child 3 the pressing list. An Apply that appended its
    // functions instead of replacing them would leave more than 1 and 2 here.
    EXPECT_EQ(key.GetChild(2)->children.size(), 1u);
    EXPECT_EQ(key.GetChild(3)->children.size(), 2u);
    RunOnPanel();

    // Both bits start on, so that a reset and an inversion each leave a visible change. An
    // inversion that ran twice would leave 302 on again.
    m_panel.Psb().SetBit(301, true);
    m_panel.Psb().SetBit(302, true);
    Tap(0);
    EXPECT_TRUE(m_panel.Psb().GetBit(300));
    EXPECT_FALSE(m_panel.Psb().GetBit(301));
    EXPECT_FALSE(m_panel.Psb().GetBit(302)) << "inverted on release";

    Inspect(0, [](CUser& user) {
        user.Choose("Functions", 0).Click("Delete");
        EXPECT_EQ(Lines(user).join("|"), "Reset coil PSB301");
        // After a deletion no line is selected, which is why the next one must be chosen before
        // the Delete key can act.
        EXPECT_FALSE(user.IsEnabled("Modify"));
        EXPECT_FALSE(user.IsEnabled("Delete"));
        EXPECT_FALSE(user.IsEnabled("Password"));
        user.Choose("Functions", 0);
        QTest::keyClick(&user.Find("Functions"), Qt::Key_Delete);
        EXPECT_TRUE(Lines(user).isEmpty()) << "the Delete key deletes the selected line";
    });
}

} // namespace

namespace {

class FunctionFieldsTest : public FunctionKeysTest
{
protected:
    /// A field whose mode sets the bit `address`.
    int InsertField(const QString& mode, int address, const CUser::Script& settings = {})
    {
        // The mode is clicked before the settings run, because it decides which inputs are shown:
        // Edge is hidden in the timed mode, Time in the coil and continuous modes. The
        // sub-function comes last, on its own page.
        return Insert("Function Field", [=](CUser& user) {
            user.Click(mode);
            if (settings)
                settings(user);
            user.Tab("Function");
            AddFunction(user, "Set coil", [=](CUser& sheet) { sheet.Type("Address", QString::number(address)); });
        });
    }

    /// The bits 300 to 305, as "0" and "1", which are then cleared.
    std::string TakeBits()
    {
        // Character i stands for bit 300 + i. Set coil only turns bits on, so without the clearing
        // a list that ran once would look as if it ran on every pass.
        std::string bits;
        for (int address = 300; address < 306; ++address) {
            bits += m_panel.Psb().GetBit(address) ? '1' : '0';
            m_panel.Psb().SetBit(address, false);
        }
        return bits;
    }
};

TEST_F(FunctionFieldsTest, EachModeRunsTheListWhenItSays)
{
    // The six fields set the bits 300 to 305 in the order of their insertion, so a position in the
    // string from TakeBits names a mode.
    InsertField("Start Screen", 300);
    InsertField("Coil Spring", 301, [](CUser& user) {
        EXPECT_FALSE(user.IsShown("Time"));
        user.Open("Coil", Register("PSB", 310)).Choose("Edge", "Up edge");
    });
    InsertField("Time(Sec.)", 302, [](CUser& user) {
        EXPECT_FALSE(user.IsShown("Edge"));
        user.Type("Time", "2");
    });
    InsertField("Continue", 303, [](CUser& user) {
        EXPECT_FALSE(user.IsShown("Time"));
        user.Click("Time/Continue Coil Limit").Open("Limit coil", Register("PSB", 311));
    });
    InsertField("First Scan After Down", 304);
    InsertField("First Scan After Power", 305);
    RunOnPanel();

    // RunOnPanel has already made this pass. It counts as entering the start screen, as the first
    // after a download and as the first after power, hence positions 0, 4 and 5.
    EXPECT_EQ(TakeBits(), "100011") << "the first pass after a download";
    // The same three must not run again on an ordinary pass.
    m_panel.Step();
    EXPECT_EQ(TakeBits(), "000000");

    m_panel.Psb().SetBit(310, true);
    m_panel.Step();
    EXPECT_EQ(TakeBits(), "010000") << "on the rise";
    // Two passes are read together here: one with bit 310 still on and one with it switched off.
    m_panel.Step();
    m_panel.Psb().SetBit(310, false);
    m_panel.Step();
    EXPECT_EQ(TakeBits(), "000000") << "not while held, nor on the fall";

    m_panel.Psb().SetBit(311, true);
    m_panel.Step();
    EXPECT_EQ(TakeBits(), "000100") << "while the limit coil is on";
    // Turned off again, or the continuous field would go on setting 303 in the timed checks below.
    m_panel.Psb().SetBit(311, false);

    // The time adds up to 2.1 s, 3.0 s and 4.1 s. The first and the last lie just past a multiple
    // of the two seconds, the middle one between them, so the timer is shown to repeat.
    m_panel.Advance(std::chrono::milliseconds(2100));
    EXPECT_EQ(TakeBits(), "001000") << "after two seconds";
    m_panel.Advance(std::chrono::milliseconds(900));
    EXPECT_EQ(TakeBits(), "000000");
    m_panel.Advance(std::chrono::milliseconds(1100));
    EXPECT_EQ(TakeBits(), "001000");

    // Loading again isn't a download, so 304 stays off while the start screen and power fields run
    // once more.
    m_panel.Load();
    m_panel.Step();
    EXPECT_EQ(TakeBits(), "100001") << "a start that keeps the retentive words";
}

TEST_F(FunctionFieldsTest, AChangeOfModeTakesTheListAlong)
{
    const int field = InsertField("Coil Spring", 300);
    // Into the same mode, and then into another without a visit to the list.
    Edit(field, [](CUser& user) { user.Click("Coil Spring"); });
    // The Function page isn't opened here, so the list has to reach the new mode from the stored
    // part rather than from the page.
    Edit(field, [](CUser& user) { user.Click("Continue"); });
    Inspect(field, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Continue"));
        EXPECT_EQ(Lines(user.Tab("Function")).join("|"), "Set coilPSB300");
    });
    // With the list open, the edited list goes into the new mode.
    Edit(field, [](CUser& user) {
        user.Tab("Function").Choose("Functions", 0).Click("Delete");
        AddFunction(user, "Reset coil", [](CUser& sheet) { sheet.Type("Address", "301"); });
        // The mode changes after the list was edited in the same sheet, so both changes have to
        // arrive with one OK.
        user.Tab("Mode").Click("First Scan After Power");
    });
    RunOnPanel();

    m_panel.Step();
    // Set coil was deleted, so a bit that is on would mean the old list came along too.
    EXPECT_FALSE(m_panel.Psb().GetBit(300));
    // Turned on so that Reset coil has something to clear when the start after Load runs the list.
    m_panel.Psb().SetBit(301, true);
    m_panel.Load();
    m_panel.Step();
    EXPECT_FALSE(m_panel.Psb().GetBit(301));
    Inspect(field, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("First Scan After Power"));
        EXPECT_EQ(Lines(user.Tab("Function")).join("|"), "Reset coil PSB301");
    });
}

} // namespace

namespace {

class SubFunctionsTest : public FunctionKeysTest
{
protected:
    // Gives a sub-function as the template builds it, so a test can work its sheet without a key
    // around it.
    UnitPtr Template(PartKind kind) { return LoadUnitTemplate(int(kind), Project()); }

    void Work(CUnit& function, const CUser::Script& script)
    {
        // The script presses OK itself here, unlike the scripts given to Insert, which can leave
        // that out.
        DriveDialog([&] { ShowPluginProperty(function, &View()); }, script);
    }

    static void Copy(CUnit& destination, CUnit& source)
    {
        auto* copy = CModule(GetPropertyDllName(source.GetKind())).Find<CopyFuncExport>("_CopyFunc@8");
        // ASSERT_TRUE returns from Copy alone, so the calling test goes on after a failure and its
        // own checks fail as well.
        ASSERT_TRUE(copy);
        copy(&destination, &source);
    }

    static int Address(CUnit& function, std::initializer_list<int> steps)
    {
        return SubPart<CUnitActVar>(function, steps).address.value;
    }
};

TEST_F(SubFunctionsTest, TheReadOfAnInvertedCoilFollowsTheCoil)
{
    const UnitPtr toggle = Template(PartKind::InvertCoil);
    Work(*toggle, [](CUser& user) {
        EXPECT_EQ(user.Caption(), "Function - Inverted coil");
        user.Type("Address", "320");
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(Address(*toggle, {1}), 320);
    // An inversion reads the coil as well as writing it. Were the read left on the old address,
    // the coil 320 would be set to the opposite of some other bit.
    EXPECT_EQ(Address(*toggle, {1, -1, -1}), 320);

    // The copy goes into a fresh template with addresses of its own, so both the written and the
    // read address must be overwritten.
    const UnitPtr copy = Template(PartKind::InvertCoil);
    Copy(*copy, *toggle);
    EXPECT_EQ(Address(*copy, {1}), 320);
    EXPECT_EQ(Address(*copy, {1, -1, -1}), 320);
    EXPECT_EQ(DescribeSubFunction(*copy), "Inverted coilPSB320");
}

TEST_F(SubFunctionsTest, ABlockTakesItsCountFromTheDestination)
{
    const UnitPtr block = Template(PartKind::BlockTransfer);
    Work(*block, [](CUser& user) {
        user.Type("Destination address > Number of registers", "10").Type("Source Address > Address", "400");
        EXPECT_TRUE(user.Ok());
    });
    // The count is typed for the destination only, and the source has to take the same 10. The
    // target address 260 in the description below wasn't typed and comes from the template.
    EXPECT_EQ(SubPart<CUnitActVar>(*block, {1}).count, 10);
    EXPECT_EQ(SubPart<CUnitActVar>(*block, {1, -1}).count, 10);
    EXPECT_EQ(DescribeSubFunction(*block),
              "Data Block Transmit:\r\n  Count:10\r\n  Target Address:PSW260\r\n  Source Address:PSW400");

    const UnitPtr copy = Template(PartKind::BlockTransfer);
    Copy(*copy, *block);
    EXPECT_EQ(Address(*copy, {1, -1}), 400);
    EXPECT_EQ(SubPart<CUnitActVar>(*copy, {1, -1}).count, 10);
}

TEST_F(SubFunctionsTest, AScreenJumpLeadsToTheStartOrThePreviousScreen)
{
    AddScreen(7);
    // The inner lambda holds the target by value, because it runs after choose has returned.
    const auto choose = [](const QString& target) { return [=](CUser& sheet) { sheet.Click(target); }; };
    Insert("Function Button", [&](CUser& user) {
        AddFunction(user, "Screen jump", choose("Start Screen"));
        EXPECT_EQ(Lines(user).join("|"), "Jump to the start screen screen");
        AddFunction(user, "Screen jump", choose("Previous Screen"));
        EXPECT_EQ(Lines(user).join("|"), "Jump to the start screen screen|ScreenHop To Previous");
        // The word that the jump reads changes with the choice, and goes with a fixed number.
        user.Choose("Functions", 0).Open("Modify", [](CUser& sheet) {
            sheet.Click("Previous Screen");
            EXPECT_TRUE(sheet.Ok());
        });
        // The opposite change: a jump that read its target from a word now gets a fixed number.
        user.Choose("Functions", 1).Open("Modify", [](CUser& sheet) {
            sheet.Click("Screen ID").Type("Screen number", "5");
            EXPECT_TRUE(sheet.Ok());
        });
        EXPECT_EQ(Lines(user).join("|"), "ScreenHop To Previous|Jump to Screen5");
        // Left in the list, this jump would run after the first one and compete with it for the
        // screen.
        user.Choose("Functions", 1).Click("Delete");
    });
    RunOnPanel();

    // The jump to the previous screen takes its number from PSW2, so the 7 written here decides
    // where the tap leads.
    m_panel.Psw().SetWord(2, 7);
    Tap(0);
    EXPECT_EQ(m_panel.CurrentScreen(), 7);
}

} // namespace

namespace {

TEST_F(FunctionKeysTest, ArithmeticTakesConstantsAndRegistersAndNamesThemAsTheyAre)
{
    // Makes a script for one calculation into PSW340 whose right operand is the hex constant FF;
    // the caller's script fills in the left one. The format is chosen before the constant, since
    // FF is no decimal number.
    const auto hexSum = [](const CUser::Script& left) {
        return [=](CUser& sheet) {
            sheet.Type("Address", "340").Tab("Operand");
            left(sheet);
            sheet.Choose("Right Operand > Format", "Hex").Type("Right Operand > Constant", "FF");
        };
    };
    Insert("Function Button", [&](CUser& user) {
        AddFunction(user, "Arithmetic", hexSum([](CUser& sheet) {
                        // The left operand starts out as a register, as the next function checks,
                        // so this click turns it into a constant.
                        sheet.Click("Left Operand > Register").Choose("Left Operand > Format", "Hex");
                        sheet.Type("Left Operand > Constant", "FF");
                    }));
        AddFunction(user, "Arithmetic", hexSum([](CUser& sheet) {
                        EXPECT_TRUE(sheet.IsChecked("Left Operand > Register"));
                        sheet.Open("Left Operand > Constant register", Register("PSW", 330));
                        sheet.Click("Operate Kind > *");
                    }));
        EXPECT_EQ(Lines(user).join("|"), "Arithmetic:\n  PSW340 = FF + ff|Arithmetic:\n  PSW340 = PSW330 * ff");
        user.Choose("Functions", 0).Open("Modify", [](CUser& sheet) {
            // Limits of 10 and 10 leave no range and are refused. The sheet stays open after that,
            // so it needs the Cancel.
            sheet.Tab("Operand").Click("Up Limit").Type("Max", "10").Click("Lower Limit").Type("Min", "10");
            EXPECT_FALSE(sheet.Ok());
            sheet.Cancel();
        });
    });
    RunOnPanel();

    m_panel.Psw().SetWord(330, 3);
    Tap(0);
    // The first function stores 255 + 255 = 510, and the second overwrites it with 3 * 255 = 765.
    // In the reverse order 510 would remain.
    EXPECT_EQ(m_panel.Psw().GetWord(340), 3 * 255) << "the second after the first";
}

} // namespace

namespace {

TEST_F(FunctionKeysTest, UserCodeAndEventExportEditTheirPartsInTheirOwnSheets)
{
    Insert("Function Button", [&](CUser& user) {
        AddFunction(user, "User code", [](CUser& sheet) { sheet.Type("Name", "Mixer").Type("Code", "PSW(301) = 5;"); });
        AddFunction(user, "Event export", [](CUser& sheet) { EXPECT_EQ(sheet.Caption(), "History Event Export"); });
        EXPECT_EQ(Lines(user).join("|"), "Mixer|History Event Export");
    });
    SaveAndReopen();
    // User code needs a compiled library beside the run data, so this test prepares both itself
    // instead of calling RunOnPanel. The project is saved and reopened first, so the code also has
    // to survive storing.
    const std::optional<RunData> data = PrepareRunData(Project(), RunMode::Offline);
    // Stops here when nothing was prepared, as the lines below read through the optional.
    ASSERT_TRUE(data && data->hasCodeLibrary);
    // The library goes into the panel's folder before Start. QFile::copy doesn't overwrite, so a
    // file of that name already there fails the test.
    ASSERT_TRUE(QFile::copy(data->dataFolder + "/StdMacro.so", m_panel.DataFolder() + "/StdMacro.so"));
    m_panel.Start(FileBytes(data->dataFolder + "/RunData.vom"));
    Tap(0);
    EXPECT_EQ(m_panel.Psw().GetWord(301), 5);
}

} // namespace

namespace {

TEST_F(FunctionKeysTest, AMacroCallIsListedByItsFunctionAndLetsTheListGoOn)
{
    // A cast to a reference throws when the resource isn't a list, which ends the test at once.
    // The sheet later offers the two names in the order they are added here.
    auto& functions = dynamic_cast<CHstyList&>(*Project().GetFixedChild(ResourceType::Macros));
    for (const char* name : {"Fill", "Stir"}) {
        const auto function = MakeNode<CMacroFunc>(&Project());
        function->SetName(name);
        functions.AddChild(function);
    }
    Insert("Function Button", [&](CUser& user) {
        AddFunction(user, "Call macro", [](CUser& sheet) {
            EXPECT_EQ(sheet.Caption(), "Call macro");
            EXPECT_EQ(sheet.Tabs().join(", "), "Function");
            EXPECT_EQ(sheet.Entries("Name"), (QStringList{"Fill", "Stir"}));
            sheet.Choose("Name", "Stir").Click("Serial");
        });
        // No function has this name, yet the sheet takes it and the list shows it like any other.
        AddFunction(user, "Call macro", [](CUser& sheet) { sheet.Type("Name", "Gone"); });
        AddFunction(user, "Set coil", [](CUser& sheet) { sheet.Type("Address", "300"); });
        EXPECT_EQ(Lines(user).join("|"), "Call macroStir|Call macroGone|Set coilPSB300");
    });
    RunOnPanel();
    Tap(0);
    // Set coil stands third, so this bit shows that neither call before it ended the list, not
    // even the one that names no function.
    EXPECT_TRUE(m_panel.Psb().GetBit(300));

    Inspect(0, [](CUser& user) {
        user.Choose("Functions", 0).Open("Modify", [](CUser& sheet) {
            EXPECT_EQ(sheet.Text("Name"), "Stir");
            EXPECT_TRUE(sheet.IsChecked("Serial"));
            sheet.Cancel();
        });
        user.Choose("Functions", 1).Open("Modify", [](CUser& sheet) {
            EXPECT_EQ(sheet.Text("Name"), "Gone") << "a name that no function has stays as it was typed";
            // Serial wasn't clicked for this call, so it kept the preset Parallel.
            EXPECT_TRUE(sheet.IsChecked("Parallel"));
            sheet.Cancel();
        });
    });
}

} // namespace

namespace {

TEST_F(FunctionKeysTest, AKeyOpensAWindowThroughTheBitOfACallWindow)
{
    AddWindow(5, {100, 80}, kRed);
    Insert("Call Window", [](CUser& user) {
        user.Type("Address", "320").Tab("Window").Type("Window ID", "5");
        // A window of 100 by 80 at 600, 100 has its middle at 650, 140, which is the pixel read
        // below.
        user.Tab("Position").Type("X", "600").Type("Y", "100");
    });
    Insert("Function Button",
           [](CUser& user) { AddFunction(user, "Set coil", [](CUser& sheet) { sheet.Type("Address", "320"); }); });
    RunOnPanel();

    EXPECT_NE(m_panel.Pixel(650, 140), kRed);
    // The key was inserted after the call window, so it is part 1. The tap only sets the bit 320,
    // and the further step gives the call window a pass to act on it.
    Tap(1);
    m_panel.Step();
    EXPECT_EQ(m_panel.Pixel(650, 140), kRed);
}

// One case for the parameterised tests: the kind picks the template, and the rest is what its
// sheet and its line in the list must show.
struct FunctionSheet
{
    PartKind kind;
    const char* caption;
    QStringList tabs;
    /// The caption when empty.
    QString description = {};
};

// GoogleTest finds this by argument lookup and prints the kind for a failing case; otherwise it
// would dump the bytes of the struct.
void PrintTo(const FunctionSheet& sheet, std::ostream* out)
{
    *out << int(sheet.kind);
}

/// The sheets of the sub-functions, opened on their templates as the key's list opens them.
class EveryFunctionSheetTest : public PluginTest, public testing::WithParamInterface<FunctionSheet>
{
protected:
    // Loaded anew for every test, as GoogleTest builds a fixture for each, so the part whose
    // children one test clears can't reach another. The parameter is already set when the members
    // are initialised.
    UnitPtr m_function = LoadUnitTemplate(int(GetParam().kind), Project());
};

TEST_P(EveryFunctionSheetTest, HasItsPagesAndAnUntouchedOkChangesNothing)
{
    ASSERT_TRUE(m_function);
    // Taken before the sheet opens, so any value that a page loads and stores differently shows up
    // as a difference after OK.
    const UnitPtr before = m_function->Clone();
    DriveDialog([&] { ShowPluginProperty(*m_function, &View()); },
                [](CUser& user) {
                    EXPECT_EQ(user.Caption(), GetParam().caption);
                    EXPECT_EQ(user.Tabs().join(", "), GetParam().tabs.join(", "));
                    user.VisitTabs(QString("function-%1").arg(int(GetParam().kind)));
                    EXPECT_TRUE(user.Ok());
                });
    EXPECT_TRUE(m_function->IsEqualTo(*before));
    // An empty description in the case means that the line in the list reads the same as the
    // caption.
    EXPECT_EQ(DescribeSubFunction(*m_function),
              GetParam().description.isEmpty() ? GetParam().caption : GetParam().description);
}

TEST_P(EveryFunctionSheetTest, RefusesAPartOfAnotherShape)
{
    // With no children the part lacks the pieces its sheet would edit. The call must report that
    // by a message and leave the part alone.
    m_function->children.clear();
    const UnitPtr before = m_function->Clone();
    // Runs without DriveDialog because no sheet may open. The result is true even for a refused
    // part, so only the message tells the two outcomes apart.
    EXPECT_TRUE(ShowPluginProperty(*m_function, &View()));
    EXPECT_TRUE(LastMessage().contains("isn't built like a part of its kind"));
    EXPECT_TRUE(m_function->IsEqualTo(*before));
    EXPECT_EQ(DescribeSubFunction(*m_function), "");
}

// The kind's number becomes the name of the test. GoogleTest wants these names unique, so a kind
// can be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Functions, EveryFunctionSheetTest,
    testing::Values(FunctionSheet{PartKind::ExportCsvData,
                                  "Export CSV Data",
                                  {"Destination", "Data", "Save", "Control", "Date Time"}},
                    FunctionSheet{PartKind::ImportCsvData,
                                  "Import CSV data",
                                  {"Source Path", "Data", "Save", "Control", "Date Time"}},
                    FunctionSheet{PartKind::StoreWrite, "DataBase", {"Data Logger Item"}, "Write DataBase:."}),
    [](const auto& info) { return std::to_string(int(info.param.kind)); });

} // namespace

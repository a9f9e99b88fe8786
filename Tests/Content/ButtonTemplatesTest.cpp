/*
 * Runs the button templates in a simulated panel and checks what a press does to registers,
 * screens, windows and pixels. Each test inserts a template by number, sets the units it needs by
 * their path, calls Run, and only then taps and reads results. The paths are thus part of what is
 * tested: a template whose tree changes needs new paths here. The fixture adds password levels, a
 * window in a colour that can be counted, and keys for typing a password.
 */
#include "Content/ContentTest.h"

#include "KeypadSupport/Keypad.h"

#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/display/special/UnitWindow.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActDatalocationInput.h"
#include "PlavEx/parts/actions/UnitActInput.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActPassword.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "PlavEx/project/HstyWindow.h"

namespace {

// Level n has bit 60 + n - 1, so level 2 has bit 61 and level 3 bit 62.
constexpr int kFirstLevelBit = 60;
constexpr ColorRef kWindowColor = Rgb(200, 0, 200);

class ButtonTemplates : public ContentTest
{
protected:
    static void SetLevel(CUnit& key, int level)
    {
        // A failed ASSERT leaves just this function, so the calling test would go on without the
        // level being set.
        ASSERT_EQ(key.GetPublishedContainedByName("LIMIT"), &At(key, {-1}));
        At<CUnitActPassword>(key, {-1}).operand.value = level;
    }

    void AddWindow(int number, QSize size)
    {
        auto& window = dynamic_cast<CHstyWindow&>(AddPage(m_project->GetUserWindows(), number));
        window.SetSize(size);
        window.SetExactBackColor(kWindowColor);
    }
    // Zero means that no window is showing, as long as nothing else on the screen has exactly this
    // colour.
    int WindowPixels() const { return CountPixels({0, 0, 800, 480}, kWindowColor); }

    /// A screen jump to screen 2 that asks for a password of level 2, and user input keys to type it with.
    CUnit& InsertValidatingJump()
    {
        Screen(2);
        AddWindow(5, {200, 100});
        m_project->SetUserPasswords({11, 22});
        CUnit& jump = Insert(130);
        // State 0 selects the first child of the alternative, the branch that asks for a password;
        // the jump's target is set inside that branch.
        At<CUnitAlter>(jump, {1, 4}).current.value = 0;
        At<CUnitActJump>(jump, {1, 4, 1, 1, 1, 1, 1}).operand.value = 2;
        SetLevel(At(jump, {1}), 2);
        // The call and both window units must name the same window, the number 5 added above.
        At<CUnitActCall>(jump, {2}).operand.value = 5;
        for (const int place : {-1, -2})
            At<CUnitWindow>(jump, {2, place}).windowNumber.value = 5;
        for (const char code : {'1', '2', '\r', '\x1B'}) {
            // The number of keys so far gives the place: the four keys stand at x = 0, 60, 120 and
            // 180.
            CUnit& key = Insert(108, {60 * int(m_keys.size()), 400});
            At<CUnitActInput>(key, {4, 1}).operand.value = code;
            m_keys[code] = Middle(key);
        }
        return jump;
    }
    void Type(QByteArrayView codes)
    {
        for (const char code : codes)
            Tap(m_keys.at(code));
    }

private:
    std::map<char, QPoint> m_keys;
};

} // namespace

TEST_F(ButtonTemplates, BitButtonsSetResetReverseAndHoldTheirBit)
{
    // `release` and `press` are the states of the alternatives that run on release and on press;
    // `data` is what the press writes in state 0. The three flags are the bit before, during and
    // after the press.
    struct Operation
    {
        int release, press;
        const char* data;
        bool before, pressed, released;
    };
    for (const int number : {105, 111}) {
        // The rows are set, reset, reverse from off, reverse from on, and hold. In the last one,
        // release state 0 clears the bit again, whereas state 1 leaves it alone.
        for (const Operation& row : {Operation{1, 0, "1", false, true, true},
                                     {1, 0, "0", true, false, false},
                                     {1, 1, "1", false, true, true},
                                     {1, 1, "1", true, false, false},
                                     {0, 0, "1", false, true, false}}) {
            SCOPED_TRACE(testing::Message() << number << ' ' << row.release << row.press << row.data);
            NewProject({"RH20", "RH700"});
            CUnit& key = Insert(number);
            At<CUnitAlterIf>(key, {3, 1}).current.value = row.release;
            At<CUnitAlterIf>(key, {4, 1}).current.value = row.press;
            At<CUnitActVarWrite>(key, {4, 1, 1}).data.value = row.data;
            At<CUnitAct>(key, {4, 1, 1, -1});
            // Every variable that one of the branches may use gets bit 300, so the bit read below
            // is the right one whichever branch the row selects.
            for (const auto path : {std::initializer_list<int>{3, 1, 1}, {4, 1, 1}, {4, 1, 2}, {4, 1, 2, -1, -1}})
                At<CUnitActVar>(key, path).address.value = 300;
            Run();

            Psb().SetBit(300, row.before);
            Press(Middle(key));
            EXPECT_EQ(Psb().GetBit(300), row.pressed);
            Release();
            EXPECT_EQ(Psb().GetBit(300), row.released);
        }
    }
}

TEST_F(ButtonTemplates, LampButtonShowsFourStates)
{
    CUnit& key = Insert(111);
    Run();
    const auto color = [&] { return Pixel(key.x.value + 12, Middle(key).y()); };

    const ColorRef off = color();
    Press(Middle(key));
    const ColorRef onPressed = color();
    Release();
    const ColorRef on = color();
    EXPECT_TRUE(Shows(At<CUnitText>(key, {1, 1, 1, 2, 1}), "ON"));
    Press(Middle(key));

    EXPECT_EQ(off, ColorRef(At(key, {1, 2, 1}).GetPublishedIntByName("OffStatusColor")));
    EXPECT_EQ(on, ColorRef(At(key, {1, 1, 1}).GetPublishedIntByName("OnStatusColor")));
    // The button is still held from the second press, so the last colour is that of being pressed
    // while on. A set of four proves that all four colours differ.
    EXPECT_EQ((std::set{off, onPressed, on, color()}.size()), 4U);
    EXPECT_EQ(At<CUnitActVarRead>(key, {-2}).address.value, kRegister);
}

TEST_F(ButtonTemplates, AHiddenButtonStillActs)
{
    CUnit& key = Insert(105);
    // State 1 on both alternatives hides the button's picture. The tap must still set the bit, and
    // each pixel of the button's area must be white.
    for (const int state : {1, 2})
        At<CUnitAlterIf>(key, {state}).current.value = 1;
    Run();
    Tap(Middle(key));
    EXPECT_TRUE(Psb().GetBit(kRegister));
    EXPECT_EQ(CountPixels(key.GetRect(), kWhite), key.width.value * key.height.value);
}

TEST_F(ButtonTemplates, SetDataWritesAConstantOrCountsUpToItsLimit)
{
    CUnit& set = Insert(107);
    At<CUnitActVarWrite>(set, {4, 1, 1}).data.value = "7";
    CUnit& add = Insert(107, {300, 100});
    At<CUnitAlter>(add, {4, 1}).current.value = 1;
    At<CUnitActOpteGeneral>(add, {4, 1, 2, -1}).SetUpperLimit(true, 9, nullptr);
    At<CUnitActVarRead>(add, {4, 1, 2, -1, -1});
    Run();

    // The two buttons share one register: 7 is written, counted up to 8 and 9, held at the limit
    // of 9, then overwritten with 7.
    for (const auto& [key, value] : {std::pair{&set, 7}, {&add, 8}, {&add, 9}, {&add, 9}, {&set, 7}}) {
        Tap(Middle(*key));
        EXPECT_EQ(Psw().GetWord(kRegister), value);
    }
}

TEST_F(ButtonTemplates, WindowButtonOpensItsWindowWhereItWasToldWhereverTheButtonGoes)
{
    AddWindow(1, {50, 30});
    CUnit& open = Insert(109);
    At<CUnitActWindow>(open, {4, 1}).SetStoredRect({600, 20, 600, 20});
    // The button moves after the window's place is set, so a place that moved along with the
    // button would fail the pixel count below.
    open.SetRect({20, 300, 200, 400});
    CUnit& close = Insert(109, {300, 100});
    At<CUnitActWindow>(close, {4, 1}).act = WindowAct::Close;
    Run();

    Tap(Middle(open));
    // The whole window of 50 by 30 pixels must lie at (600, 20), which makes 1500.
    EXPECT_EQ(CountPixels({600, 20, 650, 50}, kWindowColor), 1500);
    Tap(Middle(close));
    EXPECT_EQ(WindowPixels(), 0);
}

TEST_F(ButtonTemplates, EventButtonsPageThroughATable)
{
    constexpr int kNextPage = 2;
    CUnit& previous = Insert(102);
    CUnit& next = Insert(102, {300, 100});
    At<CUnitActDatalocationInput>(next, {4, 1}).operand.value = kNextPage;

    auto& table = dynamic_cast<CUnitTable&>(Place(std::make_unique<CUnitTable>(*m_project), {0, 0}));
    table.allRecords = 20;
    table.pageRecords = 5;
    table.autoAddField = true;
    table.AddChild(std::make_unique<CUnitNop>(*m_project));
    // As the first title cell, the write runs whenever the table is drawn.
    auto& firstRow = table.AddChild(std::make_unique<CUnitActVarWrite>(*m_project));
    firstRow.SetWordObject(kLocalLink);
    // The written value is linked to the table's first visible record, so the register tells which
    // page is showing. With 5 records a page, the taps lead from 0 to 5, 10 and back to 5.
    firstRow.data.link.SetFpLink(&table, &table.startViewRecord.link, ExPropType::Own);
    Run();

    for (const auto& [key, row] : {std::pair{&next, 5}, {&next, 10}, {&previous, 5}}) {
        Tap(Middle(*key));
        EXPECT_EQ(Psw().GetWord(kRegister), row);
    }
}

TEST_F(ButtonTemplates, APasswordLevelKeepsAKeyFromActing)
{
    // Each check is a function because it's asked after every tap, in a project made later.
    const std::pair<int, std::function<bool()>> keys[] = {{105, [&] { return Psb().GetBit(kRegister); }},
                                                          {111, [&] { return Psb().GetBit(kRegister); }},
                                                          {107, [&] { return Psw().GetWord(kRegister) == 0; }},
                                                          {109, [&] { return WindowPixels() > 0; }},
                                                          {130, [&] { return CurrentScreen() == 2; }}};
    for (const auto& [number, hasActed] : keys) {
        SCOPED_TRACE(number);
        NewProject({"RH20", "RH700"});
        Screen(2);
        AddWindow(1, {50, 30});
        CUnit& part = Insert(number);
        // Template 130 has its password one level down, at its first child; the others have it at
        // the top.
        SetLevel(number == 130 ? At(part, {1}) : part, 3);
        if (number == 130)
            At<CUnitActJump>(part, {1, 4, 2, 1}).operand.value = 2;
        Run();
        // Button 107 writes 0 here, which could not be told from an untouched register that
        // already held 0.
        Psw().SetWord(kRegister, 1);

        // Level 2 is too low for a key of level 3, so the first tap must do nothing. The second
        // tap, with bit 62 set as well, must act.
        for (const int level : {2, 3}) {
            Psb().SetBit(kFirstLevelBit + level - 1, true);
            Tap(Middle(part));
            EXPECT_EQ(hasActed(), level == 3);
        }
    }
}

TEST_F(ButtonTemplates, AValidatingJumpNeedsAPasswordOfItsLevel)
{
    constexpr int kSecretEntryBit = 200;
    CUnit& jump = InsertValidatingJump();
    Run();
    EXPECT_EQ(WindowPixels(), 0);
    EXPECT_FALSE(Psb().GetBit(kSecretEntryBit));

    // In turn: the right password cancelled with escape, a password that doesn't exist, the one of
    // level 1, which is too low, and the one of level 2. The successful one has to come last,
    // because it leaves the screen with the jump.
    for (const auto& [typed, screen] : {std::pair{"22\x1B", 1}, {"12\r", 1}, {"11\r", 1}, {"22\r", 2}}) {
        SCOPED_TRACE(typed);
        Tap(Middle(jump));
        EXPECT_EQ(CountPixels({225, 153, 425, 253}, kWindowColor), 200 * 100);
        EXPECT_TRUE(Psb().GetBit(kSecretEntryBit));
        Type(typed);
        EXPECT_EQ(CurrentScreen(), screen);
        EXPECT_EQ(WindowPixels(), 0);
    }
    // Bit 61, for level 2, stays on after the jump.
    EXPECT_TRUE(Psb().GetBit(kFirstLevelBit + 1));
}

TEST_F(ButtonTemplates, APasswordKeypadShowsAStarForEachKeyTaken)
{
    Screen(2);
    m_project->SetUserPasswords({11, 22});
    CUnit& jump = Insert(130);
    At<CUnitAlter>(jump, {1, 4}).current.value = 0;
    At<CUnitActJump>(jump, {1, 4, 1, 1, 1, 1, 1}).operand.value = 2;
    SetLevel(At(jump, {1}), 2);
    Run();
    Tap(Middle(jump));
    const auto keypad = kestrum::OpenKeypad(*this, *m_project);
    ASSERT_TRUE(keypad);
    const CUnitText* masked = nullptr;
    // The search goes through the whole tree and doesn't stop at a hit, so the last password text
    // found is the one used.
    const std::function<void(const CUnit&)> find = [&](const CUnit& unit) {
        if (const auto* text = dynamic_cast<const CUnitText*>(&unit);
            text && text->specialType == TextSpecialType::Password)
            masked = text;
        for (const UnitPtr& child : unit.children)
            find(*child);
    };
    find(*keypad->window->GetPartNodes().at(0)->GetPart());
    ASSERT_NE(masked, nullptr);
    const auto stars = [&] {
        // The text's rectangle is relative to the keypad, so it's moved by the keypad's origin
        // before pixels on the screen are counted.
        return CountPixels(masked->GetStoredRect().Translated(keypad->origin), masked->foreColor.value);
    };

    EXPECT_EQ(stars(), 0);
    kestrum::TypeOnKeypad(*this, *m_project, "2");
    const int one = stars();
    EXPECT_GT(one, 0);
    kestrum::TypeOnKeypad(*this, *m_project, "2");
    // Stars are alike, so two take exactly twice the pixels of one. Backspace removes the second,
    // and the final 2 completes 22, which opens screen 2.
    EXPECT_EQ(stars(), 2 * one);
    kestrum::TypeOnKeypad(*this, *m_project, "\b");
    EXPECT_EQ(stars(), one);
    kestrum::TypeOnKeypad(*this, *m_project, "2\r");
    EXPECT_EQ(CurrentScreen(), 2);
}

TEST_F(ButtonTemplates, TheKeypadOfAJumpStaysOnASmallDisplay)
{
    NewProject({"RH20", "RH430"});
    CUnit& jump = InsertValidatingJump();
    // With the button at (340, 210), the window is expected to end 5 pixels to the left of it and
    // 5 above, at (335, 205).
    jump.MoveTo({340, 210});
    Run();
    Tap(Middle(jump));
    // The colour is taken from the window's own corner, so the count proves one even area of 200
    // by 100. The next check rules out that this area is just the white background.
    EXPECT_EQ(CountPixels({135, 105, 335, 205}, Pixel(135, 105)), 200 * 100);
    EXPECT_NE(Pixel(135, 105), kWhite);
}

/*
 * Drives the property sheets of text, number, alarm, bar, date and value-dependent text displays
 * as a user would, then runs the project on a test panel and checks what it draws. A test inserts
 * a part, edits it through a CUser, calls RunOnPanel and then sets bits and words in m_panel's
 * registers, which the next picture reflects. Expectations compare pictures with each other, count
 * pixels of a picked colour or read the part's fields, so none of them names exact glyphs. After
 * an edit RunOnPanel has to come again before the panel's pictures show it.
 */
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

using namespace std::chrono_literals;

#include <QFontDialog>

namespace {

using DisplaysTest = PluginTest;

TEST_F(DisplaysTest, ATextReachesThePanelAsTheEditorShowsItWhileItsCoilIsOn)
{
    Insert("Text", [](CUser& user) {
        user.Type("Content", "Boiler").Click("Aspect").Click("Left").Click("Coil control");
        user.Open("Coil control register", Register("PSB", 300));
        PickColor(user, "Text color", kRed);
        PickColor(user, "Background Color", kBlue);
    });
    RunOnPanel();
    EXPECT_EQ(LastChild<CUnitText>(Part(0)).text.value, "Boiler");
    // The coil PSB300 is still off, so not one pixel of the text colour may show.
    EXPECT_EQ(CountPixels(OnPanel(0), kRed), 0);

    m_panel.Psb().SetBit(300, true);
    EXPECT_GT(CountPixels(OnPanel(0), kRed), 20);
    EXPECT_TRUE(IsFilledWith(OnPanel(0), kBlue));
    EXPECT_EQ(CountPixels(OnPanel(0), kRed), CountPixels(InEditor(0), kRed));
}

TEST_F(DisplaysTest, AColourReachesTheAspectWithoutAVisitToItsPageAndCancelDropsIt)
{
    Insert("Digital Display");
    const UnitPtr before = Part(0).Clone();
    // Inspect leaves the sheet without OK unless the callback presses it, so the colour must be
    // dropped, while Edit below confirms and must carry it over.
    Inspect(0, [](CUser& user) { PickColor(user, "Background Color", kBlue); });
    EXPECT_TRUE(Part(0).IsEqualTo(*before));

    Edit(0, [](CUser& user) { PickColor(user, "Background Color", kBlue); });
    RunOnPanel();
    EXPECT_TRUE(IsFilledWith(OnPanel(0), kBlue));
}

TEST_F(DisplaysTest, AResizedDisplayTakesAnotherAspectAndKeepsItsPlaceAndItsRegister)
{
    Insert("Digital Display", [](CUser& user) { user.Type("Address", "300"); });
    // 240 wide and 80 high. The check on the width below then asks for more than 240 * 3 / 4 =
    // 180, so the new figures have to be fitted to the old place.
    const Rect rect{100, 100, 340, 180};
    Part(0).SetRect(rect);
    const QImage before = InEditor(0);
    Edit(0, [](CUser& user) {
        user.Tab("Display").Open("Changing...", [](CUser& gallery) { EXPECT_TRUE(gallery.Choose("Figures", 0).Ok()); });
    });
    EXPECT_NE(InEditor(0), before);
    EXPECT_EQ(SubPart(Part(0), {1, 1}).GetRect(), rect);
    EXPECT_TRUE(LastChild(Part(0)).IsInside(rect));
    EXPECT_GT(LastChild(Part(0)).width.value, rect.Width() * 3 / 4);

    RunOnPanel();
    const QImage zero = OnPanel(0);
    m_panel.Psw().SetWord(300, 8);
    EXPECT_NE(OnPanel(0), zero);
}

TEST_F(DisplaysTest, AScaledNumberLooksLikeThePlainNumberThatItComesTo)
{
    const int plain = Insert("Digital Display", [](CUser& user) { user.Type("Address", "300"); });
    const int scaled = Insert("Digital Display", [](CUser& user) {
        user.Type("Address", "301").Tab("Display").Click("Convert").Type("Source upper", "200");
        // The result's upper limit comes from PSW302 at run time. 50 is a quarter of the source's
        // 200, so a limit of 1000 gives 250, the plain number's value, and 2000 gives 500.
        user.Click("Result upper > Register").Open("Result upper register", Register("PSW", 302));
    });
    RunOnPanel();
    m_panel.Psw().SetWord(300, 250);
    m_panel.Psw().SetWord(301, 50);
    m_panel.Psw().SetWord(302, 1000);
    EXPECT_EQ(OnPanel(scaled), OnPanel(plain));

    m_panel.Psw().SetWord(302, 2000);
    EXPECT_NE(OnPanel(scaled), OnPanel(plain));

    // A second click on the box turns the conversion off, and a single contained unit must be
    // left.
    Edit(scaled, [](CUser& user) { user.Tab("Display").Click("Convert"); });
    EXPECT_EQ(LastChild(Part(scaled)).contained.size(), 1u);
}

TEST_F(DisplaysTest, AHexadecimalNumberLooksLikeTheDecimalOneWithItsDigits)
{
    const int decimal = Insert("Digital Display", [](CUser& user) {
        user.Type("Address", "300").Tab("Display").Click("Unsigned").Type("Total", "4").Type("Digits > Float", "1");
    });
    const int hex = Insert("Digital Display", [](CUser& user) {
        user.Type("Address", "301").Tab("Display").Click("Hex").Type("Total", "4").Type("Digits > Float", "1");
    });
    RunOnPanel();
    m_panel.Psw().SetWord(300, 1234);
    // 0x1234 is 4660, but its hexadecimal digits are 1234, so with one decimal both parts show the
    // same figures. 1234 itself is 0x4D2 and must look different.
    m_panel.Psw().SetWord(301, 0x1234);
    EXPECT_EQ(OnPanel(hex), OnPanel(decimal));
    m_panel.Psw().SetWord(301, 1234);
    EXPECT_NE(OnPanel(hex), OnPanel(decimal));
}

TEST_F(DisplaysTest, AnAlarmDisplayRefusesBadDigitsAndReversedLimits)
{
    Insert("Alarm Display", [this](CUser& user) {
        user.Tab("Alarm display").Type("Digits > Float", "5");
        EXPECT_FALSE(user.Ok());
        EXPECT_EQ(LastMessage(), "Error! Decimal digits should be less than the total digits!");

        user.Type("Digits > Float", "0").Click("Format > Float").Tab("Range");
        user.SetChecked("Max > Check", true).SetChecked("Min > Check", true);
        // The limits are reversed, since -2.25 lies below -1.5, though 2.25 is the larger figure
        // without its sign.
        user.Type("Max > Value", "-2.25").Type("Min > Value", "-1.5");
        EXPECT_FALSE(user.Ok());
        EXPECT_EQ(LastMessage(), "Error! Lower limit should be less than upper limit!");
        user.Type("Min > Value", "-2.25");
    });
}

TEST_F(DisplaysTest, AnAlarmDisplayBlinksOnlyOutsideItsRange)
{
    Insert("Alarm Display", [](CUser& user) {
        user.Type("Address", "300").Tab("Range").SetChecked("Max > Check", true).SetChecked("Min > Check", true);
        user.Type("Max > Value", "50").Type("Min > Value", "10");
    });
    RunOnPanel();

    // Both limits belong to the range: 10 and 50 stay still, 9 and 51 blink. The first pair gives
    // the list its element type, so the others need no name.
    for (const auto& [value, alarm] : {std::pair{9, true}, {10, false}, {50, false}, {51, true}}) {
        m_panel.Psw().SetWord(300, value);
        const QImage first = OnPanel(0);
        bool changed = false;
        // Ten looks 200 ms apart cover two seconds; one that differs from the first picture counts
        // as a blink.
        for (int step = 0; step < 10; ++step) {
            m_panel.Advance(200ms);
            changed |= OnPanel(0) != first;
        }
        EXPECT_EQ(changed, alarm) << value;
    }
}

TEST_F(DisplaysTest, ATextDisplayShowsAsManyCharactersAsItsRegistersHold)
{
    Insert("Text Display", [](CUser& user) { user.Type("Address", "300").Type("Number of registers", "2"); });
    RunOnPanel();
    EXPECT_EQ(LastChild<CUnitText>(Part(0)).digits.value, 4);

    m_panel.Psw().SetWord(300, 0x4141);
    const QImage twoCharacters = OnPanel(0);
    m_panel.Psw().SetWord(301, 0x4242);
    const QImage fourCharacters = OnPanel(0);
    // PSW302 lies behind the two registers, PSW300 and PSW301, that hold the four characters, so
    // writing it must change nothing.
    m_panel.Psw().SetWord(302, 0x4343);
    EXPECT_NE(fourCharacters, twoCharacters);
    EXPECT_EQ(OnPanel(0), fourCharacters);
}

TEST_F(DisplaysTest, ABarTakesItsRegisterAndItsColourFromTheSheetOfAGroup)
{
    Insert("Bar", [](CUser& user) {
        user.Open("Change...", Register("PSW", 300));
        PickColor(user, "Bar color", kRed);
    });
    RunOnPanel();
    EXPECT_EQ(CountPixels(OnPanel(0), kRed), 0);

    m_panel.Psw().SetWord(300, 50);

    EXPECT_TRUE(IsFilledWith(OnPanel(0), kRed));
}

TEST_F(DisplaysTest, ADateGrowsWithItsFont)
{
    Insert("Date", [](CUser& user) { PickColor(user, "Digital Color", kRed); });
    RunOnPanel();
    const QImage small = OnPanel(0);

    Edit(0, [](CUser& user) {
        user.Tab("Font").Open("Setting...", [](CUser& font) {
            // The sheet opens Qt's own font dialog, so the font is set through its class rather
            // than by typing.
            static_cast<QFontDialog&>(font.Window()).setCurrentFont(QFont("Liberation Sans", 36));
            font.Ok();
        });
    });
    RunOnPanel();

    SaveScreenshot(OnPanel(0), "plugin-Date-large");
    EXPECT_GT(OnPanel(0).width(), small.width() * 3 / 2);
    EXPECT_GT(CountPixels(OnPanel(0), kRed), 2 * CountPixels(small, kRed));
}

TEST_F(DisplaysTest, ADateTakesItsRowAndItsColoursAndFollowsTheClock)
{
    Insert("Date", [](CUser& user) {
        user.Click("2001 - 9 - 11");
        PickColor(user, "Digital Color", kRed);
        PickColor(user, "Text color", kBlue);
    });
    RunOnPanel();
    EXPECT_EQ(Part(0).GetRect(), SubPart(Part(0), {2}).GetRect());
    const QImage today = OnPanel(0);
    EXPECT_GT(CountPixels(today, kRed), 100);
    EXPECT_GT(CountPixels(today, kBlue), 4);

    // The day changes under the running panel, and 1100 ms let more than a full second go by
    // before the date is looked at again.
    m_panel.startTime = m_panel.startTime.addDays(1);
    m_panel.Advance(1100ms);
    EXPECT_NE(OnPanel(0), today);
}

} // namespace

TEST_F(DisplaysTest, AValueDependentTextShowsTheTextOfItsValueInTheOrderOfItsList)
{
    Insert("Variational Text", [](CUser& user) {
        user.Type("Address", "300").Tab("Display");
        EXPECT_EQ(user.Entries("States"), (QStringList{"0|OFF", "1|ON"}));
        // A new state goes in after the chosen one and takes the next value that is free: 1
        // belongs to ON, so FAULT gets 2.
        user.Choose("States", "0").Open("Add", [](CUser& texts) {
            texts.Type("Content", "FAULT");
            EXPECT_TRUE(texts.Ok());
        });
        EXPECT_EQ(user.Entries("States"), (QStringList{"0|OFF", "2|FAULT", "1|ON"})) << "1 is taken";
        user.Choose("States", "1").Click("Move Up").Screenshot("plugin-value-text");
        EXPECT_EQ(user.Entries("States"), (QStringList{"0|OFF", "1|ON", "2|FAULT"}));
        PickColor(user, "Text color", kRed);
    });
    // Reads the value that each state compares the register with, in the order of the states in
    // the part.
    const auto values = [this] {
        std::vector<int> found;
        for (const UnitPtr& state : LastChild(Part(0)).children)
            found.push_back(SubPart<CUnitActOpteCompare>(*state, {-1}).rightOperand.value);
        return found;
    };
    EXPECT_EQ(values(), (std::vector<int>{0, 1, 2})) << "the states are in the order of the list";
    RunOnPanel();
    EXPECT_EQ(values(), (std::vector<int>{0, 1, 2}));

    std::map<int, QImage> shown;
    EXPECT_EQ(InEditor(0), OnPanel(0)) << "the editor shows the first state alone";
    for (const int value : {0, 1, 2, 7}) {
        m_panel.Psw().SetWord(300, value);
        shown[value] = OnPanel(0);
    }
    SaveScreenshot(shown[2], "display-value-text-2");
    // FAULT has the most ink, ON the least, and a value without a state shows no text.
    EXPECT_GT(CountPixels(shown[2], kRed), CountPixels(shown[0], kRed));
    EXPECT_GT(CountPixels(shown[0], kRed), CountPixels(shown[1], kRed));
    EXPECT_GT(CountPixels(shown[1], kRed), 0);
    EXPECT_EQ(CountPixels(shown[7], kRed), 0);
    // The colour was picked once on the sheet and must have reached the state that was added, not
    // just the two that were there.
    EXPECT_EQ(LastChild<CUnitText>(*LastChild(Part(0)).children.back()).foreColor.value, kRed);

    Inspect(0, [](CUser& user) {
        EXPECT_EQ(user.Tab("Display").Entries("States"), (QStringList{"0|OFF", "1|ON", "2|FAULT"}));
        // Deletes OFF and ON, so FAULT is alone when Delete is pressed again and refused. The
        // callback presses OK itself, since Inspect wouldn't.
        user.Choose("States", "0").Click("Delete").Choose("States", "1").Click("Delete");
        EXPECT_EQ(user.Entries("States"), (QStringList{"2|FAULT"}));
        user.Click("Delete");
        EXPECT_EQ(user.Entries("States"), (QStringList{"2|FAULT"})) << "the last state stays";
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(m_messages.titles.last(), "Prompt");
    EXPECT_EQ(m_messages.Take(), QStringList{"At least a text string, can not be removed"});
    EXPECT_EQ(values(), (std::vector<int>{2}));
}

TEST_F(DisplaysTest, AValueTypedIntoTheListOfAValueDependentTextIsTakenUnlessAnotherStateHasIt)
{
    Insert("Variational Text", [this](CUser& user) {
        // Row 0, column 0 is the value of OFF, and 1 belongs to ON, so the entry is refused.
        user.Type("Address", "300").Tab("Display").TypeInCell("States", 0, 0, "1");
        EXPECT_EQ(m_messages.Take(),
                  QStringList{"The current set of values\u200B\u200B, has been used, please check carefully!"});
        user.TypeInCell("States", 0, 0, "\b");
        EXPECT_TRUE(m_messages.Take().isEmpty()) << "an emptied cell keeps its value";
        // Of the five characters the digits 12 are kept.
        user.TypeInCell("States", 1, 0, "12xAB");
        EXPECT_EQ(user.Entries("States"), (QStringList{"0|OFF", "12|ON"}));
        // The text column can't be typed into, so the helper throws.
        EXPECT_ANY_THROW(user.TypeInCell("States", 1, 1, "OFF"));
        PickColor(user, "Text color", kRed);
    });
    RunOnPanel();

    // ON has moved from 1 to 12, so 1 now matches no state and no text shows.
    m_panel.Psw().SetWord(300, 1);
    EXPECT_EQ(CountPixels(OnPanel(0), kRed), 0);
    m_panel.Psw().SetWord(300, 12);
    const QImage on = OnPanel(0);
    m_panel.Psw().SetWord(300, 0);
    EXPECT_GT(CountPixels(on, kRed), 0);
    EXPECT_NE(OnPanel(0), on);
}

/*
 * Places display templates on a screen, binds them to registers and bits, runs the panel and
 * checks what it shows as these change. Parts are set up before Run; the references to them then
 * only supply rectangles, fonts, colours and paths, while Psw and Psb write to the running panel.
 * A Step or Advance has to come between such a write and the look at the picture.
 */
#include "Content/ContentTest.h"

#include "Platform/Raster.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"

using namespace std::chrono_literals;

using DisplayTemplates = ContentTest;

TEST_F(DisplayTemplates, TextShowsItsWordsAndItsAspectOnlyWhenAskedTo)
{
    CUnit& plain = Insert(112);
    CUnit& framed = Insert(112, {300, 100});
    // The value counts branches from 0 and paths count children from 1, so 0 picks the branch at
    // {1, 1}, whose ground colour is looked for below.
    At<CUnitAlter>(framed, {1}).current.value = 0;
    At<CUnitText>(framed, {2}).text.value = "Pump 7";
    Run();

    const ColorRef ground = At(framed, {1, 1}).GetPublishedIntByName("GroundColor");
    EXPECT_TRUE(Shows(At<CUnitText>(plain, {2}), "Text"));
    EXPECT_TRUE(Shows(At<CUnitText>(framed, {2}), "Pump 7"));
    EXPECT_EQ(CountPixels(plain.GetRect(), ground), 0);
    EXPECT_GT(CountPixels(framed.GetRect(), ground), 3000);
}

TEST_F(DisplayTemplates, NumberAndTextDisplayFollowTheirRegisters)
{
    CUnit& number = Insert(116);
    CUnit& text = Insert(118, {300, 100});
    At<CUnitActVarRead>(text, {2, -1}).address.value = 300;
    Run();

    // The word holds the two's complement, 53191, which the display has to read as signed.
    Psw().SetWord(kRegister, uint16_t(-12345));
    // Two letters go into each word, the first in the low byte: word 300 gets 0x6261 for "ab",
    // word 303 the letters "gh".
    for (int word = 0; word < 4; ++word)
        Psw().SetWord(300 + word, ('a' + 2 * word) | ('b' + 2 * word) << 8);
    Step();
    EXPECT_TRUE(Shows(At<CUnitText>(number, {2}), "-12345"));
    EXPECT_TRUE(Shows(At<CUnitText>(text, {2}), "abcdefgh"));
}

// A group that a register moves shows wherever it lands what one compiled there shows: its fixed texts, plain and
// drawn, and a shape filled with a picture, also where they lay off the page where the group was compiled. So does a
// text below it that its own link moves.
TEST_F(DisplayTemplates, AMovedGroupShowsWhatOneCompiledWhereItLandsShows)
{
    static constexpr Rect kGroup = Rect::FromSize(0, 0, 200, 60);
    static constexpr Rect kLone = Rect::FromSize(0, 70, 60, 30);
    const auto text = [this](const Rect& rect, const char* shown, bool art = false) {
        auto made = std::make_unique<CUnitText>(*m_project);
        made->SetStoredRect(rect);
        made->text.value = shown;
        made->artStyle.fillOn = art;
        return made;
    };
    const auto group = [&] {
        auto made = std::make_unique<CUnitGroup>(*m_project);
        made->SetStoredRect(kGroup);
        made->AddChild(text(Rect::FromSize(0, 0, 60, 30), "Pump"));
        made->AddChild(text(Rect::FromSize(60, 0, 60, 30), "Tank", true));
        auto& shape = made->AddChild(std::make_unique<CUnitPaintRect>(*m_project));
        shape.SetStoredRect(Rect::FromSize(120, 0, 80, 60));
        shape.SetLinearFill({.colors = {kBlack, kWhite, Rgb(0, 0, 255)}, .count = 3});
        return made;
    };
    // Binds the left edge of the part to the register, so that the number written there replaces
    // the x it was placed at.
    const auto moveByWord = [this](CUnit& part) {
        auto word = std::make_unique<CUnitActVarRead>(*m_project);
        word->SetWordObject(kLocalLink);
        word->address.value = kRegister;
        part.AttachContained(part.x.link, std::move(word));
    };
    constexpr QPoint kLands{100, 100};
    constexpr QPoint kStill{100, 300};
    // The lone text begins 10 pixels below the group, so one picture of 200 by 100 takes in both.
    const Rect shown = kGroup.United(kLone);
    // From -300 the group, 200 wide, ends at -100, wholly left of the page; 900 starts it far to
    // the right.
    for (const int left : {900, -300}) {
        SCOPED_TRACE(left);
        NewProject({"RH20", "RH700"});
        moveByWord(Place(group(), {left, kLands.y()}));
        moveByWord(Place(text(kLone, "Valve"), kLone.Translated(left, kLands.y()).TopLeft()));
        Place(group(), kStill);
        Place(text(kLone, "Valve"), kLone.Translated(kStill).TopLeft());
        Run();
        // Written only after Run, so that the parts are compiled at their first place and moved by
        // the register alone.
        Psw().SetWord(kRegister, uint16_t(kLands.x()));
        Step();
        const QImage still = Picture().copy(shown.Translated(kStill).ToQRect());
        // Two blank pictures would be equal too, so the reference must show something. The formats
        // have to match, since QImage calls pictures of different formats unequal whatever they
        // show.
        EXPECT_NE(still, FilledImage(still.size(), kWhite).convertToFormat(still.format()));
        EXPECT_TRUE(Picture().copy(shown.Translated(kLands).ToQRect()) == still);
    }
}

TEST_F(DisplayTemplates, CoilControlHidesTheWholePart)
{
    for (const int number : {112, 116, 117, 118, 110, 111, 105}) {
        SCOPED_TRACE(number);
        NewProject({"RH20", "RH700"});
        CUnit& part = Insert(number);
        part.GetControlObject().SetBitObject(kLocalLink);
        part.GetControlObject().address.value = 400;
        Run();
        const int area = part.width.value * part.height.value;
        // Bit 400 hasn't been set yet, so every pixel of the part's rectangle must be white;
        // afterwards a single other pixel is enough.
        EXPECT_EQ(CountPixels(part.GetRect(), kWhite), area);
        Psb().SetBit(400, true);
        Step();
        EXPECT_LT(CountPixels(part.GetRect(), kWhite), area);
    }
}

TEST_F(DisplayTemplates, AlarmDisplayFlashesOutsideItsLimitsAndStaysReadable)
{
    CUnit& part = Insert(117);
    // The limit itself is still calm: 50 and 0 don't flash, 51 and -1 do.
    At<CUnitActRange>(part, {2, -1}).upperLimit.value = 50;
    At<CUnitActVarRead>(part, {2, -2}).address.value = 300;
    // Only the throw in At matters in these two lines: the branches on either side of the one used
    // below must hold a text as well.
    At<CUnitText>(part, {2, 1, 1});
    At<CUnitText>(part, {2, 3, 1});
    const auto& text = At<CUnitText>(part, {2, 2});
    Run();

    const ColorRef ground = At(part, {1, 1}).GetPublishedIntByName("GroundColor");
    for (const auto& [value, alarm] : {std::pair{50, false}, {51, true}, {0, false}, {-1, true}}) {
        SCOPED_TRACE(value);
        Psw().SetWord(300, uint16_t(value));
        Step();
        const QImage before = Picture();
        EXPECT_TRUE(Shows(text, QString::number(value)));
        // During an alarm no pixel of the calm ground may be left around the number.
        EXPECT_EQ(CountPixels(text.GetRect(), ground) == 0, alarm);
        // Half a second later an alarm must look different and a calm display the same, with the
        // number legible both times.
        Advance(500ms);
        EXPECT_TRUE(Shows(text, QString::number(value)));
        EXPECT_EQ(Picture() != before, alarm);
    }
}

TEST_F(DisplayTemplates, DateAndClockShowThePanelsTime)
{
    CUnit& slashed = Insert(39);
    CUnit& dashed = Insert(39, {300, 100});
    // The second branch, found at {2} below, is the one with dashes. The cast throws if the
    // template's root is no condition.
    dynamic_cast<CUnitAlter&>(dashed).current.value = 1;
    CUnit& clock = Insert(40, {500, 100});
    Run();

    const auto expectRow = [&](CUnit& row, const QStringList& texts) {
        // The size is checked first, because At throws for a child that isn't there.
        ASSERT_EQ(qsizetype(row.children.size()), texts.size());
        for (int index = 0; index < texts.size(); ++index)
            EXPECT_TRUE(Shows(At<CUnitText>(row, {index + 1}), texts[index]));
    };
    expectRow(At(slashed, {1}), {"2024", "/", "05", "/", "06", ""});
    expectRow(At(dashed, {2}), {"2024", "-", "05", "-", "06"});
    EXPECT_TRUE(Shows(At<CUnitText>(clock, {1}), "07:08:09"));
    Advance(1s);
    EXPECT_TRUE(Shows(At<CUnitText>(clock, {1}), "07:08:10"));

    // From one day to the next the century changes, and the month goes from 10 to 09, which needs
    // its leading zero.
    for (const QDate day : {QDate(2099, 10, 29), QDate(2100, 9, 30)}) {
        // Noon leaves room for the seconds that the test advances, so the date can't turn over.
        startTime = QDateTime(day, {12, 0});
        Advance(1s);
        // Splitting at the spaces gives five texts, such as "2099", "-", "10", "-" and "29", one
        // for each child of the row.
        expectRow(At(dashed, {2}), day.toString("yyyy - MM - dd").split(' '));
    }
    // Running leaves the edited project alone, so its own text still has the placeholder.
    EXPECT_EQ(At<CUnitText>(dashed, {2, 1}).GetDisplayText(CUnitText::kDefaultLanguage), "0000");
}

TEST_F(DisplayTemplates, BarRisesWithItsValueAtAnySize)
{
    constexpr ColorRef kColor = Rgb(255, 0, 0);
    CUnit& bar = Insert(123);
    // The bar is 88 by 320, which leaves 72 by 304 inside the margin. 25 of 100 then gives 76
    // rows, while 500 and -5 are held at 304 and 0.
    bar.SetRect({100, 100, 188, 420});
    bar.SetPublishedByName("Bar color", kColor);
    Run();

    // Inside a margin of 8 pixels.
    for (const auto& [value, height] : {std::pair{0, 0}, {25, 76}, {100, 304}, {500, 304}, {-5, 0}}) {
        Psw().SetWord(kRegister, uint16_t(value));
        Step();
        // The first count finds the colour anywhere in the bar, the second only in the rows next
        // to the bottom. For 25 those are rows 336 to 411, so equal counts mean that the column
        // stands on the bottom.
        EXPECT_EQ(CountPixels(bar.GetRect(), kColor), 72 * height) << value;
        EXPECT_EQ(CountPixels({108, 412 - height, 180, 412}, kColor), 72 * height) << value;
    }
}

TEST_F(DisplayTemplates, LampShowsItsBitAndBlinksWithAClockBit)
{
    CUnit& lamp = Insert(110);
    At<CUnitActVarRead>(lamp, {-1}).address.value = 300;
    auto& on = At<CUnitAlterIf>(lamp, {1});
    // Within the lit state a second bit chooses the branch. The test never writes bit 4, so the
    // blinking comes from the panel's own clock.
    CUnitActVar& blink = on.GetBitVariable(on.current.link);
    blink.SetBitObject(kLocalLink);
    blink.address.value = 4;
    const ColorRef onColor = At<CUnitGroup>(lamp, {1, 1}).GetPublishedIntByName("OnStatusColor");
    const ColorRef offColor = At<CUnitGroup>(lamp, {2, 1}).GetPublishedIntByName("OffStatusColor");
    const QPoint glass = Middle(lamp) + QPoint(0, 15);
    Run();

    EXPECT_EQ(Pixel(glass.x(), glass.y()), offColor);
    EXPECT_TRUE(Shows(At<CUnitText>(lamp, {2, 1, 2, 1}), "OFF"));
    Psb().SetBit(300, true);
    // The lamp is looked at 600 ms after its bit was set and again 500 ms later, in the two
    // opposite phases of the blinking.
    Advance(600ms);
    EXPECT_EQ(Pixel(glass.x(), glass.y()), onColor);
    EXPECT_TRUE(Shows(At<CUnitText>(lamp, {1, 1, 2, 1}), "ON"));
    Advance(500ms);
    EXPECT_EQ(Pixel(glass.x(), glass.y()), kWhite);
}

/*
 * Tests lamps and lamp buttons, mostly by colour: red stands for ON and blue for OFF, so one look
 * at the panel's picture tells which state is drawn. Sheets set up the parts, and after RunOnPanel
 * the tests change bits, tap keys or advance the panel's clock. Some tests read the part tree
 * instead, where the ON state lies under child path 1 and the OFF state under 2. Others compare
 * pictures or clones taken before and after an edit.
 */
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/transfer/ComInfo.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

using namespace std::chrono_literals;

namespace {

class LampsTest : public PluginTest
{
protected:
    static void PickStateColors(CUser& user)
    {
        PickColor(user, "ON Color", kRed);
        PickColor(user, "OFF Color", kBlue);
    }

    /// How often the colour comes or goes in four seconds.
    int CountBlinks(int index, ColorRef color)
    {
        int changes = 0;
        bool shown = IsFilledWith(OnPanel(index), color);
        // The picture is sampled every 100 ms, so a state that is shorter than this can be missed.
        for (int step = 0; step < 40; ++step) {
            m_panel.Advance(100ms);
            changes += std::exchange(shown, IsFilledWith(OnPanel(index), color)) != shown;
        }
        return changes;
    }
};

TEST_F(LampsTest, ALampShowsItsBitInItsColoursAndTexts)
{
    Insert("Lamp", [](CUser& user) {
        user.Type("Address", "300").Tab("Lamp").SetChecked("Use Text", true);
        // The text fields belong to the state picked on the page, so OFF has to be clicked before
        // its text is typed.
        user.Type("ON Text > Content", "Run").Click("OFF").Type("OFF Text > Content", "Idle");
        PickStateColors(user);
    });
    RunOnPanel();
    EXPECT_EQ(SubPart<CUnitText>(Part(0), {1, 1, 2, 1}).text.value, "Run");
    EXPECT_EQ(SubPart<CUnitText>(Part(0), {2, 1, 2, 1}).text.value, "Idle");

    // The bit is still off after the start, so the OFF colour comes first.
    EXPECT_TRUE(IsFilledWith(OnPanel(0), kBlue));
    m_panel.Psb().SetBit(300, true);
    EXPECT_TRUE(IsFilledWith(OnPanel(0), kRed));
    EXPECT_EQ(CountPixels(OnPanel(0), kBlue), 0);
}

TEST_F(LampsTest, OnlyTheChosenStateBlinksAndAtTheChosenSpeed)
{
    // Both lamps watch bit 300 and differ only in speed. The speed is captured by copy because the
    // callback outlives the call.
    const auto blinking = [](const QString& speed) {
        return [=](CUser& user) {
            user.Type("Address", "300").Tab("Twinkle").Click("ON").Click(speed);
            PickStateColors(user);
        };
    };
    const int slow = Insert("Lamp", blinking("Slow"));
    const int fast = Insert("Lamp", blinking("Fast"));
    RunOnPanel();
    // Only the ON state was set to twinkle, and the bit is still off, so no change may be seen.
    EXPECT_EQ(CountBlinks(slow, kBlue), 0);

    m_panel.Psb().SetBit(300, true);
    const int slowBlinks = CountBlinks(slow, kRed);
    EXPECT_GT(slowBlinks, 1);
    // The counts are compared with each other and not with fixed numbers, so the exact blink
    // periods may change as long as Fast stays faster.
    EXPECT_GT(CountBlinks(fast, kRed), slowBlinks);

    Edit(fast, [](CUser& user) {
        EXPECT_TRUE(user.Tab("Twinkle").IsChecked("Fast"));
        user.Click("Stop");
    });
    // Stop must remove the blinking action from the ON state, not leave an idle one behind.
    EXPECT_TRUE(SubPart(Part(fast), {1}).contained.empty());
}

TEST_F(LampsTest, AnotherFigureKeepsTheTextsAndTheirColours)
{
    Insert("Lamp", [](CUser& user) {
        user.Tab("Lamp").SetChecked("Use Text", true).Click("OFF").Type("OFF Text > Content", "Idle");
        PickColor(user, "OFF Text Color", kRed);
    });
    const QImage before = InEditor(0);
    Edit(0, [](CUser& user) {
        // The gallery is a sheet of its own and needs its own Ok() before the lamp's sheet is
        // accepted.
        user.Tab("Lamp").Open("Change Aspect", [](CUser& gallery) { EXPECT_TRUE(gallery.Choose("Figures", 3).Ok()); });
    });

    EXPECT_NE(InEditor(0), before);
    // Looked up after the edit, because the new figure may have replaced the units of the old one.
    const auto& text = SubPart<CUnitText>(Part(0), {2, 1, 2, 1});
    EXPECT_EQ(text.text.value, "Idle");
    EXPECT_EQ(text.foreColor.value, kRed);
}

TEST_F(LampsTest, AUserDefinedFigureKeepsItsTextAndCanBeHidden)
{
    Insert("Lamp", [](CUser& user) {
        user.Tab("Lamp").Click("OFF").Open("User Defined",
                                           [](CUser& library) { library.Choose("Materials", 0).Click("Open"); });
        PickColor(user, "OFF Text Color", kRed);
    });
    RunOnPanel();
    const QImage withPicture = OnPanel(0);
    EXPECT_GT(CountPixels(withPicture, kRed), 20);

    Edit(0, [](CUser& user) { user.Tab("Lamp").Click("Visible"); });
    RunOnPanel();
    const QImage textAlone = OnPanel(0);
    EXPECT_NE(textAlone, withPicture);
    // Text pixels and background pixels must add up to the whole area, so no trace of the picture
    // is left. This holds only while the text is drawn without blended edges.
    EXPECT_EQ(CountPixels(textAlone, kRed) + CountPixels(textAlone, View().GetNode().GetBackColor()),
              textAlone.width() * textAlone.height());
}

TEST_F(LampsTest, ANewLampStartsOnThePlcWhenThatIsTheProjectsOnlyDevice)
{
    Insert("Lamp", [](CUser& user) { EXPECT_EQ(user.Text("Device"), "Local registers"); });
    // The first lamp is placed before the port exists and the second after it. Only the second may
    // start on the PLC.
    AddPlcPort();
    Insert("Lamp", [](CUser& user) {
        EXPECT_EQ(user.Text("Device"), "PLC Port");
        EXPECT_EQ(user.Text("ObjType"), "0x");
    });
    Edit(0, [](CUser& user) { EXPECT_EQ(user.Text("Device"), "Local registers") << "a lamp that was placed before"; });
}

TEST_F(LampsTest, AButtonAndALampMeetInACoilOfThePlc)
{
    AddPlcPort();
    const auto coil = [](int address) {
        return [=](CUser& user) {
            user.Choose("Device", "PLC Port").Choose("ObjType", "0x").Type("Address", QString::number(address));
        };
    };
    const int button = Insert("Button", [&](CUser& user) {
        coil(5)(user);
        user.Tab("Operate").Click("Reverse");
    });
    const int lamp = Insert("Lamp", coil(5));
    // The control: a lamp on coil 6 must not react to coil 5.
    const int otherLamp = Insert("Lamp", coil(6));
    RunOnPanel();
    const QImage off = OnPanel(lamp);

    Tap(button);
    // The coil is written and read back through the PLC connection, which needs some panel time.
    m_panel.Advance(200ms);
    EXPECT_NE(OnPanel(lamp), off);
    EXPECT_EQ(OnPanel(otherLamp), off);
    Tap(button);
    m_panel.Advance(200ms);
    EXPECT_EQ(OnPanel(lamp), off);
}

TEST_F(LampsTest, ALampButtonShowsTheBitThatItOperatesOrAnotherOne)
{
    const int own = Insert("Lamp Button", [](CUser& user) {
        user.Type("Operate Object > Address", "300").Tab("General").Click("Reverse");
        PickStateColors(user);
    });
    const int other = Insert("Lamp Button", [](CUser& user) {
        // This button sets 301 but shows 300, so its own tap must not change its colour.
        user.Type("Operate Object > Address", "301").SetChecked("Monitoring object", true).Type("Address #2", "300");
        user.Tab("General").Click("Set ON");
        PickStateColors(user);
    });
    RunOnPanel();

    Tap(other);
    EXPECT_TRUE(m_panel.Psb().GetBit(301));
    EXPECT_TRUE(IsFilledWith(OnPanel(other), kBlue));
    Tap(own);
    EXPECT_TRUE(IsFilledWith(OnPanel(own), kRed));
    // Tapping the first button turns 300 on, and both show that bit.
    EXPECT_TRUE(IsFilledWith(OnPanel(other), kRed));
    Tap(own);
    EXPECT_TRUE(IsFilledWith(OnPanel(own), kBlue));
}

TEST_F(LampsTest, ALampButtonIsLockedByItsEnableBitAndActsOnlyWhenHeldForItsDelay)
{
    Insert("Lamp Button", [](CUser& user) {
        user.Type("Operate Object > Address", "300").Tab("General").Click("Set ON");
        user.Click("Enable control").Open("Enable control register", Register("PSB", 310));
        user.Click("Delay").Type("Time", "500");
    });
    RunOnPanel();
    const auto holdFor = [this](std::chrono::milliseconds time) {
        m_panel.Press(Middle(0));
        m_panel.Advance(time);
        m_panel.Release();
        return m_panel.Psb().GetBit(300);
    };

    // The locked hold lasts longer than the 500 ms delay, so only the lock can stop it. The
    // successful hold must come last, as Set ON would leave the bit on for the others.
    m_panel.Psb().SetBit(310, true);
    EXPECT_FALSE(holdFor(700ms));
    m_panel.Psb().SetBit(310, false);
    EXPECT_FALSE(holdFor(200ms));
    EXPECT_TRUE(holdFor(700ms));
}

TEST_F(LampsTest, CancelLeavesTheTextsOfALampButtonAlone)
{
    Insert("Lamp Button");
    // Gives the text different entries before the clone is taken, so a sheet that wrote back to
    // the part too early would be noticed.
    SubPart<CUnitText>(LastChild(SubPart(Part(0), {1, 1, 1})), {1}).SetLanguageTexts("Default", {"One", "Two"});
    const UnitPtr before = Part(0).Clone();

    // The clicks change the alignment and the shown state, but the sheet is left without Ok(), so
    // the part must stay equal to its clone.
    Inspect(0, [](CUser& user) { user.Tab("Aspect").Click("Right").Click("Pressed"); });

    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

} // namespace

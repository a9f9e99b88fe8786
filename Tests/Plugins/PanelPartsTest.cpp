/*
 * Runs parts that act on the panel rather than draw: a buzzer, a window that a bit calls up, and a
 * light control. A test inserts them with the editor, starts the project with RunOnPanel, sets
 * bits of Psb and steps the panel, and then looks at its beeps or pixels.
 */
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "Plugins/PluginTest.h"
#include "TempDll/Kit/SubPart.h"

namespace {

using PanelPartsTest = PluginTest;

TEST_F(PanelPartsTest, ABuzzerBeepsOnceWhenItsBitComesOn)
{
    Insert("Buzzer");
    RunOnPanel();
    m_panel.Step();
    EXPECT_TRUE(m_panel.beeps.empty());

    m_panel.Psb().SetBit(kFirstUserRegister, true);
    m_panel.Step();
    // The bit is still on in this second step; a part that beeped by level instead of by change
    // would count 2.
    m_panel.Step();
    EXPECT_EQ(m_panel.beeps.size(), 1);
}

TEST_F(PanelPartsTest, ACallWindowShowsItsWindowWhereItStandsWhileItsBitIsOn)
{
    AddWindow(5, {100, 80}, kRed);
    Insert("Call Window", [](CUser& user) {
        user.Type("Address", "320").Tab("Window").Type("Window ID", "5");
        user.Tab("Position").Type("X", "200").Type("Y", "100");
    });
    EXPECT_EQ(dynamic_cast<CUnitActCall&>(Part(0)).operand.value, 5);
    RunOnPanel();
    // The window of 100 by 80 stands at (200, 100), so this is its middle; 60 pixels further left,
    // x is 190 and lies outside.
    const QPoint inside(250, 140);

    m_panel.Psb().SetBit(kFirstUserRegister, true);
    m_panel.Step();
    EXPECT_NE(m_panel.Pixel(inside.x(), inside.y()), kRed) << "another bit";
    m_panel.Psb().SetBit(320, true);
    m_panel.Step();
    EXPECT_EQ(m_panel.Pixel(inside.x(), inside.y()), kRed);
    EXPECT_NE(m_panel.Pixel(inside.x() - 60, inside.y()), kRed) << "left of where the part stands";
    m_panel.Psb().SetBit(320, false);
    m_panel.Step();
    EXPECT_NE(m_panel.Pixel(inside.x(), inside.y()), kRed);
    Inspect(0, [](CUser& user) {
        EXPECT_EQ(user.Text("Address"), "320");
        EXPECT_EQ(user.Tab("Window").Text("Window ID"), "5");
        // The largest number that fits is 65535, so this is the first one refused.
        EXPECT_FALSE(user.Type("Window ID", "65536").Ok()) << "the panel keeps the number in 16 bits";
    });
}

TEST_F(PanelPartsTest, ALightControlTakesItsModeFromTheBitOfItsObjectPage)
{
    Insert("LCD Light Control", [](CUser& user) { user.Type("Address", "321").Tab("Position").Type("X", "40"); });
    Insert("Buzzer");
    RunOnPanel();
    EXPECT_EQ(SubPart<CUnitActVar>(Part(0), {-1}).address.value, 321);
    EXPECT_EQ(Part(0).GetPosition().x(), 40);

    // The light's action lets the parts after it run.
    m_panel.Psb().SetBit(321, true);
    // The buzzer was inserted after the light, so its beep shows that the run got past the light's
    // action.
    m_panel.Psb().SetBit(kFirstUserRegister, true);
    m_panel.Step();
    m_panel.Step();
    EXPECT_EQ(m_panel.beeps.size(), 1);
}

} // namespace

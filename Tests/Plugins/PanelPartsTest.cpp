#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "PlavEx/project/HstyWindow.h"
#include "Plugins/PluginTest.h"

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
    m_panel.Step();
    EXPECT_EQ(m_panel.beeps.size(), 1);
}

TEST_F(PanelPartsTest, ACallWindowShowsItsWindowWhereItStandsWhileItsBitIsOn)
{
    const CHstyPtr<CHstyPic> page = Project().GetUserWindows().CreatePage();
    page->SetNumber(5);
    Project().GetUserWindows().AddChild(page);
    auto& window = static_cast<CHstyWindow&>(*page);
    window.SetSize({100, 80});
    window.SetExactBackColor(kRed);
    Insert("Call Window", [](CUser& user) { user.Tab("Window").Type("Window ID", "5"); });
    EXPECT_EQ(dynamic_cast<CUnitActCall&>(Part(0)).operand.value, 5);
    RunOnPanel();
    const QPoint inside = Part(0).GetPosition() + QPoint(50, 40);

    EXPECT_NE(m_panel.Pixel(inside.x(), inside.y()), kRed);
    m_panel.Psb().SetBit(kFirstUserRegister, true);
    m_panel.Step();
    EXPECT_EQ(m_panel.Pixel(inside.x(), inside.y()), kRed);
    m_panel.Psb().SetBit(kFirstUserRegister, false);
    m_panel.Step();
    EXPECT_NE(m_panel.Pixel(inside.x(), inside.y()), kRed);
}

} // namespace

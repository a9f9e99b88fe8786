/*
 * Checks what a new project brings along on several panel models, and how system controls, alarm
 * windows and print windows behave once it runs. The tests change the project first, by switching
 * system controls on, binding variables to addresses or adding windows, and then call Run. From
 * there they set registers or tap parts, let time pass, and look at registers, pixels or printed
 * sheets. The system controls are reached through pointers into the common screen, so setting a
 * value through them edits the project itself.
 */
#include "Content/ContentTest.h"

#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/special/UnitPrint.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/AlarmWindow.h"
#include "PlavEx/project/PrintWindow.h"

using namespace std::chrono_literals;

namespace {

class TemplateProjects : public ContentTest
{
protected:
    // The controls are looked up on the common screen at each call, so a call made after that page
    // has changed reflects the change.
    SystemControls Controls() { return m_project->GetScreen(kCommonScreenNumber)->FillObjectPages(); }

    // Branch 0 is the one in which the control works. Both of its variables, where there is a
    // second, get the same address. A failed assertion leaves this helper but not the test that
    // called it.
    static void SwitchOn(const SystemControl& control, int address)
    {
        ASSERT_TRUE(control.branch && control.variable);
        *control.branch = 0;
        for (CUnitActVar* variable : {control.variable, control.nextVariable}) {
            if (variable)
                variable->address.value = address;
        }
    }
};

} // namespace

TEST_F(TemplateProjects, EveryModelStartsWithAScreenThatRunsAndTouchesNoUserRegister)
{
    const std::pair<NewProjectSettings, QSize> models[] = {
        {{"RH20", "RH700"}, {800, 480}},        {{"RH20", "RH430"}, {480, 272}}, {{"RH20", "RH570"}, {640, 480}},
        {{"RA20", "RA1010"}, {1024, 600}},      {{"PC", "PC720"}, {1280, 720}},  {{"PC", "PC1080"}, {1920, 1080}},
        {{"RA20", "RA1010", true}, {600, 1024}}};
    for (const auto& [model, size] : models) {
        SCOPED_TRACE(model.model.toStdString());
        NewProject(model);
        ASSERT_EQ(m_project->GetUserScreens().GetPages().size(), 1U);
        EXPECT_FALSE(QImage(m_project->GetPanel().GetPreviewPath()).isNull());
        Run();
        // A second of running gives the template time to write to the user registers, if it did so
        // at all.
        Advance(1s);
        EXPECT_EQ(CurrentScreen(), 1);
        EXPECT_EQ(Picture().size(), size);
        for (int address = kRegister; address < kRegister + 10; ++address)
            EXPECT_EQ(Psw().GetWord(address), 0);
    }
}

TEST_F(TemplateProjects, EveryModelSaysWhenItsPlcStopsAnswering)
{
    constexpr ColorRef kDanger = Rgb(220, 53, 53);
    constexpr int kNoAnswer = 15;
    for (const NewProjectSettings& model :
         {NewProjectSettings{"RH20", "RH430"}, {"RH20", "RH700"}, {"RA20", "RA1010", true}}) {
        SCOPED_TRACE(model.model.toStdString());
        NewProject(model);
        // A panel may show a colour differently from how it is defined, so pixels are compared
        // with the converted one.
        const ColorRef kBanner = m_project->GetPanel().ConvertColorRef(kDanger);
        Run();
        const Rect top = Rect::FromSize(0, 0, Picture().width(), 48);
        EXPECT_EQ(CountPixels(top, kBanner), 0);

        Psb().SetBit(kNoAnswer, true);
        Step();
        const QImage picture = Picture();
        // Row 24 is halfway down the 48 rows looked at. The scan finds the first banner pixel and
        // the one past the last, so a centred banner from 200 to 600 on a width of 800 gives 200 +
        // 600 = 800.
        int left = picture.width(), right = 0;
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, 24) == ToQRgb(kBanner))
                left = std::min(left, x), right = x + 1;
        }
        // Without a banner, left + right would equal the width as well, so this count is what
        // shows that there is one.
        EXPECT_GT(CountPixels(top, kBanner), 1000);
        EXPECT_NEAR(left + right, picture.width(), 1) << "in the middle";
        SaveScreenshot(picture, "new-project-no-answer-" + model.model);

        Psb().SetBit(kNoAnswer, false);
        Step();
        EXPECT_EQ(CountPixels(top, kBanner), 0);
    }
}

TEST_F(TemplateProjects, TheBannerIsAPartThatTheEngineerMayDelete)
{
    CHstyPic& common = *m_project->GetScreen(kCommonScreenNumber);
    const auto nodes = common.GetPartNodes();
    const auto notice = std::ranges::find_if(
        nodes, [](const CHstyUnit* node) { return node->GetPart()->GetDisplayName() == "PLC notice"; });
    ASSERT_NE(notice, nodes.end());
    EXPECT_FALSE((*notice)->GetPart()->HasFlag(UnitFlag::System));
    common.RemoveChild(*notice);
    EXPECT_EQ(common.GetPartNodes().size(), 3U);
    // The controls are fetched after the removal, which shows that finding them doesn't depend on
    // the banner.
    SwitchOn(Controls().reportScreen, 301);
    Run();
    Psb().SetBit(15, true);
    Step();
    EXPECT_EQ(Psw().GetWord(301), 1) << "the controls are still found";
}

TEST_F(TemplateProjects, ARegisterChangesTheScreenAndAnotherReportsIt)
{
    // Asking for screen 7 puts it into the project, so that the request for it below has a target.
    Screen(7);
    SwitchOn(Controls().changeScreen, 300);
    SwitchOn(Controls().reportScreen, 301);
    Run();
    EXPECT_EQ(Psw().GetWord(301), 1);

    // There is no screen 99, so that request leaves screen 7 in place. Its register goes back to 0
    // all the same.
    for (const auto& [request, screen] : {std::pair{7, 7}, {99, 7}, {1, 1}}) {
        Psw().SetWord(300, request);
        Advance(100ms);
        EXPECT_EQ(CurrentScreen(), screen);
        EXPECT_EQ(Psw().GetWord(300), 0);
        EXPECT_EQ(Psw().GetWord(301), screen);
    }
}

TEST_F(TemplateProjects, TheTimeIsExportedOnceASecond)
{
    SwitchOn(Controls().outputTime, 300);
    Run();
    Advance(600ms);
    int address = 300;
    // Six BCD words from the year down to the second. The seventh is still 0, so the export stops
    // after six.
    for (const int field : {0x2024, 0x05, 0x06, 0x07, 0x08, 0x09, 0})
        EXPECT_EQ(Psw().GetWord(address++), field);

    // Wiping the second shows when it is next written. The exports come 0.5 s and 1.5 s after the
    // start, so at 1.2 s the word is still 0 and at 1.6 s it holds 0x10.
    Psw().SetWord(305, 0);
    Advance(600ms);
    EXPECT_EQ(Psw().GetWord(305), 0);
    Advance(400ms);
    EXPECT_EQ(Psw().GetWord(305), 0x10);
}

TEST_F(TemplateProjects, PartsAndSystemControlsWorkOnAPlcsRegisters)
{
    constexpr uint8_t kHoldingRegisters = 3;
    CComInfo plc(nullptr, LinkKind::Serial);
    plc.SetPortIndex(kPlcLink);
    plc.SetDeviceFile("modbus_rtu", true);
    m_project->ApplyPortDeviceChange(kPlcLink, plc);
    // Moves a variable from the panel's own registers to the PLC, with a different object type for
    // bits and for words. OnDevicesChanged comes last because it fits the variable to the link and
    // type just set.
    const auto bind = [](CUnitActVar& variable, int address) {
        variable.linkIndex = kPlcLink;
        variable.objectType = variable.kind == ObjectKind::Bit ? 0 : kHoldingRegisters;
        variable.address.value = address;
        variable.OnDevicesChanged(FitFlags::ResetStation);
    };

    Screen(7);
    const SystemControls controls = Controls();
    // SwitchOn is called for the branch that it sets; the address 0 is replaced by the bindings
    // that follow.
    SwitchOn(controls.changeScreen, 0);
    bind(*controls.changeScreen.variable, 1);
    bind(*controls.changeScreen.nextVariable, 1);
    SwitchOn(controls.outputTime, 0);
    bind(*controls.outputTime.variable, 10);
    CUnit& toggle = Insert(111);
    // The three variables of the toggle share bit 3, so that it shows the state that it has itself
    // switched.
    for (const auto path : {std::initializer_list<int>{-2}, {4, 1, 2}, {4, 1, 2, -1, -1}})
        bind(At<CUnitActVar>(toggle, path), 3);
    CUnit& month = Insert(117, {300, 100});
    // The export starts at register 10 with the year, so the month is in 11.
    bind(At<CUnitActVar>(month, {2, -2}), 11);
    CUnit& request = Insert(107, {500, 100});
    bind(At<CUnitActVar>(request, {4, 1, 1}), 1);
    // The button writes 7 into register 1, where the control that changes the screen looks for
    // requests.
    At<CUnitActVarWrite>(request, {4, 1, 1}).data.value = "7";
    Run();

    for (const char* caption : {"ON", "OFF"}) {
        Tap(Middle(toggle));
        Advance(600ms);
        EXPECT_TRUE(Shows(At<CUnitText>(toggle, {1, 1, 1, 2, 1}), caption));
    }
    EXPECT_TRUE(Shows(At<CUnitText>(month, {2, 2}), "5"));
    Tap(Middle(request));
    Advance(100ms);
    EXPECT_EQ(CurrentScreen(), 7);
}

TEST_F(TemplateProjects, AnAlarmWindowPopsUpClosesAndComesBackAfterItsCycle)
{
    auto& window = dynamic_cast<CAlarmWindow&>(AddPage(m_project->GetAlarmWindows(), 61007));
    window.GetTriggerVariable()->address.value = 300;
    window.SetPopupCycle(5);
    window.SetPopupPosition({200, 100});
    // The middle of the key is relative to the window, so the place where the window pops up is
    // added. The key is the window's last part.
    const QPoint okKey = QPoint(200, 100) + Middle(*window.GetPartNodes().back()->GetPart());
    const auto isOpen = [&] { return Pixel(205, 250) == window.GetBackColor(); };
    Run();
    EXPECT_FALSE(isOpen());

    Psb().SetBit(300, true);
    Step();
    EXPECT_TRUE(isOpen());
    SaveScreenshot(Picture(), "content-alarm-window");
    Tap(okKey);
    // The bit stays on all the while. Four seconds after the tap the window is still closed, and
    // at five its cycle brings it back.
    Advance(4s);
    EXPECT_FALSE(isOpen());
    Advance(1s);
    EXPECT_TRUE(isOpen());
}

TEST_F(TemplateProjects, APrintWindowPrintsItsPartsOnceForEachRiseOfItsBit)
{
    auto& window = dynamic_cast<CPrintWindow&>(AddPage(m_project->GetPrintWindows(), 62003));
    window.GetTriggerVariable()->address.value = 300;
    window.SetSize({200, 100});
    window.SetPrintSettings({PaperDirection::Vertical, true});
    EXPECT_TRUE(window.GetPrintSettings().cut);
    const CUnit& lamp = *window.AddNewUnit(LoadUnitTemplate(110, *m_project)).GetPart();
    const ColorRef offColor = lamp.GetChild(1)->GetChild(0)->GetPublishedIntByName("OffStatusColor");
    Run();

    // The second pair keeps the bit on and prints nothing more. It has to fall before the next
    // rise gives a second sheet.
    for (const auto& [bit, sheets] : {std::pair{true, 1U}, {true, 1U}, {false, 1U}, {true, 2U}}) {
        Psb().SetBit(300, bit);
        Advance(200ms);
        ASSERT_EQ(printed.size(), sheets);
    }
    EXPECT_EQ(printed.back().size(), QSize(200, 100));
    EXPECT_EQ(FromQRgb(printed.back().pixel(28, 44)), offColor);
    // The same point shows the lamp on the sheet but plain white on the screen, so the window is
    // printed without being displayed.
    EXPECT_EQ(Pixel(28, 44), kWhite);
}

/*
 * Checks the system settings dialog, whose pages write to two places: values of the project
 * itself, and system parts on its common screen. Edit opens the dialog through the Setting command
 * and runs a script in it. Afterwards the tests read the project's getters, or call
 * FillObjectPages on the common screen to reach the parts. They show that an OK without edits
 * changes nothing, that a refused OK writes nothing, and that edits spread over several pages are
 * undone together.
 */
#include "EditorSupport/EditorTest.h"
#include "FormSupport/Tree.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/RunData.h"

#include <QLineEdit>

namespace {

class SystemSettingsTest : public EditorTest
{
protected:
    void Edit(const CUser::Script& script)
    {
        DriveDialog([this] { Run(Command::Setting); }, script);
    }

    // The pages for screen control and clock keep their data in parts on this screen, so tests
    // look here for what has no getter in the project.
    CHstyScreen& CommonScreen() const { return *Project().GetScreen(kCommonScreenNumber); }
};

TEST_F(SystemSettingsTest, VisitingEveryPageChangesNothing)
{
    // The first OK gives the project its four serial ports.
    Edit([](CUser& user) { user.Ok(); });
    Project().SetScreenSaverLatency(7);
    // Reopening clears the modified flag set by the lines above, so a later change of the flag can
    // only come from the dialog.
    SaveAndReopen();
    VisitAndCancel([this] { Run(Command::Setting); });
    EXPECT_FALSE(Project().IsModified());
    Edit([](CUser& user) {
        EXPECT_EQ(user.Tabs(), (QStringList{"Para", "Interactive", "Panel", "Device", "Project", "Clock", "Font"}));
        EXPECT_TRUE(user.VisitTabs("settings").Ok());
    });
    // OK writes each page back, so a page that read a value and returned it altered would show up
    // here or in the latency below.
    EXPECT_FALSE(Project().IsModified());
    EXPECT_EQ(Project().GetScreenSaverLatency(), 7);
}

TEST_F(SystemSettingsTest, EditsOnAllPagesArriveAndAreOneStepToUndo)
{
    Edit([](CUser& user) {
        user.Type("Start Screen No.", "4").Choose("Latency Time", "After 2 Hour").Click("Close LCD");
        user.Choose("Points", "24 Point").Click("bottom to top").Type("time-out period", "900");
        user.Tab("Interactive").Click("Control screen change").Type("Address", "300");
        SelectInTree(user.Tab("Device"), "Devices", "Expand Port").Choose("Device", "Modbus RTU");
        EXPECT_TRUE(user.Tab("Project").Type("Author", "Ann").Ok());
    });
    EXPECT_EQ(Project().GetStartScreen(), 4);
    // The latency is stored in minutes, so two hours give 120.
    EXPECT_EQ(Project().GetScreenSaverLatency(), 120);
    // "Close LCD" is stored as screen number 0 and not as a flag of its own.
    EXPECT_EQ(Project().GetScreenSaverScreen(), 0);
    EXPECT_EQ(Project().GetPrinterPoints(), 1);
    EXPECT_EQ(Project().GetPrinterVertical(), 1);
    EXPECT_EQ(Project().GetStationTimeout(), 900);
    EXPECT_EQ(Project().GetAuthor(), "Ann");
    EXPECT_TRUE(Project().GetDevice(2));
    const SystemControls controls = CommonScreen().FillObjectPages();
    // Branch 0 is the enabled state and 1 the disabled one: the clicked control has 0, while the
    // untouched report control stays at 1.
    EXPECT_EQ(*controls.changeScreen.branch, 0);
    EXPECT_EQ(*controls.reportScreen.branch, 1);
    EXPECT_EQ(controls.changeScreen.variable->address.value, 300);
    // One typed address goes to both variables of the control, which must stay on the same
    // register.
    EXPECT_EQ(controls.changeScreen.nextVariable->address.value, 300);

    // A single undo has to take back the project's values, the new device and the part on the
    // common screen together.
    Run(Command::Undo);
    EXPECT_EQ(Project().GetStartScreen(), 1);
    EXPECT_FALSE(Project().GetDevice(2));
    EXPECT_EQ(*CommonScreen().FillObjectPages().changeScreen.branch, 1);
}

TEST_F(SystemSettingsTest, PasswordsAreMaskedAndARefusedOneLeavesTheProjectAsItWas)
{
    Edit([this](CUser& user) {
        // The misspelt caption is the text by which the control is found, so it must match the
        // dialog letter for letter. The number typed is one above the largest permitted, 999999.
        user.Type("Start Screen No.", "9").Click("Passowrd").Choose("Level", "Level2").Type("Password", "1000000");
        EXPECT_EQ(static_cast<QLineEdit&>(user.Find("Password")).echoMode(), QLineEdit::Password);
        // The bad number belongs to level 2, but OK is pressed with level 3 chosen and another
        // page in front. The check must cover all levels, not just the visible one.
        EXPECT_FALSE(user.Choose("Level", "Level3").Type("Password", "33").Tab("Project").Ok());
        EXPECT_EQ(m_messages.Take(), QStringList{"the 2 password error[num: 0-999999]!"});
        // The start screen 9 was valid, yet it isn't stored either: nothing is written until every
        // page passes.
        EXPECT_EQ(Project().GetStartScreen(), 1);
        // No level is chosen here. The 12 ends up as the second password, so the refusal must have
        // brought the dialog back to the level at fault.
        EXPECT_TRUE(user.Type("Password", "12").Ok());
    });
    EXPECT_EQ(Project().GetUserPasswords(), (UserPasswords{0, 12, 33}));

    // Turning the password option off again clears all three numbers instead of keeping them out
    // of sight.
    Edit([](CUser& user) { user.Click("Passowrd").Ok(); });
    EXPECT_EQ(Project().GetUserPasswords(), UserPasswords{});
}

TEST_F(SystemSettingsTest, AnotherModelScalesTheScreensAndCanBeTurned)
{
    Draw("Rectangle", Rect::FromSize({400, 240}, {200, 120}));
    const Rect before = PartRects().front();
    Edit([](CUser& user) {
        // Set in the same OK as the new model, to show that a part edited on one page survives the
        // scaling started by another.
        user.Tab("Clock").Click("Export the current time").Type("Address", "400");
        EXPECT_FALSE(user.Tab("Panel").IsShown("Turn screen"));
        EXPECT_TRUE(user.Choose("Model", "RH570 (5.7 inch)").Click("Same Ratio").Ok());
    });
    EXPECT_EQ(Project().GetLcdSize(), QSize(640, 480));
    // The left edge follows the panel's width from 800 to 640: 400 * 640 / 800 = 320.
    EXPECT_EQ(PartRects().front().left, 320);
    EXPECT_EQ(CommonScreen().FillObjectPages().outputTime.variable->address.value, 400);
    EXPECT_FALSE(BuildRunData(Project(), RunMode::Offline).isEmpty());
    Run(Command::Undo);
    EXPECT_EQ(Project().GetLcdSize(), QSize(800, 480));
    // The whole rectangle must match, so undo has to give back the exact former position, without
    // a rounding error from scaling twice.
    EXPECT_EQ(PartRects().front(), before);

    Edit([](CUser& user) {
        user.Tab("Panel")
            .Choose("Model", "RA1010 (10.1 inch)")
            .Click("Turn screen")
            .Click("Same Size")
            .Screenshot("settings-turned");
        EXPECT_TRUE(user.Text("Description").startsWith("600*1024,"));
        user.Ok();
    });
    // The panel of 1024 by 600 is turned, so its width and height are swapped.
    EXPECT_EQ(Project().GetLcdSize(), QSize(600, 1024));
}

TEST_F(SystemSettingsTest, AModelThatTheCatalogueLacksIsKeptAndRegisterSizesAreRounded)
{
    // Puts in a model name that the catalogue has no entry for. The list then shows an empty text,
    // and OK must not take that as a new choice.
    Project().SetPanelModel("RH20", "Retired", false);
    Edit([this](CUser& user) {
        EXPECT_EQ(user.Tab("Panel").Text("Model"), "");
        user.Open("Set parameter", [this](CUser& sizes) {
            sizes.Type("PFW Num", "1000").Type("VisPSW Num", "256").Type("PriPSW Num", "300").Type("Cache Num", "0");
            // PSB needs at least one register, whereas the cache passes with 0. The refused dialog
            // stays open, so just this field has to be corrected.
            EXPECT_FALSE(sizes.Type("PSB Num", "0").Screenshot("settings-sizes").Ok());
            EXPECT_EQ(m_messages.Take(), QStringList{"Flash register number can not be negative!"});
            EXPECT_TRUE(sizes.Type("PSB Num", "512").Ok());
        });
        user.Ok();
    });
    // Sizes are rounded up to the next multiple of 256: 1000 becomes 4 * 256 = 1024 and 300
    // becomes 2 * 256 = 512. The sizes that fit already, 256, 0 and 512, are not mentioned.
    EXPECT_EQ(m_messages.Take(), QStringList{"The number of objects can only be a multiple of 256!\r\n"
                                             "PFW Number:  1000 -> 1024\r\nThe hidden PSW number:  300 -> 512"});
    EXPECT_EQ(Project().GetMemorySizes(), (MemorySizes{1024, 256, 512, 0, 512}));
    EXPECT_EQ(Project().GetPanel().GetModelName(), "Retired");
}

TEST_F(SystemSettingsTest, WithoutSystemPartsTheirPagesAreLeftOut)
{
    for (CHstyUnit* node : CommonScreen().GetPartNodes())
        CommonScreen().RemoveChild(node);
    // Compared with the full set of seven tabs, Interactive and Clock are gone, as the parts that
    // they edit no longer exist.
    Edit([](CUser& user) { EXPECT_EQ(user.Tabs(), (QStringList{"Para", "Panel", "Device", "Project", "Font"})); });
}

} // namespace

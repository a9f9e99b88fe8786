/*
 * Runs the New command's wizard the way a user would and checks the project that comes out of it.
 * RunWizard opens the dialog and hands it to a script, which picks a model in the tree, sets up
 * devices and ends with OK or Cancel; the expectations after it read the finished project. The
 * wizard remembers choices in the process-wide source options, so the fixture clears them before
 * each test. One test goes on through a save, a reopening and a register sheet, and the last one
 * repeats the wizard for each model that the catalogue lists.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlavExLib/Environment.h"
#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Dll/Sheetry/Property.h"
#include "EditorSupport/EditorTest.h"
#include "FormSupport/Tree.h"
#include "PlavEx/catalogue/ModelChoice.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/project/RunData.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/tree/UndoManager.h"

namespace {

class ProjectWizardTest : public EditorTest
{
protected:
    ProjectWizardTest()
    {
        // The options are a singleton that outlives the fixture. Without this reset the wizard
        // would open with the panel and device of an earlier test, and Next would not start out
        // disabled.
        CSourceOptionDat::Instance().SetPanel({}, {});
        CSourceOptionDat::Instance().SetDevice({}, {});
    }

    /// Changes to the open project are dropped.
    void RunWizard(const CUser::Script& script)
    {
        // Set anew on each run, since a test may call this repeatedly, and each later run finds
        // the project that the former one made.
        m_messages.answers = {Answer::No};
        DriveDialog([this] { Run(Command::New); }, script);
    }

    static CUser& ChooseModel(CUser& user, const QString& text)
    {
        return SelectInTree(user, "Please select Monitors", text);
    }
};

TEST_F(ProjectWizardTest, ANetworkDeviceOfTheWizardIsOfferedForRegisters)
{
    RunWizard([this](CUser& user) {
        // Next needs a model: it is disabled with nothing chosen, and also on a series node, which
        // only groups models.
        EXPECT_FALSE(user.Screenshot("wizard-start").IsEnabled("Next >"));
        EXPECT_FALSE(ChooseModel(user, "RH20 SERIES").IsEnabled("Next >"));
        EXPECT_FALSE(ChooseModel(user, "RH700 (7 inch)").IsShown("Turn Screen"));
        user.Screenshot("wizard-model").Click("Next >").Screenshot("wizard-plc-port");
        EXPECT_EQ(user.Text("Device"), "Do not use PLC Port") << "a PC reaches its PLC over the network";
        EXPECT_THAT(user.Entries("Device"), testing::Contains("Modbus RTU"));

        SelectInTree(user, "Devices", "Net Device").Screenshot("wizard-own-net");
        // The name is asked for in a dialog of its own, which the inner script must close before
        // the address can be typed on the wizard's page.
        user.Open("New", [](CUser& name) { name.Type("Name", "Boiler").Screenshot("wizard-device-name").Ok(); });
        user.Type("IP", "10.0.0.7").Type("Port", "5020").Screenshot("wizard-net-device").Click("Next >");

        // The refused OK leaves the wizard open, so the same script can correct the name and
        // finish.
        EXPECT_FALSE(user.Type("Name", "").Ok());
        EXPECT_EQ(m_messages.Take(), QStringList{"Project name can not be empty!"});
        EXPECT_TRUE(user.Type("Name", "Plant").Type("Author", "Ann").Screenshot("wizard-name").Ok());
    });
    EXPECT_EQ(Project().GetName(), "Plant");
    EXPECT_EQ(Project().GetAuthor(), "Ann");
    // Whatever the wizard did to fill the project must not be left as a step that the user could
    // undo.
    EXPECT_FALSE(Project().GetUndoManager()->CanUndo());

    // From here on the checks read what the file holds, not the objects that the wizard left in
    // memory.
    SaveAndReopen();
    // An unused PLC port may be absent or present without a device file; both count as not used.
    const CComInfo* plc = Project().GetPort(kPlcLink);
    EXPECT_TRUE(!plc || plc->GetDeviceFile().isEmpty());
    const CComInfo& port = *Project().GetPort(kFirstNetLink);
    EXPECT_EQ(port.GetDeviceFile(), "modbus_tcp");
    EXPECT_EQ(port.GetModbusPara().ip, 0x0A000007u);
    EXPECT_EQ(port.GetModbusPara().port, 5020u);
    EXPECT_EQ(port.GetModbusPara().protocol, NetProtocol::Tcp);

    CUnitActVarRead variable(Project());
    // The variable starts on the local link, so the link index checked at the end can only come
    // from choosing the device by the name typed in the wizard.
    variable.SetWordObject(kLocalLink);
    CProperty sheet("Object");
    sheet.Add<CObjPageCommon>().AddItem(variable).AddStation();
    EXPECT_TRUE(CUser(sheet).Choose("Device", "Boiler").Type("Station > Station", "7").Ok());
    EXPECT_EQ(variable.linkIndex, kFirstNetLink);
}

TEST_F(ProjectWizardTest, TurningTheScreenGivesAnUprightProjectAndTheChoicesAreRemembered)
{
    RunWizard([](CUser& user) {
        ChooseModel(user, "RH430 (4.3 inch)").Click("Next >");
        // This model has no Expand Port, but the one chosen after going back has. The device page
        // must therefore follow the new model and not keep the list of the first.
        EXPECT_FALSE(TreeTexts(user, "Devices").contains("Expand Port"));
        user.Choose("Device", 0).Click("< Back");
        // Grabs the preview as pixels, so that the turn has to change what is drawn and not just
        // the description.
        const auto picture = [&user] { return user.Find("Preview").grab().toImage(); };
        ChooseModel(user, "RA1010 (10.1 inch)");
        const QImage upright = picture();
        user.Click("Turn Screen").Screenshot("wizard-turned");
        EXPECT_NE(picture(), upright);
        EXPECT_TRUE(user.Text("Description").startsWith("600*1024, 10.1 inch"));
        EXPECT_TRUE(TreeTexts(user.Click("Next >"), "Devices").contains("Expand Port"));
        SelectInTree(user, "Devices", "DownLoad Port").Choose("Device", "Modbus RTU").Click("Next >").Ok();
    });
    // The model is 1024*600, and turning it swaps width and height.
    EXPECT_EQ(Project().GetLcdSize(), QSize(600, 1024));
    EXPECT_TRUE(Project().GetPort(1)->IsEmpty());

    // Kept to compare addresses: a cancelled wizard must leave the very same project object open,
    // not an equal copy.
    const CHstyProject* before = &Project();
    RunWizard([](CUser& user) {
        // The model is remembered but its turn is not, so the description is back to 1024 by 600.
        EXPECT_TRUE(user.Text("Description").startsWith("1024*600"));
        EXPECT_EQ(SelectInTree(user.Click("Next >"), "Devices", "DownLoad Port").Text("Device"), "Modbus RTU");
        user.Cancel();
    });
    EXPECT_EQ(&Project(), before);
}

TEST_F(ProjectWizardTest, EveryModelsTemplateGivesAProjectThatCompiles)
{
    for (const QString& series : CEnvironment::Instance().LoadAllPanelSerial()) {
        for (const QString& model : CEnvironment::Instance().LoadAllPanelName(series)) {
            // Names the model in a failure, which would otherwise not tell the rounds of the loop
            // apart.
            SCOPED_TRACE(model.toStdString());
            RunWizard([&](CUser& user) {
                // Both pages are passed without a device choice, so the project rests on the
                // model's template and the wizard's defaults.
                ChooseModel(user, ModelChoice{series, model}.GetDisplayName()).Click("Next >").Click("Next >").Ok();
            });
            EXPECT_TRUE(Project().GetPanel().IsModel(series, model));
            // The screen open in the editor must be the one that the template names as its start
            // screen.
            EXPECT_EQ(View().GetNode().GetNumber(), Project().GetStartScreen());
            EXPECT_FALSE(BuildRunData(Project(), RunMode::Online).isEmpty());
        }
    }
}

} // namespace

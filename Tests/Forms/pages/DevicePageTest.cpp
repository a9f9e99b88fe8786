/*
 * Drives the page of a project's communication devices as a user would, and checks what the
 * project holds afterwards. The page is filled from the project, a script works it while the sheet
 * is modal, and the project gets the page's state back only if the sheet ends with OK. Checks
 * inside a script therefore see pending state, and checks after it see what was stored. Messages
 * gather in the fixture's log, and taking them empties it, so that the next check sees only newer
 * ones.
 */
#include "Dll/LinkPage/PageDevice.h"
#include "Dll/LinkPage/SerialInfoDlg.h"
#include "Dll/Sheetry/Property.h"
#include "FormSupport/Tree.h"
#include "PlavEx/transfer/ComList.h"
#include "ProjectSupport/TestProject.h"

#include <QLineEdit>

namespace {

// GoogleTest makes a new object for each test, so nothing carries over between tests, whereas two
// calls of Edit in one test work on the same project.
class DevicePageTest : public testing::Test
{
protected:
    /// Works the page, and writes it back if the script ends it with OK.
    static void Edit(CHstyProject& project, const CUser::Script& script, const QString& model = {})
    {
        CNoApplySheet sheet("Devices");
        auto& page = sheet.Add<CPageDevice>();
        page.SetComMessage(project);
        if (!model.isEmpty())
            page.SaveCurSetPanelName(model);
        // DoModal returns only once the script has closed the sheet; the result below is
        // meaningful from then on.
        DriveDialog([&] { sheet.DoModal(); }, script);
        if (sheet.result() == QDialog::Accepted)
            page.GetComMessage(project);
    }

    static CUser& Select(CUser& user, const QString& item) { return SelectInTree(user, "Devices", item); }
    // The name passes the page's own checks here, unlike in SetNetDevice, which puts a device
    // straight into the project.
    static CUser& AddDevice(CUser& user, const QString& group, const QString& name)
    {
        return Select(user, group).Open("New", [&](CUser& dialog) { dialog.Type("Name", name).Ok(); });
    }

    void SetNetDevice(int link, const QString& name, const QString& file = "modbus_tcp")
    {
        const CHstyPtr<CComInfo> port = CreateComInfo(LinkKind::Network, nullptr);
        port->SetDisplayName(name);
        port->SetDeviceFile(file, true);
        m_project.GetComList().SetPort(link, *port);
    }

    // The reference is read again after an edit, to see which link the variable ended on.
    CUnitActVar& AddVariableOn(int link)
    {
        auto& variable = m_project.Add<CUnitActVarRead>(m_project.Screen());
        variable.SetWordObject(link);
        return variable;
    }

    // Declared before the project, so it is constructed first and destroyed last.
    CMessageLog m_messages;
    CTestProject m_project;
};

TEST_F(DevicePageTest, SerialParametersKeepWhatNoButtonStandsForAndRefuseWhatWouldWrap)
{
    const SerialPara unusual{.baudRate = 1200, .stopBits = StopBits::OneAndHalf, .dataBits = 5};
    EXPECT_EQ(FormatSerialPara(unusual), "1200, 5, Even, 1.5");
    CSerialInfoDlg dialog(unusual);
    CUser user(dialog);
    // 256 is one more than eight bits hold and 65536 one more than sixteen do: cut to size, both
    // would become 0.
    EXPECT_FALSE(user.Screenshot("device-serial").Type("Retry Times", "256").Ok());
    // The retry count is made valid again first, so that only the delay can be refused.
    EXPECT_FALSE(user.Type("Retry Times", "3").Type("Send delay time", "65536").Ok());
    EXPECT_EQ(m_messages.Take().size(), 2);
    EXPECT_TRUE(user.Type("Send delay time", "0").Ok());
    // The whole structure is compared, so 5 data bits and 1.5 stop bits must have come through two
    // refusals and an OK.
    EXPECT_EQ(dialog.GetPara(), unusual);
}

TEST_F(DevicePageTest, DevicesThatTheCatalogueLacksSurviveBeingShown)
{
    m_project.GetPort(1)->SetDeviceFile("old_serial");
    SetNetDevice(kFirstNetLink, "Press", "old_net");
    // Taken before the page opens, since showing an unknown device could already replace its
    // parameters with defaults.
    const SerialPara serial = m_project.GetPort(1)->GetSerialPara();
    const ModbusPara network = m_project.GetPort(kFirstNetLink)->GetModbusPara();
    Edit(m_project, [](CUser& user) {
        EXPECT_EQ(user.Text("Device"), "old_serial");
        // Moving to the other device makes the page leave the first one, so both are shown before
        // OK.
        EXPECT_EQ(Select(user, "Press").Text("Device > Device"), "old_net");
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(m_project.GetPort(1)->GetDeviceFile(), "old_serial");
    EXPECT_EQ(m_project.GetPort(1)->GetSerialPara(), serial);
    EXPECT_EQ(m_project.GetPort(kFirstNetLink)->GetDeviceFile(), "old_net");
    EXPECT_EQ(m_project.GetPort(kFirstNetLink)->GetModbusPara(), network);
}

TEST_F(DevicePageTest, NoVariablePassesToAnotherPlcWhenADeviceIsDeleted)
{
    SetNetDevice(kFirstNetLink, "Device1");
    SetNetDevice(kFirstNetLink + 1, "Device2");
    const CUnitActVar& onFirst = AddVariableOn(kFirstNetLink);
    const CUnitActVar& onSecond = AddVariableOn(kFirstNetLink + 1);
    Edit(m_project, [](CUser& user) {
        Select(user, "Device1").Click("Delete");
        // The deleted device's name is free again and is offered for the new one, so a variable
        // matched by name would pass to the wrong device.
        Select(user, "Net Device").Open("New", [](CUser& dialog) {
            EXPECT_EQ(dialog.Text("Name"), "Device1");
            dialog.Ok();
        });
        user.Ok();
    });
    // The variable of the deleted device falls back to the local link, although a device of the
    // same name exists again.
    EXPECT_EQ(onFirst.linkIndex, kLocalLink);
    EXPECT_EQ(m_project.GetPort(onSecond.linkIndex)->GetDisplayName(), "Device2");

    // The second edit finds the first network link free: the replacement made in the first edit
    // didn't take the link of the device deleted there.
    Edit(m_project, [](CUser& user) { AddDevice(user, "Net Device", "Later").Ok(); });
    EXPECT_EQ(m_project.GetPort(kFirstNetLink)->GetDisplayName(), "Later");
}

// A register names its device in one byte.
TEST_F(DevicePageTest, NoDeviceIsAddedPastTheLastLinkThatARegisterCanName)
{
    // Fills the links up to the one before kLastLink, which leaves room for exactly one more
    // device.
    for (int link = kFirstNetLink; link < kLastLink; ++link)
        SetNetDevice(link, QString("Oven%1").arg(link));
    Edit(m_project, [this](CUser& user) {
        AddDevice(user, "Net Device", "Last");
        EXPECT_EQ(m_messages.Take(), QStringList());
        // Clicked and not opened, because a message comes instead of the dialog for a name.
        Select(user, "Net Device").Click("New");
        EXPECT_EQ(m_messages.Take(),
                  QStringList("A register names devices on links up to 255, and no link is free for another device."));
        user.Ok();
    });
    EXPECT_EQ(m_project.GetPort(kLastLink)->GetDisplayName(), "Last");
    EXPECT_EQ(m_project.GetPort(kLastLink + 1), nullptr);
}

TEST_F(DevicePageTest, NamesAreUniqueAndOnlyAddedDevicesCanBeRenamedOrDeleted)
{
    SetNetDevice(kFirstNetLink, "Oven");
    Edit(m_project, [this](CUser& user) {
        // The sheet opens on a built-in port, which can be neither deleted nor renamed.
        EXPECT_FALSE(user.IsEnabled("Delete") || user.IsEnabled("Rename"));
        EXPECT_FALSE(Select(user, "COM Device").IsEnabled("New"));
        // Names are compared without regard to case: "OVEN" meets the device "Oven", and "plc
        // port" below meets the built-in "PLC Port".
        AddDevice(user, "Net Device", "OVEN");
        Select(user, "Oven").Open("Rename", [](CUser& dialog) { dialog.Type("Name", "plc port").Ok(); });
        EXPECT_EQ(m_messages.Take(), QStringList(2, "The device already exists, please re-set!"));
        user.Open("Rename", [](CUser& dialog) { dialog.Type("Name", "Kiln").Ok(); });
        EXPECT_EQ(TreeTexts(user, "Devices").last(), "Kiln");
        EXPECT_TRUE(user.Click("Delete").IsShown("Single mode"));
        // Cancel keeps Edit from writing the page back, so the rename and the deletion are both
        // dropped and "Oven" is still there below.
        user.Cancel();
    });
    EXPECT_EQ(m_project.GetPort(kFirstNetLink)->GetDisplayName(), "Oven");
}

TEST_F(DevicePageTest, AStatusAddressOutsideTheVisibleRegistersKeepsTheDeviceInView)
{
    MemorySizes sizes = m_project.GetMemorySizes();
    // With 1024 visible registers the last one is 1023, so 1024 is the first address refused.
    sizes.pswVisible = 1024;
    m_project.SetMemorySizes(sizes);
    Edit(m_project, [this](CUser& user) {
        AddDevice(user, "Net Device", "Oven").Click("Communicate status register").Type("PSW", "1024");
        // Delete is enabled only for added devices, so this shows that the selection stayed on
        // "Oven" and didn't move to the port.
        EXPECT_TRUE(Select(user, "PLC Port").Screenshot("device-status").IsEnabled("Delete"));
        EXPECT_FALSE(user.Ok());
        // One message comes from the attempt to select another device and one from OK.
        EXPECT_EQ(m_messages.Take(),
                  QStringList(2, "Reasonable communication between the state address should between 256 and 1023!"));
        EXPECT_TRUE(user.Type("PSW", "1023").Ok());
    });
    EXPECT_EQ(m_project.GetPort(kFirstNetLink)->GetModbusPara().commStatusAddr, 1023u);
}

TEST_F(DevicePageTest, HostAndSlaveGiveUpTheDownloadPortsDevice)
{
    Edit(m_project, [](CUser& user) {
        // Gives the download port a device first, so that there is one to lose when the panel
        // becomes a host.
        Select(user, "DownLoad Port").Choose("Device", "Modbus RTU");
        Select(user, "PLC Port").Click("Host Net").Screenshot("device-host");
        EXPECT_EQ(user.Text("Download Port > Station"), "1");
        // A host lists the stations of its slaves, whereas the slave in the second edit has a
        // single station number of its own.
        user.Type("Download Port > Station", "2,3").Open("Parameter", [](CUser& para) { para.Click("57600").Ok(); });
        EXPECT_FALSE(Select(user, "DownLoad Port").IsEnabled("Device"));
        user.Ok();
    });
    EXPECT_EQ(m_project.GetComList().GetMultiPanelRole(), MultiPanelRole::Host);
    EXPECT_EQ(m_project.GetComList().GetMultiMainSlaveStaID(), "2,3");
    EXPECT_TRUE(m_project.GetPort(0)->IsEmpty());

    // The baud rate isn't touched here: the 57600 checked below was stored by the first edit and
    // must survive the change of role.
    Edit(m_project, [](CUser& user) { user.Click("Slave Net").Type("Station", "3").Ok(); });
    EXPECT_EQ(m_project.GetPort(1)->GetSerialPara().baudRate, 57600u);
    EXPECT_EQ(m_project.GetPort(1)->GetSerialPara().stationNo, 3);
}

TEST_F(DevicePageTest, OneModelFixesTheDeviceOfItsDownloadPort)
{
    const auto script = [](CUser& user) {
        // The first entry stands for no device: it empties the PLC port, but on the download port
        // this model puts Modbus RTU back with a message.
        user.Choose("Device", 0);
        EXPECT_EQ(Select(user, "DownLoad Port").Choose("Device", 0).Text("Device"), "Modbus RTU");
        user.Ok();
    };
    Edit(m_project, script, "MKG930_New");
    EXPECT_EQ(m_messages.Take(), QStringList{"Only modbus_rtu when MKG930_New!"});
    EXPECT_EQ(m_project.GetPort(0)->GetDeviceFile(), "modbus_rtu");
    EXPECT_TRUE(m_project.GetPort(1)->IsEmpty());
}

TEST_F(DevicePageTest, ThePanelsOwnAddressAndRemoteLinkAreStored)
{
    Edit(m_project, [](CUser& user) {
        // The typed address is stored even though the automatic address is switched on after it.
        Select(user, "Net Device").Type("IP Address", "10.1.2.3").Click("Auto IP Address");
        EXPECT_FALSE(user.IsEnabled("Gateway"));
        user.Open("Remote Commu", [](CUser& remote) {
            EXPECT_FALSE(remote.IsEnabled("Server"));
            remote.Click("Start Remote").Type("Password", "4711").Screenshot("device-remote");
            EXPECT_EQ(static_cast<QLineEdit&>(remote.Find("Password")).echoMode(), QLineEdit::Password);
            remote.Choose("Safe Mode", "Safe Mode2").Type("User", "ann").Screenshot("device-remote-users");
            // The list is filled through its tree widget, and row 7 counted from 0 must arrive at
            // index 7 of the stored users.
            auto& users = *remote.Find("Link User").findChild<QTreeWidget*>();
            users.topLevelItem(7)->setText(0, "bob");
            remote.Ok();
        });
        user.Ok();
    });
    const CComList& list = m_project.GetComList();
    EXPECT_TRUE(list.GetAutoIp());
    EXPECT_EQ(list.GetPanelTcpIp().ip, 0x0A010203u);
    EXPECT_EQ(list.GetRemotePara().password, "4711");
    EXPECT_EQ(list.GetRemotePara().user, "ann");
    EXPECT_EQ(list.GetRemotePara().linkUser[7], "bob");
}

TEST_F(DevicePageTest, AP2PDeviceNeedsAValidIdAndAName)
{
    // Uses a project of another model in place of the fixture's, while the messages still go to
    // the fixture's log.
    CTestProject project("PC", "PC720");
    Edit(project, [this](CUser& user) {
        Select(user, "P2P Device").Type("Port", "600").Screenshot("device-p2p-server");
        AddDevice(user, "P2P Device", "Far").Screenshot("device-p2p");
        // The second ID has seventeen digits, and the last has sixteen characters but ends in "g",
        // which isn't a hexadecimal digit.
        for (const char* id : {"0000000000000000", "0123456789abcdef0", "0123456789abcdeg"}) {
            EXPECT_FALSE(user.Type("User ID", id).Ok());
            EXPECT_EQ(m_messages.Take(), QStringList{"Invalid ID"});
        }
        // Dashes and capitals are accepted, so the check gets as far as the empty name; the ID is
        // stored without dashes and in lower case.
        EXPECT_FALSE(user.Type("User ID", "01-23-45-67-89-AB-CD-EF").Ok());
        EXPECT_EQ(m_messages.Take(), QStringList{"Name can not be empty"});
        EXPECT_TRUE(user.Type("User Name", "ann").Ok());
    });
    EXPECT_EQ(project.GetPort(kFirstNetLink)->GetP2PUser().id, "0123456789abcdef");
    EXPECT_EQ(project.GetComList().GetP2PServer().port, 600u);
}

} // namespace

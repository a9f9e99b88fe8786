/*
 * Drives the link dialog by script and then reads CLinkSettings back, so what counts is what was
 * stored and not what the dialog shows. The edits of the first test build on one another, so their
 * order matters. The second test checks that the options dialog leads to both tabs.
 */
#include "EditorSupport/EditorTest.h"
#include "PlavEx/transfer/LinkSettings.h"

#include <QLineEdit>

namespace {

using DownloadLinkTest = EditorTest;

TEST_F(DownloadLinkTest, OnlyTheChosenWayToThePanelIsStored)
{
    const auto edit = [this](const CUser::Script& script) { DriveDialog([this] { Run(Command::PexoParam); }, script); };
    const auto setPassword = [](CUser& remote) {
        EXPECT_EQ(static_cast<QLineEdit&>(remote.Find("Password")).echoMode(), QLineEdit::Password);
        remote.Type("Password", "secret").Screenshot("link-remote").Ok();
    };

    edit([&](CUser& user) {
        EXPECT_FALSE(user.Choose("Port", "Remote link").IsShown("Device ID"));
        user.Open("Param Config", setPassword).Choose("Port", "Lan Port").Screenshot("link-lan");
        user.Type("Device ID text", "123").Ok();
    });
    EXPECT_TRUE(CLinkSettings().GetDeviceId().isSet);
    EXPECT_EQ(CLinkSettings().GetDeviceId().text, "123");
    // The password was confirmed in its own dialog, but Lan Port was chosen before the outer OK,
    // so it must not be stored.
    EXPECT_EQ(CLinkSettings().GetRemoteSettings().password, "");

    edit([&](CUser& user) { user.Choose("Port", "Remote link").Open("Param Config", setPassword).Ok(); });
    // Port is hidden once Specified port is chosen, so Auto Find must not replace the Remote
    // stored by the edit before.
    edit([](CUser& user) {
        EXPECT_FALSE(user.Choose("Port", "Auto Find").Choose("Link Mode", "Specified port").IsShown("Port"));
        user.Type("Station ID 2", "5").Screenshot("link-route").Ok();
    });
    CLinkSettings stored;
    EXPECT_EQ(stored.GetRemoteSettings().password, "secret");
    EXPECT_EQ(stored.portType, CLinkSettings::PortType::Remote);
    EXPECT_EQ(stored.GetNetRoute().station2, 5);
}

TEST_F(DownloadLinkTest, TheOptionsLeadToBothPages)
{
    DriveDialog([this] { Run(Command::Option); },
                [](CUser& options) {
                    options.Screenshot("link-option").Open("Set up Download Communication", [](CUser& user) {
                        EXPECT_EQ(user.VisitTabs("link").Tabs(), (QStringList{"Config Param", "Config Server"}));
                    });
                });
}

} // namespace

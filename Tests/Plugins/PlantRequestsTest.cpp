#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/project/RunData.h"
#include "PlavEx/transfer/ComInfo.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "Plugins/PluginTest.h"
#include "RuntimeSupport/KestrumProcess.h"

#include <QTest>

namespace {

/// A new user's plant, built with the tools: on its Data screen a history trend of 4x0, a time trend of 4x0 and 4x1, a
/// grid of 4x10 to 4x19, a sample export and an alarm data base of 4x0, 4x1 and coil 0; on another screen a history of
/// the events of coils 0 and 1. The installed runtime runs it against a PLC that notes what it is asked.
class PlantRequestsTest : public PluginTest
{
protected:
    static CUser::Script OnPlc(const QString& object, int address)
    {
        return [=](CUser& user) {
            user.Choose("Device", "PLC").Choose("ObjType", object).Type("Address", QString::number(address));
            EXPECT_TRUE(user.Ok());
        };
    }

    void BuildPlant()
    {
        ShowPcProject();
        CHstyPtr<CComInfo> port = LoopbackPort(m_plc.Port());
        port->SetDisplayName("PLC");
        Project().ApplyPortDeviceChange(kFirstNetLink, *port);

        CPicList& screens = Project().GetUserScreens();
        const CHstyPtr<CHstyPic> events = screens.CreatePage();
        events->SetNumber(2);
        screens.AddChild(events);
        m_frame.GetViews().Open(Project(), *Project().GetScreen(2));
        Insert("Display Histroy Event", [](CUser& user) {
            user.Tab("Event");
            for (int coil = 0; coil < 2; ++coil) {
                if (coil > 0)
                    user.Click("Add");
                user.Open("Modify", [coil](CUser& source) {
                    source.Choose("Device", "PLC").Choose("ObjType", "0x").Type("Address", QString::number(coil));
                    source.Tab("Event").Type("Descript", QString("Coil %1").arg(coil)).Ok();
                });
            }
        });

        m_frame.GetViews().Open(Project(), *Project().GetScreen(1));
        Insert("Histroy Data Map", [](CUser& user) { user.Choose("Sources", 0).Open("Modify", OnPlc("4x", 0)); });
        Insert("Time Trend Control", [](CUser& user) {
            user.Tab("Trend").Choose("Lines", 0).Open("Register", OnPlc("4x", 0));
            user.Click("Add").Choose("Lines", 1).Open("Register", OnPlc("4x", 1));
        });
        Insert("Grid", [](CUser& user) {
            user.Tab("Object").Choose("Device", "PLC").Choose("ObjType", "4x").Type("Address", "10");
            user.Tab("Common").Type("Total Rows", "5").Type("Visible lines", "5");
        });
        Insert("Sample Export", [](CUser& user) {
            user.Tab("Sample");
            for (int word = 0; word < 2; ++word) {
                if (word > 0)
                    user.Click("Add");
                user.Choose("Columns", word).Open("Modify", [word](CUser& column) {
                    column.Open("Sample object", OnPlc("4x", word));
                    EXPECT_TRUE(column.Ok());
                });
            }
            user.Tab("Destination").Type("Path/File", "levels.csv");
        });
        Insert("Alarm DataBase", [](CUser& user) {
            user.Type("Server", "localhost").Type("DataBase", "Plant");
            user.Choose("Tables", 0).Open("Modify", [](CUser& item) {
                item.Choose("Device", "PLC").Choose("ObjType", "0x").Type("Address", "0");
                item.Tab("Data Logger Item").Type("Alarm Name", "Levels");
                for (int word = 0; word < 2; ++word) {
                    item.Type("Name", QString("Level%1").arg(word)).Choose("Type", "WORD").Type("Length", "2");
                    item.Open("Variable", OnPlc("4x", word));
                    item.Click("Add");
                }
                EXPECT_TRUE(item.Ok());
            });
        });
        SaveAndReopen();
    }

    /// The requests of a round, in the order of their areas and addresses: "4x10+10" for a read of ten holding
    /// registers from 4x10, "x2" for one that comes twice.
    static QString OneRound(const std::vector<CModbusServer::Request>& log)
    {
        QStringList requests;
        for (const auto& [request, times] : RequestsOfARound(log)) {
            const QString area = request.function == 1 ? "0x" : request.function == 3 ? "4x" : "?";
            requests.append(QString("%1%2+%3").arg(area).arg(request.address).arg(request.count)
                            + (times > 1 ? QString(" x%1").arg(times) : QString()));
        }
        return requests.join(", ");
    }

    CModbusServer m_plc;
};

// Coils 0 and 1 are one request, and so are 4x0 and 4x1; 4x10 lies more than the catalogue's gap of 4 registers
// away, so the grid's words are a third.
TEST_F(PlantRequestsTest, TheDataScreenAsksForEachRegisterOnceARoundInTheFewestRequests)
{
    BuildPlant();
    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Online));
    program.start();
    QTest::qSleep(1000);
    m_plc.StartLog();
    QTest::qSleep(1000);
    const std::vector<CModbusServer::Request> log = m_plc.Log();
    EXPECT_GT(log.size(), 30) << "some rounds in a second";
    EXPECT_EQ(OneRound(log).toStdString(), "0x0+2, 4x0+2, 4x10+10");
}

} // namespace

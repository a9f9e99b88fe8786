/*
 * Checks that alarm data bases and database-writing keys are set up through their sheets and that
 * their rows reach SQLite or a PostgreSQL server. PlaceLoggers puts one of each into a PC project,
 * and Log then sets the registers, raises the trigger bit and taps the key, so each call yields
 * one row in either table. Rows are read back from the data base itself. Further tests cover a
 * data base that is out of reach for a while, deleted fields, copies, and a template that is
 * absent.
 */
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/PropertySheets.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "Plugins/PluginTest.h"
#include "ProjectSupport/ScratchInstallation.h"
#include "Support/PostgresCluster.h"
#include "TempDll/Kit/SubFunction.h"

#include <QFile>
#include <QProcess>

using namespace std::chrono_literals;

namespace {

// Serves both as a column name and as a stored text. It must arrive letter for letter, whereas
// pasted unquoted into a statement it would end that statement and start another.
const QString kSqlText = "'); DROP TABLE x; --";
// Holds both kinds of quotes, since SQL uses double ones around names and single ones around
// texts.
const QString kTable = "Tank \"A\" 'log'";

class DataBasesTest : public PluginTest
{
protected:
    /// On a PC model, an alarm data base whose table is written when PSB 500 rises, and a function key that writes
    /// a row into another table of the same data base when it is pressed.
    void PlaceLoggers(const QString& server, const QString& password)
    {
        // The project has to be a PC one before the insertion, because the alarm data base's tool
        // is disabled otherwise.
        ShowPcProject();
        Insert("Alarm DataBase", [&](CUser& user) {
            EXPECT_EQ(user.Caption(), "Data Logger");
            user.Type("Server", server).Type("DataBase", "Plant").Type("User", CPostgresCluster::kUser);
            user.Type("Password", password);
            user.Choose("Tables", 0).Open("Modify", [](CUser& item) {
                item.Choose("ObjType", "PSB").Type("Address", "500");
                item.Tab("Data Logger Item").Type("Alarm Name", kTable).SetChecked("Auto ID", true);
                AddField(item, "Level m", "WORD", 2, 300);
                AddField(item, kSqlText, "DWORD", 4, 302, "DWord");
                item.Screenshot("plugin-Alarm DataBase-table");
                EXPECT_TRUE(item.Ok());
            });
            EXPECT_EQ(user.Entries("Tables").join("|"), kTable + "|PSB500");
        });
        // Inserted second, so this key is part 1, the index that Log taps.
        Insert("Function Button", [&](CUser& user) {
            user.Choose("All", "Write database").Click("Add");
            user.Open("Modify", [&](CUser& sheet) {
                EXPECT_EQ(sheet.Caption(), "DataBase");
                sheet.Type("Server", server).Type("DataBase", "Plant").Type("Table", "Flow book");
                sheet.Type("User", CPostgresCluster::kUser).Type("Password", password).SetChecked("DateTime", true);
                AddField(sheet, "Flow", "FLOAT", 4, 320, "DWord");
                AddField(sheet, "Note", "WORD", 10, 330, "Group", 12);
                sheet.Screenshot("plugin-Write database");
                EXPECT_TRUE(sheet.Ok());
            });
            EXPECT_EQ(user.Entries("Functions").join("|"), "Write DataBase" + server + ":Plant.Flow book");
        });
    }

    /// A rise of PSB 500 with PSW 300 at `level`, and a press of the key with a float in PSW 320.
    void Log(int level, float flow)
    {
        // The registers are filled before the bit rises, as the row is made from what they hold at
        // that moment.
        m_panel.Psw().SetWord(300, level);
        // Above 2147483647, so a column or conversion with a sign would show a negative number.
        m_panel.Psw().SetDWord(302, 4000000000u);
        m_panel.Psw().SetDWord(320, std::bit_cast<uint32_t>(flow));
        // The zero that ends the text is added by hand. The 20 letters and the zero are 21 bytes,
        // which reach from PSW 330 into PSW 340.
        const QByteArray note = kSqlText.toLatin1() + '\0';
        m_panel.Psw().Write(330, std::span(reinterpret_cast<const uint8_t*>(note.data()), note.size()));
        m_panel.Psb().SetBit(500, true);
        m_panel.Advance(100ms);
        // The bit falls again so that the next call brings a new rise. The two advances make 200
        // ms per call, which is the distance between the times of two rows.
        m_panel.Psb().SetBit(500, false);
        m_panel.Advance(100ms);
        Tap(1);
    }

    // Searches depth first and gives the first logger found, the part itself included, or null if
    // there is none. Callers thus needn't know how deep a template nests it.
    static const CUnitActDataBase* LoggerIn(const CUnit& part)
    {
        if (const auto* logger = dynamic_cast<const CUnitActDataBase*>(&part))
            return logger;
        for (const UnitPtr& child : part.children) {
            if (const CUnitActDataBase* logger = LoggerIn(*child))
                return logger;
        }
        return nullptr;
    }
};

TEST_F(DataBasesTest, AnAlarmDataBaseIsOfferedOnlyOnAPcAndRebuildsItsTablesInListOrder)
{
    EXPECT_FALSE(Tool("Alarm DataBase").isEnabled());
    ShowPcProject();
    Insert("Alarm DataBase", [](CUser& user) { EXPECT_EQ(user.Tabs().join(", "), "Data Logger, Position"); });
    SaveScreenshot(InEditor(0), "alarm-database-in-editor");
    // An empty server must keep the sheet from closing, and the message is read after the
    // inspection has ended.
    Inspect(0, [](CUser& user) {
        user.Type("Server", "");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "Server can't empty!");
    Edit(0, [](CUser& user) {
        user.Type("Server", "localhost");
        for (const char* name : {"Second", "Third"}) {
            user.Open("Add", [&](CUser& item) {
                EXPECT_TRUE(item.Tab("Object").IsShown("Data Type")) << "of the trigger";
                item.Tab("Data Logger Item").Type("Alarm Name", name).Choose("Trigger", "Fall Edge");
                EXPECT_EQ(item.Text("Length"), "1");
                AddField(item, "Level", "FLOAT", 2, 300);
                EXPECT_TRUE(item.Ok());
            });
        }
        // Deleting the middle one of Alarm, Second and Third shows that the part's children close
        // up: Third becomes child 2, directly behind the first table.
        user.Choose("Tables", "Second").Click("Delete");
    });
    ASSERT_EQ(Part(0).children.size(), 2u);
    const auto& first = *FindUnit<CUnitActDataBase>(&Part(0), {1, 1});
    const auto& third = *FindUnit<CUnitActDataBase>(&Part(0), {2, 1});
    EXPECT_EQ(first.tableName, "Alarm");
    EXPECT_EQ(third.tableName, "Third");
    EXPECT_EQ(third.login.server, "localhost");
    EXPECT_TRUE(third.tableOption) << "every table of an alarm data base has its time";
    ASSERT_EQ(third.fields.size(), 1u);
    EXPECT_EQ(third.fields[0].type, FieldType::Float);
    EXPECT_EQ(third.fields[0].length, 2);
    EXPECT_EQ(FindUnit<CUnitActEdge>(&Part(0), {2, -1})->edge, EdgeKind::Descend);
}

// No server is needed here. The alarm row carries the time of the bit's rise, and the key's row a
// time 180 ms later, after both advances of Log.
TEST_F(DataBasesTest, TheLoggersOfAPcWriteTheirRowsIntoSqlite)
{
    PlaceLoggers("localhost", "");
    RunOnPanel();
    Log(41, 2.5f);
    Log(42, 0.25f);
    EXPECT_EQ(ReadSqlite(kTable), "1|41|4000000000|2024-05-06T07:08:09.020\n2|42|4000000000|2024-05-06T07:08:09.220\n");
    EXPECT_EQ(ReadSqlite("Flow book"),
              "2.5|" + kSqlText + "|2024-05-06T07:08:09.200\n0.25|" + kSqlText + "|2024-05-06T07:08:09.400\n");
}

TEST_F(DataBasesTest, ThePostgresServerGetsEveryRowThoughItWasStoppedMeanwhile)
{
    CPostgresCluster server;
    ASSERT_EQ(server.Fault(), "");
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    // Table x is what the text in kSqlText would drop. "Flow book" is made beforehand too, while
    // the alarm table isn't, so the panel has to create that one.
    ASSERT_EQ(server.Query("Plant", "CREATE TABLE x (a integer); CREATE TABLE \"Flow book\" (\"Flow\" real, "
                                    "\"Note\" text, \"uDateTime\" timestamp)"),
              "");
    PlaceLoggers("plant-server", "stale password");
    // The panel's own settings take the place of the project's server name and password, neither
    // of which would connect. They are given before the project starts.
    m_panel.UseSoftwareIni(QString("[DataBase]\nDriver=QPSQL\nHost=127.0.0.1\nPort=%1\nPassword=%2\n")
                               .arg(server.Port())
                               .arg(CPostgresCluster::kPassword)
                               .toUtf8());
    RunOnPanel();
    Log(41, 2.5f);
    // One row is written before the stop and two during it. The rows of the gap have to wait in
    // the panel until the server answers again.
    ASSERT_TRUE(server.Stop());
    Log(42, 0.25f);
    Log(43, 4.0f);
    ASSERT_TRUE(server.Start());
    // Time for the panel to try the connection again and to send the waiting rows.
    m_panel.Advance(6s);
    // A double quote within a quoted name is doubled, so Tank "A" is asked for as "Tank ""A""".
    // The numbers 1 to 3 show that no row was lost, repeated or reordered.
    EXPECT_EQ(server.Query("Plant", "SELECT \"UID\", \"Level m\", \"" + kSqlText + "\" FROM \"Tank \"\"A\"\" 'log'\""),
              "1|41|4000000000\n2|42|4000000000\n3|43|4000000000\n");
    EXPECT_EQ(server.Query("Plant", "SELECT \"Flow\", \"Note\" FROM \"Flow book\""),
              "2.5|" + kSqlText + "\n0.25|" + kSqlText + "\n4|" + kSqlText + "\n");
    // The query succeeds only if the table still exists, so "0" proves that the text was stored
    // and not run.
    EXPECT_EQ(server.Query("Plant", "SELECT count(*) FROM x"), "0\n");
    EXPECT_TRUE(m_panel.LogText().contains("can't be reached")) << m_panel.LogText().toStdString();
    EXPECT_FALSE(m_panel.LogText().contains(CPostgresCluster::kPassword));
}

// The field and the variable for its register are held in two lists, `fields` and `contained`.
// Deleting the field must empty both, and the sheet must accept a list without fields.
TEST_F(DataBasesTest, ADatabaseWriteWhoseOnlyFieldIsDeletedKeepsNoRegister)
{
    const int key = Insert("Function Button", [](CUser& user) {
        user.Choose("All", "Write database").Click("Add");
        user.Open("Modify", [](CUser& sheet) {
            AddField(sheet, "Level", "WORD", 2, 300);
            sheet.Choose("Fields", "Level").Click("Delete");
            EXPECT_EQ(sheet.Text("Name"), "");
            EXPECT_EQ(sheet.Text("Length"), "1") << "a length that Add takes";
            EXPECT_EQ(sheet.Text("Type"), "");
            EXPECT_TRUE(sheet.Ok());
        });
    });
    const CUnitActDataBase* logger = LoggerIn(Part(key));
    ASSERT_TRUE(logger);
    EXPECT_TRUE(logger->fields.empty());
    EXPECT_TRUE(logger->contained.empty());
}

TEST_F(DataBasesTest, ACopiedDatabaseWriteKeepsItsLoginFieldsAndRegistersWhenTheSourceGoes)
{
    UnitPtr source = LoadUnitTemplate(int(PartKind::StoreWrite), Project());
    ASSERT_TRUE(source);
    DriveDialog(
        [&] { ShowPluginProperty(*source, &View()); },
        [](CUser& sheet) {
            sheet.Type("Server", "db1").Type("DataBase", "Plant").Type("Table", "Book");
            sheet.Type("User", "op").Type("Password", "pw").SetChecked("Auto ID", true).SetChecked("DateTime", false);
            AddField(sheet, "Level", "WORD", 2, 300);
            AddField(sheet, "Flow", "FLOAT", 4, 320, "DWord");
            EXPECT_TRUE(sheet.Ok());
        });
    const UnitPtr copy = LoadUnitTemplate(int(PartKind::StoreWrite), Project());
    ASSERT_TRUE(copy);
    auto* copyFunction = CModule(GetPropertyDllName(PartKind::StoreWrite)).Find<CopyFuncExport>("_CopyFunc@8");
    ASSERT_TRUE(copyFunction);
    copyFunction(copy.get(), source.get());
    // The source goes before anything is read, so a link that still pointed into it would no
    // longer be valid in the checks below.
    source.reset();

    const CUnitActDataBase* logger = LoggerIn(*copy);
    ASSERT_TRUE(logger);
    EXPECT_EQ(logger->login.server + "|" + logger->login.dataBase + "|" + logger->login.user + "|"
                  + logger->login.password + "|" + logger->tableName,
              "db1|Plant|op|pw|Book");
    EXPECT_TRUE(logger->autoId);
    EXPECT_FALSE(logger->tableOption);
    ASSERT_EQ(logger->fields.size(), 2u);
    ASSERT_EQ(logger->contained.size(), 2u);
    const int addresses[] = {300, 320};
    // Each field's variable must have the right address and also be among the units the copy owns,
    // otherwise the link would depend on some other owner.
    for (size_t field = 0; field < 2; ++field) {
        const auto* variable = logger->fields[field].value.link.GetContainUnit<CUnitActVar>();
        ASSERT_TRUE(variable);
        EXPECT_EQ(variable->address.value, addresses[field]);
        EXPECT_TRUE(
            std::ranges::any_of(logger->contained, [&](const UnitPtr& unit) { return unit.get() == variable; }));
    }
    EXPECT_EQ(logger->fields[1].name, "Flow");
    EXPECT_EQ(logger->fields[1].type, FieldType::Float);
    EXPECT_EQ(DescribeSubFunction(*copy), "Write DataBasedb1:Plant.Book");
}

TEST_F(DataBasesTest, RowsWaitForADataBaseThatCantBeOpenedUpToABoundAndTheDroppedOnesAreLoggedOnce)
{
    PlaceLoggers("localhost", "");
    // A file where the data base's folder belongs keeps the data base from opening.
    PutFile(m_panel.DataFolder() + "/Storage/DataBase", "");
    RunOnPanel();
    // Five rises more than the 1000 rows that can wait. The five dropped rows must give one log
    // line together, not one each.
    for (int rise = 0; rise < 1005; ++rise) {
        m_panel.Psb().SetBit(500, true);
        // A step after each change lets the panel see the bit both up and down. Without them the
        // rises would run together and make fewer rows.
        m_panel.Step();
        m_panel.Psb().SetBit(500, false);
        m_panel.Step();
    }
    EXPECT_EQ(m_panel.LogText().count("are dropped: 1000 are waiting already"), 1) << m_panel.LogText().toStdString();
    EXPECT_EQ(m_panel.LogText().count("can't be reached"), 1);
    // With the file gone the folder can be made, and the next try writes the rows that waited. One
    // line per row gives 1000, so the dropped ones don't reappear.
    ASSERT_TRUE(QFile::remove(m_panel.DataFolder() + "/Storage/DataBase"));
    m_panel.Advance(6s);
    EXPECT_EQ(ReadSqlite(kTable).count('\n'), 1000);
}

/// An installation that lacks the template of an alarm data base's table.
class WithoutTableTemplate : public CScratchInstallation, public PluginTest
{
protected:
    // The scratch installation is the first base class, so it is built before PluginTest and
    // outlives it. The test can delete from its folders while the plugin fixture is in use.
    WithoutTableTemplate() : CScratchInstallation({"lib", "TempDll", "Templates"}) {}
};

TEST_F(WithoutTableTemplate, AnAlarmDataBaseThatCantMakeItsTablesSaysSoAndStaysAsItWas)
{
    ShowPcProject();
    // Inserted while the template is still there, since the failure wanted is that of confirming
    // the sheet later.
    Insert("Alarm DataBase");
    ASSERT_TRUE(QFile::remove(Path("Templates/DataBaseTable.vot")));
    // A clone taken before the sheet opens, to compare with afterwards. The typed server name must
    // not remain in the part when its tables couldn't be made.
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Type("Server", "plant");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "The template of a data logger's table is missing.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

} // namespace

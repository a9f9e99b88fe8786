#include "PlavEx/project/PicList.h"
#include "PlavEx/project/RunData.h"
#include "PlavEx/tree/UndoScope.h"
#include "Plugins/PluginTest.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "Support/PythonCsv.h"

#include <QFile>
#include <QTest>

namespace {

/// Records that the parts of the common screen keep while the installed runtime shows another screen than theirs.
class PublicRecords : public PluginTest
{
protected:
    /// An alarm data base whose table gets a row at each rise of the clock's bit, once a second.
    void InsertAlarmDataBase(const QString& table)
    {
        Insert("Alarm DataBase", [&](CUser& user) {
            user.Choose("Tables", 0).Open("Modify", [&](CUser& item) {
                item.Choose("ObjType", "PSB").Type("Address", "4");
                item.Tab("Data Logger Item").Type("Alarm Name", table);
                AddField(item, "Level", "WORD", 2, 300);
                EXPECT_TRUE(item.Ok());
            });
        });
    }

    /// A sample export of PSW300 that samples every second into a ring of two, and writes the ring each time it
    /// fills.
    void InsertSampleExport(const QString& file)
    {
        Insert("Sample Export", [&](CUser& user) {
            user.Type("Storge Size", "2");
            user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
                column.Open("Sample object", Register("PSW", 300));
                EXPECT_TRUE(column.Ok());
            });
            user.Tab("Destination").Type("Path/File", file);
            user.Tab("Export Control").SetChecked("Real time export", false);
            user.SetChecked("After export finish reset register data", true);
            user.Tab("Date Time").SetChecked("Date Time", false);
        });
    }

    void AddScreen(int number)
    {
        const CUndoScope scope(&Project(), "New screen");
        CPicList& screens = Project().GetUserScreens();
        const CHstyPtr<CHstyPic> screen = screens.CreatePage();
        screen->SetNumber(number);
        screen->SetName(screen->MakeDefaultName(number));
        screens.AddChild(screen);
    }

    /// The number of rows of a table of the runtime's data base, or what went wrong.
    static QString RowCount(const kestrum::CKestrumProcess& program, const QString& table)
    {
        QProcess python;
        python.start("python3", {"-c",
                                 "import sqlite3, sys\n"
                                 "db = sqlite3.connect(sys.argv[1])\n"
                                 "try:\n"
                                 "    print(db.execute('SELECT count(*) FROM \"' + sys.argv[2] + '\"').fetchone()[0])\n"
                                 "except sqlite3.OperationalError as error:\n"
                                 "    print(error)\n",
                                 program.DataFolder() + "/Storage/DataBase/localhost/Plant.sqlite", table});
        python.waitForFinished();
        return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError()).trimmed();
    }
};

TEST_F(PublicRecords, APublicAlarmDataBaseAndSampleExportRecordWhileAnotherScreenIsShown)
{
    ShowPcProject();
    InsertAlarmDataBase("Public");
    Run(Command::PublicUnit);
    InsertSampleExport("Public.csv");
    Run(Command::PublicUnit);
    // Their twins stay on screen 1, which the runtime never shows: it starts on screen 2.
    InsertAlarmDataBase("Private");
    InsertSampleExport("Private.csv");
    ASSERT_EQ(View().GetNode().GetPartNodes().size(), 2u);
    AddScreen(2);
    Project().SetStartScreen(2);
    SaveAndReopen();

    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Offline));
    program.start();
    const QString exported = program.DataFolder() + "/Storage/0/Public.csv";
    // Twice a full ring, each written with its title, and a row at each of four rises of the clock's bit.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ReadCsvWithPython(exported, ',').startsWith("1\n0\n0\n1\n0\n0\n"); }, 20'000))
        << ReadCsvWithPython(exported, ',').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return RowCount(program, "Public").toInt() >= 4; }, 20'000))
        << RowCount(program, "Public").toStdString();
    EXPECT_FALSE(QFile::exists(program.DataFolder() + "/Storage/0/Private.csv"));
    const QString privateRows = RowCount(program, "Private");
    EXPECT_LE(privateRows.toInt(), 0) << privateRows.toStdString();
}

} // namespace

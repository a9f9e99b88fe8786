#include "Support/Test.h"

#include "HmiExecute/core/DataBaseConnection.h"
#include "Support/PostgresCluster.h"

#include <QProcess>
#include <QTemporaryDir>

namespace kestrum {
namespace {

const QString kSqlText = "'); DROP TABLE x; --";

/// A table whose names hold quotes, spaces and SQL, with an identity and a time column; and one for a text.
DataBaseDefinition AwkwardDataBase(const QString& server)
{
    DataBaseTable table{"Tank \"A\" 'log'",
                        true,
                        true,
                        {DataBaseTable::Field{"Level m", DataBaseTable::FieldType::Word, 2},
                         DataBaseTable::Field{"\"Flow\"", DataBaseTable::FieldType::Float, 4},
                         DataBaseTable::Field{kSqlText, DataBaseTable::FieldType::DWord, 4},
                         DataBaseTable::Field{"Flag.1", DataBaseTable::FieldType::Bit, 1}}};
    DataBaseTable remarks{"Remarks", false, false, {DataBaseTable::Field{"Text", DataBaseTable::FieldType::Word, 10}}};
    return {server, "Plant", CPostgresCluster::kUser, "wrong", {table, remarks}};
}

DataBaseRow LevelRow(int level)
{
    return {0, {level, 2.5f, qint64{4000000000}, 1}, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))};
}

/// A text from registers, which a table that was made with a text column takes.
const DataBaseRow kRemark{1, {kSqlText}, {}};

/// The rows of a table of an SQLite file as Python reads them, and the names of the file's tables.
QString ReadSqlite(const QString& file, const QString& table)
{
    QProcess python;
    python.start("python3", {"-c",
                             "import sqlite3, sys\n"
                             "db = sqlite3.connect(sys.argv[1])\n"
                             "for row in db.execute('SELECT * FROM \"' + sys.argv[2].replace('\"', '\"\"') + '\"'):\n"
                             "    print('|'.join(str(v) for v in row))\n"
                             "print(sorted(n for (n,) in db.execute(\"SELECT name FROM sqlite_master WHERE "
                             "type = 'table' AND name NOT LIKE 'sqlite%'\")))\n",
                             file, table});
    python.waitForFinished();
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
}

TEST(DataBaseTest, SqliteGetsTheTableMadeWithQuotedNamesAndTheValuesBound)
{
    QTemporaryDir folder;
    DataBaseSettings settings;
    settings.sqliteFolder = folder.path();
    const DataBaseDefinition definition = AwkwardDataBase("PC\\SQL/../Express");
    const QString file = folder.path() + "/PC%5CSQL%2F%2E%2E%2FExpress/Plant.sqlite";
    {
        CDataBaseConnection connection(definition, settings);
        QString fault;
        ASSERT_EQ(connection.Insert(LevelRow(41), fault), CDataBaseConnection::Result::Written) << fault.toStdString();
        ASSERT_EQ(connection.Insert(LevelRow(42), fault), CDataBaseConnection::Result::Written) << fault.toStdString();
        ASSERT_EQ(connection.Insert(kRemark, fault), CDataBaseConnection::Result::Written) << fault.toStdString();
    }
    EXPECT_EQ(ReadSqlite(file, definition.tables[0].name), "1|41|2.5|4000000000|1|2024-05-06T07:08:09.000\n"
                                                           "2|42|2.5|4000000000|1|2024-05-06T07:08:09.000\n"
                                                           "['Remarks', 'Tank \"A\" \\'log\\'']\n")
        << "the server's name can't lead out of the folder";
    EXPECT_EQ(ReadSqlite(file, "Remarks"), "'); DROP TABLE x; --\n['Remarks', 'Tank \"A\" \\'log\\'']\n");
}

TEST(DataBaseTest, PostgresGetsTheTableAndKeepsARowForAServerThatIsDownUntilItIsBack)
{
    CPostgresCluster server;
    ASSERT_EQ(server.Fault(), "");
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    ASSERT_EQ(server.Query("Plant", "CREATE TABLE x (a integer); CREATE TABLE \"Remarks\" (\"Text\" text)"), "");

    DataBaseSettings settings;
    settings.driver = "QPSQL";
    settings.port = server.Port();
    settings.password = CPostgresCluster::kPassword;
    const DataBaseDefinition definition = AwkwardDataBase("127.0.0.1");
    CDataBaseConnection connection(definition, settings);
    QString fault;
    ASSERT_EQ(connection.Insert(LevelRow(41), fault), CDataBaseConnection::Result::Written) << fault.toStdString();
    ASSERT_EQ(connection.Insert(kRemark, fault), CDataBaseConnection::Result::Written) << fault.toStdString();

    ASSERT_TRUE(server.Stop());
    EXPECT_EQ(connection.Insert(LevelRow(42), fault), CDataBaseConnection::Result::Down);
    EXPECT_FALSE(fault.contains(CPostgresCluster::kPassword)) << fault.toStdString();
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(connection.Insert(LevelRow(42), fault), CDataBaseConnection::Result::Written) << fault.toStdString();

    EXPECT_EQ(server.Query("Plant", "SELECT * FROM \"Tank \"\"A\"\" 'log'\" ORDER BY \"UID\""),
              "1|41|2.5|4000000000|1|2024-05-06 07:08:09\n"
              "2|42|2.5|4000000000|1|2024-05-06 07:08:09\n");
    EXPECT_EQ(server.Query("Plant", "SELECT column_name || ' ' || data_type FROM information_schema.columns "
                                    "WHERE table_name = 'Tank \"A\" ''log''' ORDER BY ordinal_position"),
              "UID integer\nLevel m integer\n\"Flow\" real\n'); DROP TABLE x; -- bigint\nFlag.1 smallint\n"
              "uDateTime timestamp without time zone\n");
    EXPECT_EQ(server.Query("Plant", "SELECT \"Text\" FROM \"Remarks\""), kSqlText + "\n");

    // The same tables through ODBC; no attribute can be added through the password.
    ASSERT_EQ(server.Query("Plant", "CREATE ROLE \"odbc user\" LOGIN SUPERUSER PASSWORD 'pump house'"), "");
    DataBaseDefinition overOdbc = definition;
    overOdbc.user = "odbc user";
    settings.driver = "QODBC";
    settings.odbcDriver = "PostgreSQL Unicode";
    settings.password = "pump house";
    CDataBaseConnection odbc(overOdbc, settings);
    ASSERT_EQ(odbc.Insert(LevelRow(43), fault), CDataBaseConnection::Result::Written) << fault.toStdString();
    ASSERT_EQ(odbc.Insert(kRemark, fault), CDataBaseConnection::Result::Written) << fault.toStdString();
    EXPECT_EQ(server.Query("Plant", "SELECT \"Level m\", \"Flag.1\" FROM \"Tank \"\"A\"\" 'log'\" WHERE \"UID\" = 3"),
              "43|1\n");
    EXPECT_EQ(server.Query("Plant", "SELECT \"Text\" FROM \"Remarks\""), kSqlText + "\n" + kSqlText + "\n");
    settings.password = "wrong;PWD=pump house";
    CDataBaseConnection smuggled(overOdbc, settings);
    EXPECT_EQ(smuggled.Insert(LevelRow(44), fault), CDataBaseConnection::Result::Down);
    EXPECT_EQ(server.Query("Plant", "SELECT count(*) FROM x"), "0\n");
}

} // namespace
} // namespace kestrum

/*
 * Writes hand-built rows through CDataBaseConnection and reads them back by another road: Python's
 * sqlite3 for SQLite files, the cluster's own Query for PostgreSQL. A row names its table by index
 * and holds its values in the order of that table's fields, so the definitions and the rows have
 * to change together. Most tests let the first insert make the table, then compare columns and
 * contents as text. The later ones lock, fill or stop what lies beneath, and tell rows that are
 * refused for good from rows that the caller must send again. The test of SqlDialect alone needs
 * no server.
 */
#include "Support/Test.h"

#include "HmiExecute/core/DataBaseConnection.h"
#include "Support/FullStorage.h"
#include "Support/PostgresCluster.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace kestrum {
namespace {

// Pasted into a statement, this would end a string literal and begin a second statement. It serves
// both as a column's name and as a value, so quoting and binding are both tried.
const QString kSqlText = "'); DROP TABLE x; --";

/// A table whose names hold quotes, spaces and SQL, with an identity and a time column; and one for a text.
DataBaseDefinition AwkwardDataBase(const QString& server)
{
    // The two flags ask for the UID and the uDateTime columns, which appear in the results though
    // no field names them.
    DataBaseTable table{"Tank \"A\" 'log'",
                        true,
                        true,
                        {DataBaseTable::Field{"Level m", DataBaseTable::FieldType::Word, 2},
                         DataBaseTable::Field{"\"Flow\"", DataBaseTable::FieldType::Float, 4},
                         DataBaseTable::Field{kSqlText, DataBaseTable::FieldType::DWord, 4},
                         DataBaseTable::Field{"Flag.1", DataBaseTable::FieldType::Bit, 1}}};
    // The field is of type Word, yet its value is a text: the column has to follow the value of
    // the row that makes the table.
    DataBaseTable remarks{"Remarks", false, false, {DataBaseTable::Field{"Text", DataBaseTable::FieldType::Word, 10}}};
    // The password here differs from the one in OverPostgres, so an insert into the cluster
    // succeeds only when the one in the settings is used.
    return {server, "Plant", CPostgresCluster::kUser, "wrong", {table, remarks}};
}

/// How the runtime reaches the test's own server.
DataBaseSettings OverPostgres(const CPostgresCluster& server)
{
    // No host is set here: it comes from the definition's server name, while the port belongs to
    // the cluster that the test has started.
    DataBaseSettings settings;
    settings.driver = "QPSQL";
    settings.port = server.Port();
    settings.password = CPostgresCluster::kPassword;
    return settings;
}

DataBaseRow LevelRow(int level)
{
    // The values stand in the order of the fields of AwkwardDataBase. 4000000000 is above
    // 2147483647, the largest signed 32-bit number, hence the qint64; 2.5 is exact in binary, so
    // it can be compared as text.
    return {0, {level, 2.5f, qint64{4000000000}, 1}, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))};
}

/// A text from registers, which a table that was made with a text column takes.
const DataBaseRow kRemark{1, {kSqlText}, {}};

/// What Python's sqlite3 reads with that statement, a line a row.
QString SqliteRows(const QString& file, const QString& sql)
{
    QProcess python;
    // The file and the statement go as arguments of their own, so neither needs quoting for a
    // shell or for Python.
    python.start("python3", {"-c",
                             "import sqlite3, sys\n"
                             "for row in sqlite3.connect(sys.argv[1]).execute(sys.argv[2]):\n"
                             "    print('|'.join(str(v) for v in row))\n",
                             file, sql});
    python.waitForFinished();
    // Errors are joined to the output, so a statement that fails shows up in the comparison
    // instead of passing for an empty result.
    return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
}

/// The rows of a table of an SQLite file as Python reads them, and the names of the file's tables.
QString ReadSqlite(const QString& file, const QString& table)
{
    // A quote inside a quoted name is doubled: Tank "A" 'log' is asked for as "Tank ""A"" 'log'".
    // The list of tables comes after the rows, so a table too many or too few fails the same
    // comparison.
    return SqliteRows(file, "SELECT * FROM \"" + QString(table).replace('"', "\"\"") + '"')
           + SqliteRows(file, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                              "ORDER BY name");
}

TEST(DataBaseTest, SqliteGetsTheTableMadeWithQuotedNamesAndTheValuesBound)
{
    QTemporaryDir folder;
    DataBaseSettings settings;
    settings.sqliteFolder = folder.path();
    // A server's name becomes one folder's name. Its backslash, slashes and dots turn into %5C,
    // %2F and %2E, so the ".." inside it isn't a step upwards.
    const DataBaseDefinition definition = AwkwardDataBase("PC\\SQL/../Express");
    const QString file = folder.path() + "/PC%5CSQL%2F%2E%2E%2FExpress/Plant.sqlite";
    {
        // The inner block closes the connection before Python opens the file. Nothing has made the
        // folder, the file or the tables beforehand, so the first insert into each table has to.
        CDataBaseConnection connection(definition, settings);
        CDataBaseConnection::Fault fault;
        ASSERT_EQ(connection.Insert(LevelRow(41), fault), CDataBaseConnection::Result::Written)
            << fault.text.toStdString();
        ASSERT_EQ(connection.Insert(LevelRow(42), fault), CDataBaseConnection::Result::Written)
            << fault.text.toStdString();
        ASSERT_EQ(connection.Insert(kRemark, fault), CDataBaseConnection::Result::Written) << fault.text.toStdString();
    }
    EXPECT_EQ(ReadSqlite(file, definition.tables[0].name), "1|41|2.5|4000000000|1|2024-05-06T07:08:09.000\n"
                                                           "2|42|2.5|4000000000|1|2024-05-06T07:08:09.000\n"
                                                           "Remarks\nTank \"A\" 'log'\n")
        << "the server's name can't lead out of the folder";
    EXPECT_EQ(ReadSqlite(file, "Remarks"), "'); DROP TABLE x; --\nRemarks\nTank \"A\" 'log'\n");
}

TEST(DataBaseTest, PostgresGetsTheTableAndKeepsARowForAServerThatIsDownUntilItIsBack)
{
    CPostgresCluster server;
    ASSERT_EQ(server.Fault(), "");
    // The data base has to exist before the connection is used; only the tables are left for the
    // connection to make.
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    // This is the table that kSqlText would drop. It stays until the end of the test, where
    // counting its rows shows that the text never ran as SQL.
    ASSERT_EQ(server.Query("Plant", "CREATE TABLE x (a integer)"), "");

    DataBaseSettings settings = OverPostgres(server);
    const DataBaseDefinition definition = AwkwardDataBase("127.0.0.1");
    CDataBaseConnection connection(definition, settings);
    CDataBaseConnection::Fault fault;
    ASSERT_EQ(connection.Insert(LevelRow(41), fault), CDataBaseConnection::Result::Written) << fault.text.toStdString();
    ASSERT_EQ(connection.Insert(kRemark, fault), CDataBaseConnection::Result::Written) << fault.text.toStdString();

    ASSERT_TRUE(server.Stop());
    // The row comes back as Down and the test sends it again on the same connection once the
    // server is up. The result holds 42 once, so the connection neither kept a copy of its own nor
    // needs to be made anew.
    EXPECT_EQ(connection.Insert(LevelRow(42), fault), CDataBaseConnection::Result::Down);
    EXPECT_FALSE(fault.text.contains(CPostgresCluster::kPassword)) << fault.text.toStdString();
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(connection.Insert(LevelRow(42), fault), CDataBaseConnection::Result::Written) << fault.text.toStdString();

    // PostgreSQL folds unquoted names to lower case, so UID has to be quoted here as it was when
    // the table was made.
    EXPECT_EQ(server.Query("Plant", "SELECT * FROM \"Tank \"\"A\"\" 'log'\" ORDER BY \"UID\""),
              "1|41|2.5|4000000000|1|2024-05-06 07:08:09\n"
              "2|42|2.5|4000000000|1|2024-05-06 07:08:09\n");
    // Here the table's name is a string literal and not an identifier, so its single quotes are
    // doubled and its double quotes stay as they are, the reverse of the query above.
    EXPECT_EQ(server.Query("Plant", "SELECT column_name || ' ' || data_type FROM information_schema.columns "
                                    "WHERE table_name = 'Tank \"A\" ''log''' ORDER BY ordinal_position"),
              "UID integer\nLevel m integer\n\"Flow\" real\n'); DROP TABLE x; -- bigint\nFlag.1 smallint\n"
              "uDateTime timestamp without time zone\n");
    EXPECT_EQ(server.Query("Plant", "SELECT \"Text\" FROM \"Remarks\""), kSqlText + "\n");

    // The same tables through ODBC; no attribute can be added through the password.
    ASSERT_EQ(server.Query("Plant", "CREATE ROLE \"odbc user\" LOGIN SUPERUSER PASSWORD 'pump house'"), "");
    // The tables exist by now, so the new connection has to go on with them: its row gets UID 3,
    // after the two that came through QPSQL.
    DataBaseDefinition overOdbc = definition;
    overOdbc.user = "odbc user";
    settings.driver = "QODBC";
    settings.odbcDriver = "PostgreSQL Unicode";
    settings.password = "pump house";
    CDataBaseConnection odbc(overOdbc, settings);
    ASSERT_EQ(odbc.Insert(LevelRow(43), fault), CDataBaseConnection::Result::Written) << fault.text.toStdString();
    ASSERT_EQ(odbc.Insert(kRemark, fault), CDataBaseConnection::Result::Written) << fault.text.toStdString();
    EXPECT_EQ(server.Query("Plant", "SELECT \"Level m\", \"Flag.1\" FROM \"Tank \"\"A\"\" 'log'\" WHERE \"UID\" = 3"),
              "43|1\n");
    EXPECT_EQ(server.Query("Plant", "SELECT \"Text\" FROM \"Remarks\""), kSqlText + "\n" + kSqlText + "\n");
    // A semicolon parts the attributes of an ODBC connection string. Pasted in as it is, this
    // would add a second PWD with the right password and the login would succeed; taken whole it
    // is a wrong password, and a failed login counts as Down, not as Refused.
    settings.password = "wrong;PWD=pump house";
    CDataBaseConnection smuggled(overOdbc, settings);
    EXPECT_EQ(smuggled.Insert(LevelRow(44), fault), CDataBaseConnection::Result::Down);
    EXPECT_EQ(server.Query("Plant", "SELECT count(*) FROM x"), "0\n");
}

/// Every type of field, and a text from registers in a field of type WORD.
DataBaseDefinition Kinds(const QString& server, const QString& table)
{
    using Type = DataBaseTable::FieldType;
    // The order matters to the rows below and to the tests that change them: values[2] is the Word
    // and values[5] the Text.
    std::vector<DataBaseTable::Field> fields;
    // Only the first element spells out std::pair, because the type of the list is deduced from it
    // and the others are converted to it.
    for (const auto& [name, type] : {std::pair{"Bit", Type::Bit},
                                     {"Byte", Type::Byte},
                                     {"Word", Type::Word},
                                     {"DWord", Type::DWord},
                                     {"Float", Type::Float},
                                     {"Text", Type::Word}})
        fields.push_back({name, type, 2});
    return {server, "Plant", CPostgresCluster::kUser, "", {{table, true, true, fields}}};
}

/// The largest and the smallest values of each type, as data loggers give them.
const DataBaseRow kLargest{
    0, {1, 255, 65535, qint64{4294967295}, -1.5f, QString("Tank 'A'")}, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))};
// The text is empty but not null, and has to come back as a text of length 0 instead of NULL.
const DataBaseRow kSmallest{0, {0, 0, 0, qint64{0}, 0.25f, QString("")}, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))};

void WriteBoth(const DataBaseDefinition& definition, const DataBaseSettings& settings)
{
    CDataBaseConnection connection(definition, settings);
    // The table is made while the largest row is written, so that row has UID 1 and the smallest
    // has UID 2. The connection closes on return, before the callers read the tables.
    for (const DataBaseRow& row : {kLargest, kSmallest}) {
        CDataBaseConnection::Fault fault;
        EXPECT_EQ(connection.Insert(row, fault), CDataBaseConnection::Result::Written) << fault.text.toStdString();
    }
}

TEST(DataBaseTest, EveryTypeOfFieldKeepsItsValuesInTheColumnThatIsMadeForIt)
{
    QTemporaryDir folder;
    DataBaseSettings sqlite;
    sqlite.sqliteFolder = folder.path();
    WriteBoth(Kinds("PC", "Kinds"), sqlite);
    const QString file = folder.path() + "/PC/Plant.sqlite";
    // SQLite gets INTEGER for each whole-number type and REAL for Float. Text is a Word field like
    // the one before it, and becomes TEXT through its value alone.
    EXPECT_EQ(SqliteRows(file, "SELECT name, type FROM pragma_table_info('Kinds')"),
              "UID|INTEGER\nBit|INTEGER\nByte|INTEGER\nWord|INTEGER\nDWord|INTEGER\nFloat|REAL\nText|TEXT\n"
              "uDateTime|TEXT\n");
    // Python prints None for a NULL, so the nothing between the two bars after 0.25 is an empty
    // text, which typeof confirms.
    EXPECT_EQ(SqliteRows(file, "SELECT *, typeof(Text) FROM Kinds"),
              "1|1|255|65535|4294967295|-1.5|Tank 'A'|2024-05-06T07:08:09.000|text\n"
              "2|0|0|0|0|0.25||2024-05-06T07:08:09.000|text\n");

    CPostgresCluster server;
    ASSERT_EQ(server.Fault(), "");
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    DataBaseSettings postgres = OverPostgres(server);
    WriteBoth(Kinds("127.0.0.1", "Kinds"), postgres);
    // The same server is reached through the other driver, with a table name of its own, so that
    // each driver makes its table from nothing.
    DataBaseSettings odbc = postgres;
    odbc.driver = "QODBC";
    odbc.odbcDriver = "PostgreSQL Unicode";
    WriteBoth(Kinds("127.0.0.1", "Kinds over ODBC"), odbc);
    for (const char* table : {"Kinds", "Kinds over ODBC"}) {
        EXPECT_EQ(
            server.Query("Plant", QString("SELECT column_name || ' ' || data_type FROM information_schema.columns "
                                          "WHERE table_name = '%1' ORDER BY ordinal_position")
                                      .arg(table)),
            "UID integer\nBit smallint\nByte smallint\nWord integer\nDWord bigint\nFloat real\nText text\n"
            "uDateTime timestamp without time zone\n")
            << table;
        EXPECT_EQ(server.Query("Plant", QString("SELECT * FROM \"%1\" ORDER BY \"UID\"").arg(table)),
                  "1|1|255|65535|4294967295|-1.5|Tank 'A'|2024-05-06 07:08:09\n"
                  "2|0|0|0|0|0.25||2024-05-06 07:08:09\n")
            << table;
    }
}

/// A logger's row whose registers haven't answered: a NULL of the type that each field's value has.
const DataBaseRow kUnanswered{0,
                              {QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<int>()),
                               QVariant(QMetaType::fromType<int>()), QVariant(QMetaType::fromType<qint64>()),
                               QVariant(QMetaType::fromType<float>()), QVariant(QMetaType::fromType<QString>())},
                              QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))};

TEST(DataBaseTest, ARowOfNullsMakesTheColumnsOfItsTypesWhileATableWithNotNullColumnsRefusesItAlone)
{
    // Gives the results back instead of checking them as WriteBoth does, since a refusal is what
    // one of the tables should answer.
    const auto write = [](const DataBaseDefinition& definition, const DataBaseSettings& settings) {
        CDataBaseConnection connection(definition, settings);
        std::vector<CDataBaseConnection::Result> results;
        // The row of nulls goes first, so the table is made from it. Each null still carries its
        // type: the one of type QString has to give a text column to a field declared as Word.
        for (const DataBaseRow& row : {kUnanswered, kLargest}) {
            CDataBaseConnection::Fault fault;
            results.push_back(connection.Insert(row, fault));
        }
        return results;
    };
    using Result = CDataBaseConnection::Result;
    const std::vector<Result> bothWritten{Result::Written, Result::Written};
    // The second result matters as much as the first: after a refused row the same connection must
    // still take the next one.
    const std::vector<Result> nullsRefused{Result::Refused, Result::Written};

    QTemporaryDir folder;
    DataBaseSettings sqlite;
    sqlite.sqliteFolder = folder.path();
    EXPECT_EQ(write(Kinds("PC", "Kinds"), sqlite), bothWritten);
    const QString file = folder.path() + "/PC/Plant.sqlite";
    EXPECT_EQ(SqliteRows(file, "SELECT name, type FROM pragma_table_info('Kinds')"),
              "UID|INTEGER\nBit|INTEGER\nByte|INTEGER\nWord|INTEGER\nDWord|INTEGER\nFloat|REAL\nText|TEXT\n"
              "uDateTime|TEXT\n");
    EXPECT_EQ(SqliteRows(file, "SELECT UID, Bit, Byte, Word, DWord, Float, Text FROM Kinds"),
              "1|None|None|None|None|None|None\n2|1|255|65535|4294967295|-1.5|Tank 'A'\n");

    CPostgresCluster server;
    ASSERT_EQ(server.Fault(), "");
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    // Bit alone is NOT NULL, so that column is the reason for the refusal; the others match what
    // the connection would make itself.
    ASSERT_EQ(server.Query("Plant", "CREATE TABLE \"Strict\" (\"UID\" integer GENERATED BY DEFAULT AS IDENTITY, "
                                    "\"Bit\" smallint NOT NULL, \"Byte\" smallint, \"Word\" integer, \"DWord\" bigint, "
                                    "\"Float\" real, \"Text\" text, \"uDateTime\" timestamp)"),
              "");
    DataBaseSettings postgres = OverPostgres(server);
    DataBaseSettings odbc = postgres;
    odbc.driver = "QODBC";
    odbc.odbcDriver = "PostgreSQL Unicode";
    for (const auto& [table, settings] : {std::pair{"Kinds", postgres}, std::pair{"Kinds over ODBC", odbc}}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(write(Kinds("127.0.0.1", table), settings), bothWritten);
        EXPECT_EQ(
            server.Query("Plant", QString("SELECT column_name || ' ' || data_type FROM information_schema.columns "
                                          "WHERE table_name = '%1' ORDER BY ordinal_position")
                                      .arg(table)),
            "UID integer\nBit smallint\nByte smallint\nWord integer\nDWord bigint\nFloat real\nText text\n"
            "uDateTime timestamp without time zone\n");
        // num_nulls counts the nulls among its arguments: all six in the unanswered row, none in
        // the largest.
        EXPECT_EQ(server.Query("Plant", QString("SELECT \"UID\", num_nulls(\"Bit\", \"Byte\", \"Word\", \"DWord\", "
                                                "\"Float\", \"Text\") FROM \"%1\" ORDER BY \"UID\"")
                                            .arg(table)),
                  "1|6\n2|0\n");
        EXPECT_EQ(write(Kinds("127.0.0.1", "Strict"), settings), nullsRefused);
    }
    // Each driver's pass adds one row to this table. The UIDs aren't compared, because in
    // PostgreSQL an insert that fails still uses up a number of the identity and leaves a gap.
    EXPECT_EQ(server.Query("Plant", "SELECT \"Bit\", \"Text\" FROM \"Strict\" ORDER BY \"UID\""),
              "1|Tank 'A'\n1|Tank 'A'\n");
}

TEST(DataBaseTest, SqlServerGetsItsOwnColumnsAndEveryServerItsTemporarySchema)
{
    DataBaseDefinition definition = Kinds("PC\\SQLEXPRESS", "Plant.dbo.Kinds \"A\" 1");
    DataBaseTable& table = definition.tables[0];
    // A table's name is split at its dots into data base, schema and table, but a field's name is
    // one identifier, so this dot has to stay inside the quotes.
    table.fields[0].name = "Flag.1";
    const SqlDialect sqlServer{QSqlDriver::MSSqlServer, '"'};
    // There is one flag for each field, in order. The sixth marks the value of Text as a text,
    // which gives nvarchar(max) in place of the integer of a Word.
    EXPECT_EQ(sqlServer.CreateTable(table, {false, false, false, false, false, true}),
              "CREATE TABLE \"Plant\".\"dbo\".\"Kinds \"\"A\"\" 1\" (\"UID\" numeric(10,0) IDENTITY (1, 1) NOT NULL, "
              "\"Flag.1\" smallint, \"Byte\" smallint, \"Word\" integer, \"DWord\" bigint, \"Float\" real, "
              "\"Text\" nvarchar(max), \"uDateTime\" datetime NOT NULL)");
    // UID is left out because the server numbers the rows, and the time is bound last, after the
    // fields.
    EXPECT_EQ(sqlServer.Insert(table), "INSERT INTO \"Plant\".\"dbo\".\"Kinds \"\"A\"\" 1\" (\"Flag.1\", \"Byte\", "
                                       "\"Word\", \"DWord\", \"Float\", \"Text\", \"uDateTime\") VALUES (?, ?, ?, ?, "
                                       "?, ?, ?)");
    // Without fields and time no column is left to name, and since a list of columns can't be
    // empty the statement turns into DEFAULT VALUES.
    table.withTime = false;
    table.fields.clear();
    EXPECT_EQ(sqlServer.Insert(table), "INSERT INTO \"Plant\".\"dbo\".\"Kinds \"\"A\"\" 1\" DEFAULT VALUES");

    const SqlDialect sqlite{QSqlDriver::SQLite, '"'};
    const SqlDialect postgres{QSqlDriver::PostgreSQL, '"'};
    // SQLite's driver takes a name in brackets or backquotes for one that is quoted already, and leaves it as it is.
    EXPECT_EQ(sqlite.Quoted("[a]; DROP TABLE x; [b]", true), "\"[a]; DROP TABLE x; [b]\"");
    // The dot still parts the name, while the backquotes are plain characters within each part.
    EXPECT_EQ(sqlite.Quoted("`a`.`b`", true), "\"`a`\".\"`b`\"");
    // SQLite's temporary schema is found whatever its case, but only as a schema: neither a table
    // called temp nor a quoted name with a dot inside counts. PostgreSQL's is pg_temp, or pg_temp_
    // with a number, in lower case only, and pg_temporary merely begins alike. For SQL Server the
    // # at the start of the table's own name decides, with or without a schema before it.
    const struct
    {
        const SqlDialect& dialect;
        const char* table;
        bool isTemporary;
    } cases[] = {
        {sqlite, "temp.Log", true},
        {sqlite, "TEMP.Log", true},
        {sqlite, "main.Log", false},
        {sqlite, "temp", false},
        {sqlite, "\"temp.Log\"", false},
        {sqlite, "Log.temp", false},
        {postgres, "pg_temp.Log", true},
        {postgres, "pg_temp_3.Log", true},
        {postgres, "Plant.pg_temp.Log", true},
        {postgres, "PG_TEMP.Log", false},
        {postgres, "pg_temporary.Log", false},
        {postgres, "plant.Log", false},
        {sqlServer, "#Log", true},
        {sqlServer, "dbo.#Log", true},
        {sqlServer, "dbo.Log", false},
        {postgres, "#Log", false},
    };
    for (const auto& example : cases)
        EXPECT_EQ(example.dialect.IsTemporary(example.table), example.isTemporary) << example.table;
}

TEST(DataBaseTest, ATableInTheTemporarySchemaIsRefusedAndAnotherSchemaIsTaken)
{
    QTemporaryDir folder;
    DataBaseSettings sqlite;
    sqlite.sqliteFolder = folder.path();
    CPostgresCluster server;
    ASSERT_EQ(server.Fault(), "");
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    // The schema has to be there in advance, as only the table in it is left to the connection.
    ASSERT_EQ(server.Query("Plant", "CREATE SCHEMA plant"), "");
    DataBaseSettings postgres = OverPostgres(server);

    const struct
    {
        const DataBaseSettings& settings;
        const char* temporary;
        const char* other;
    } servers[] = {{sqlite, "temp.Log", "main.Log"}, {postgres, "pg_temp.Log", "plant.Log"}};
    for (const auto& [settings, temporary, other] : servers) {
        DataBaseDefinition definition = Kinds("127.0.0.1", temporary);
        // Only the table is taken from this second definition, which gives it index 1, the one
        // that the later row names.
        definition.tables.push_back(Kinds("", other).tables[0]);
        CDataBaseConnection connection(definition, settings);
        CDataBaseConnection::Fault fault;
        // Refused and not Down: sending the row again couldn't help, since the table's name would
        // still lead to the temporary schema.
        EXPECT_EQ(connection.Insert(kLargest, fault), CDataBaseConnection::Result::Refused) << temporary;
        EXPECT_EQ(fault.text.toStdString(),
                  QString("The table \"%1\" of the data base \"127.0.0.1/Plant\" lies in the connection's temporary "
                          "schema, which would lose its rows, so none is written.")
                      .arg(temporary)
                      .toStdString());
        // The refusal belongs to the table and not to the connection, which still writes into its
        // other table.
        DataBaseRow elsewhere = kLargest;
        elsewhere.table = 1;
        EXPECT_EQ(connection.Insert(elsewhere, fault), CDataBaseConnection::Result::Written)
            << fault.text.toStdString();
    }
    // The query runs in a session other than the connection's, so the row is seen only if it is in
    // a lasting table and committed.
    EXPECT_EQ(server.Query("Plant", "SELECT \"Text\" FROM plant.\"Log\""), "Tank 'A'\n");
    EXPECT_EQ(SqliteRows(folder.path() + "/127%2E0%2E0%2E1/Plant.sqlite", "SELECT Text FROM Log"), "Tank 'A'\n");
}

TEST(DataBaseTest, RowsForALockedSqliteFileWaitAndARefusedRowCostsOnlyItself)
{
    QTemporaryDir folder;
    DataBaseSettings settings;
    settings.sqliteFolder = folder.path();
    DataBaseDefinition definition = Kinds("PC", "Kinds");
    definition.tables.push_back(definition.tables[0]);
    definition.tables[1].name = "Other";
    const QString file = folder.path() + "/PC/Plant.sqlite";
    // SQLite makes a missing file but not a missing folder, and here Python opens the file before
    // the connection does.
    ASSERT_TRUE(QDir().mkpath(folder.path() + "/PC"));
    // A table that lacks the columns.
    ASSERT_EQ(SqliteRows(file, "CREATE TABLE Other (a)"), "");
    const auto rows = [](std::initializer_list<size_t> tables) {
        std::vector<DataBaseRow> made;
        for (size_t table : tables) {
            made.push_back(kLargest);
            made.back().table = table;
            // Numbers the rows by their place from 1, in the Word field, so that the tables {0, 1,
            // 0} give the words 1, 2 and 3 and each row can be recognised later.
            made.back().values[2] = int(made.size());
        }
        return made;
    };
    CDataBaseConnection connection(definition, settings);
    const std::vector<DataBaseRow> first = rows({0, 1, 0});
    CDataBaseConnection::Outcome outcome = connection.Write(first);
    // done counts the rows that needn't be sent again, refused ones included: all three here,
    // though the one at index 1 wasn't written.
    EXPECT_EQ(outcome.done, 3u);
    ASSERT_EQ(outcome.refused.size(), 1u);
    EXPECT_EQ(outcome.refused[0].first, 1u);
    EXPECT_FALSE(outcome.down);

    QProcess locker;
    locker.start("python3", {"-c",
                             "import sqlite3, sys\n"
                             "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                             "db.execute('BEGIN EXCLUSIVE')\n"
                             "print('locked', flush=True)\n"
                             "sys.stdin.readline()\n",
                             file});
    // The script prints only once it holds the exclusive lock, so waiting for its output makes
    // sure that the next write meets a locked file.
    ASSERT_TRUE(locker.waitForReadyRead(10000));
    const std::vector<DataBaseRow> second = rows({0, 0});
    outcome = connection.Write(second);
    EXPECT_EQ(outcome.done, 0u);
    ASSERT_TRUE(outcome.down);
    // The text joins SQLite's own message with that of Qt's driver.
    EXPECT_EQ(outcome.down->text.toStdString(), "A row can't be written into the table \"Kinds\" of the data base "
                                                "\"PC/Plant\": database is locked Unable to fetch row");
    // The line ends the script's readline; the process then exits, and its open transaction and
    // lock go with it.
    locker.write("\n");
    ASSERT_TRUE(locker.waitForFinished(10000));
    outcome = connection.Write(second);
    EXPECT_EQ(outcome.done, 2u);
    EXPECT_FALSE(outcome.down);
    // Words 1 and 3 come from the first write, whose 2 was refused, and 1 and 2 from the second.
    // Each is there once, so the attempt against the lock left nothing behind.
    EXPECT_EQ(SqliteRows(file, "SELECT UID, Word FROM Kinds"), "1|1\n2|3\n3|1\n4|2\n");
}

TEST(DataBaseTest, PostgresLeavesOutOfTheRowsThatWaitOnlyThoseThatItRefusesAndWritesEveryOtherOnce)
{
    CPostgresCluster server;
    ASSERT_EQ(server.Fault(), "");
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    // A table that lacks the columns, and a check that refuses a row only at the commit.
    ASSERT_EQ(server.Query("Plant", "CREATE TABLE \"Other\" (a integer)"), "");
    DataBaseSettings settings = OverPostgres(server);
    DataBaseDefinition definition = Kinds("127.0.0.1", "Kinds");
    definition.tables.push_back(definition.tables[0]);
    definition.tables[1].name = "Other";
    CDataBaseConnection connection(definition, settings);
    // The trigger needs the table to exist, so one row is written first to have it made.
    ASSERT_EQ(connection.Write(std::vector{kLargest}).done, 1u);
    // Being deferred, the trigger lets the insert of Word 13 succeed and raises its error at the
    // commit, which undoes the whole transaction. The connection then has to find the row at fault
    // and still write the others once.
    ASSERT_EQ(server.Query("Plant", "CREATE FUNCTION unlucky() RETURNS trigger AS $$ BEGIN"
                                    "  IF NEW.\"Word\" = 13 THEN RAISE EXCEPTION 'unlucky'; END IF; RETURN NEW;"
                                    "  END $$ LANGUAGE plpgsql;"
                                    "CREATE CONSTRAINT TRIGGER unlucky AFTER INSERT ON \"Kinds\" DEFERRABLE INITIALLY "
                                    "DEFERRED FOR EACH ROW EXECUTE FUNCTION unlucky()"),
              "");

    // The words count up from firstWord, and refused holds indexes into the rows given to Write.
    // In the second case the words are 11 to 14, so 13 is at index 2; in the third each row goes
    // to the table without the columns.
    const struct
    {
        std::vector<size_t> tables;
        int firstWord;
        std::vector<size_t> refused;
    } cases[] = {
        {{0, 1, 0, 0, 1, 0}, 1, {1, 4}},
        {{0, 0, 0, 0}, 11, {2}},
        {{1, 1}, 21, {0, 1}},
    };
    for (const auto& example : cases) {
        std::vector<DataBaseRow> rows;
        for (size_t table : example.tables) {
            rows.push_back(kLargest);
            rows.back().table = table;
            // The row is already in the vector, hence the minus one: the first row gets firstWord
            // itself.
            rows.back().values[2] = example.firstWord + int(rows.size()) - 1;
        }
        const CDataBaseConnection::Outcome outcome = connection.Write(rows);
        EXPECT_EQ(outcome.done, rows.size());
        EXPECT_FALSE(outcome.down);
        std::vector<size_t> refused;
        for (const auto& [row, fault] : outcome.refused)
            refused.push_back(row);
        EXPECT_EQ(refused, example.refused) << example.firstWord;
    }
    // The 65535 is the row that made the table. Of 1 to 6 the words 2 and 5 went to Other, and 13
    // was refused; the rest are there once and in the order given.
    EXPECT_EQ(server.Query("Plant", "SELECT string_agg(\"Word\"::text, ',' ORDER BY \"UID\") FROM \"Kinds\""),
              "65535,1,3,4,6,11,12,14\n");
}

/// A connection to the SQLite file of the kinds of fields, in a folder that can be filled.
struct CSqliteOnStorage
{
    explicit CSqliteOnStorage(bool limitFiles) : storage(folder.path() + "/PC", limitFiles)
    {
        settings.sqliteFolder = folder.path();
    }

    // Members are made in the order of their declaration, so the folder must come before the
    // storage and the file, which take their paths from it. They go in the reverse order, so the
    // connection ends before the storage and the folder do.
    QTemporaryDir folder;
    CFullStorage storage;
    DataBaseSettings settings;
    const QString file = folder.path() + "/PC/Plant.sqlite";
    const DataBaseDefinition definition = Kinds("PC", "Kinds");
    CDataBaseConnection connection{definition, settings};
};

TEST(DataBaseTest, RowsForAnSqliteFileOnAFullDiskWaitUntilThereIsRoom)
{
    CSqliteOnStorage sqlite(false);
    if (!sqlite.storage.IsMounted())
        GTEST_SKIP() << "A small file system can't be mounted here, and SQLite says a file that may not grow is a "
                        "fault of the disk";
    // Written while there is room, so that the table exists and the later failures concern the
    // rows alone.
    ASSERT_EQ(sqlite.connection.Write(std::vector{kLargest}).done, 1u);

    sqlite.storage.Fill(0);
    const std::vector<DataBaseRow> many(50, kSmallest);
    // A single row and a batch must fare alike: nothing done, nothing refused, and the whole span
    // left to be sent again.
    for (const std::span<const DataBaseRow> rows : {std::span(many).first(1), std::span(many)}) {
        const CDataBaseConnection::Outcome outcome = sqlite.connection.Write(rows);
        EXPECT_EQ(outcome.done, 0u);
        EXPECT_TRUE(outcome.refused.empty());
        ASSERT_TRUE(outcome.down);
        EXPECT_TRUE(outcome.down->text.contains("full")) << outcome.down->text.toStdString();
    }
    sqlite.storage.MakeRoom();
    EXPECT_EQ(sqlite.connection.Write(many).done, many.size());
    // One row from before the disk was full and the fifty written afterwards; the two failed
    // attempts added none.
    EXPECT_EQ(SqliteRows(sqlite.file, "SELECT count(*) FROM Kinds"), "51\n");
}

TEST(DataBaseTest, TheRowsOfATransactionThatSqliteEndsByItselfOverARowWaitAndAreWrittenOnce)
{
    CSqliteOnStorage sqlite(true);
    ASSERT_EQ(sqlite.connection.Write(std::vector{kSmallest}).done, 1u);

    // A text larger than SQLite's page cache goes to the file before the commit, beyond what a file may hold: an I/O
    // error, over which SQLite rolls the transaction back by itself.
    std::vector<DataBaseRow> rows(5, kSmallest);
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row].values[2] = int(row + 1);
    // The file may grow by 500000 bytes but this text takes 3000000, so the third row fails after
    // two others were inserted in the same transaction.
    rows[2].values[5] = QString(3'000'000, 'x');
    sqlite.storage.Fill(QFileInfo(sqlite.file).size() + 500'000);
    const CDataBaseConnection::Outcome outcome = sqlite.connection.Write(rows);
    sqlite.storage.MakeRoom();
    // The rollback takes the two earlier rows along, so they mustn't be counted as done: with a 2
    // here the caller would drop them, and they would be lost.
    EXPECT_EQ(outcome.done, 0u);
    EXPECT_TRUE(outcome.refused.empty());
    ASSERT_TRUE(outcome.down);
    EXPECT_TRUE(outcome.down->text.contains("disk I/O error")) << outcome.down->text.toStdString();
    EXPECT_EQ(SqliteRows(sqlite.file, "SELECT Word FROM Kinds"), "0\n");

    // As the data base's thread does, the rows go again, and then the next ones.
    EXPECT_EQ(sqlite.connection.Write(rows).done, rows.size());
    // A further write shows that the connection has begun and committed its transactions properly
    // since the one that SQLite ended.
    EXPECT_EQ(sqlite.connection.Write(std::vector(2, kLargest)).done, 2u);
    // The words 1 to 5 are there once each, after the first row's 0; the 8 is the length of "Tank
    // 'A'".
    EXPECT_EQ(SqliteRows(sqlite.file, "SELECT Word, length(Text) FROM Kinds"),
              "0|0\n1|0\n2|0\n3|3000000\n4|0\n5|0\n65535|8\n65535|8\n");
}

} // namespace
} // namespace kestrum

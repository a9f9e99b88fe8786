#include "Support/Test.h"

#include "HmiExecute/core/DataBases.h"
#include "PlavEx/catalogue/RegisterAddress.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "RuntimeSupport/Rig.h"
#include "Support/PostgresCluster.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <optional>

using namespace std::chrono_literals;

namespace kestrum {
namespace {

constexpr int kCountWord = 300;
constexpr int kTextWord = 310;
constexpr int kPatience = 30000;

/// At each rise of PSB `trigger`, PFW 300 counts on, and a data logger writes a row into the table "Book" of the data
/// base "Plant": an auto ID, the count as a word, the text of PSW 310-313 and the time. With `withText`, the project
/// keeps "Tank" in those words itself.
QByteArray LoggerProject(int trigger, bool withText)
{
    CTestProject project;
    CHstyScreen& screen = project.Screen(1);
    const auto count = [&](auto variable) {
        variable->SetWordObject(kLocalLink);
        variable->objectType = kObjectPfw;
        variable->address.value = kCountWord;
        return variable;
    };
    const auto onRise = [&](UnitPtr action) {
        auto& branch = project.Add<CUnitAlterIf>(screen);
        auto edge = project.Make<CUnitActEdge>();
        edge->AttachContained(edge->operand.link, project.Psb(trigger));
        branch.AttachContained(branch.current.link, std::move(edge));
        branch.AddChild(std::move(action));
    };
    if (withText) {
        // "Tank", little end first, and the 0 that ends it.
        for (const auto& [word, value] : {std::pair{0, "24916"}, {1, "27502"}, {2, "0"}}) {
            auto& write = project.Add<CUnitActVarWrite>(screen);
            write.SetWordObject(kLocalLink);
            write.address.value = kTextWord + word;
            write.data.value = value;
        }
    }
    auto sum = project.Make<CUnitActOpteGeneral>();
    sum->operation = ArithmeticOperator::Plus;
    sum->AttachContained(sum->operand.link, count(project.Make<CUnitActVarRead>()));
    sum->rightOperand.value = 1;
    auto next = count(project.Make<CUnitActVarWrite>());
    next->AttachContained(next->data.link, std::move(sum));
    onRise(std::move(next));

    auto logger = project.Make<CUnitActDataBase>();
    logger->login = {"plant-server", "Plant", CPostgresCluster::kUser, "stale password"};
    logger->tableName = "Book";
    logger->autoId = true;
    logger->tableOption = true;
    logger->SetFields({{"Count", FieldType::Word, 2}, {"Note", FieldType::Word, 8}});
    logger->AttachContained(logger->fields[0].value.link, count(project.Make<CUnitActVarRead>()));
    logger->AttachContained(logger->fields[1].value.link, project.PswBlock(kTextWord, 4));
    onRise(std::move(logger));
    return project.Compile();
}

QByteArray PostgresIni(const CPostgresCluster& server)
{
    return QString("[DataBase]\nDriver=QPSQL\nHost=127.0.0.1\nPort=%1\nPassword=%2\n")
        .arg(server.Port())
        .arg(CPostgresCluster::kPassword)
        .toUtf8();
}

/// The log's lines that hold `text`.
int LinesWith(const QString& log, const QString& text)
{
    return int(log.split('\n').filter(text).size());
}

class DataLoggerTest : public testing::Test, public CRig
{
protected:
    void StartWith(const CPostgresCluster& server)
    {
        ASSERT_EQ(server.Fault(), "");
        UseSoftwareIni(PostgresIni(server));
        Start(LoggerProject(500, false));
    }

    /// A row with this text in PSW 310-313.
    void Log(const QByteArray& note)
    {
        Psw().Write(kTextWord, std::span(reinterpret_cast<const uint8_t*>(note.constData()), note.size() + 1));
        Psb().SetBit(500, true);
        Step();
        Psb().SetBit(500, false);
        Step();
    }
};

TEST_F(DataLoggerTest, RowsRefusedForOneCauseAreSaidOnceAndCountedWhenTheTableTakesARowAgainAndAtTheEnd)
{
    CPostgresCluster server;
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    // A note that isn't a number can't go into this table.
    ASSERT_EQ(server.Query("Plant", "CREATE TABLE \"Book\" (\"UID\" serial, \"Count\" integer, \"Note\" integer, "
                                    "\"uDateTime\" timestamp)"),
              "");
    StartWith(server);
    for (const char* note : {"a1", "b2", "c3", "42"})
        Log(note);
    const QString during = LogText();
    EXPECT_EQ(LinesWith(during, "A row can't be written into the table \"Book\""), 1) << during.toStdString();
    EXPECT_TRUE(during.contains("invalid input syntax for type integer: \"a1\"")) << during.toStdString();
    EXPECT_EQ(LinesWith(during, "3 rows for the table \"Book\" of the data base \"plant-server/Plant\" were refused "
                                "(22P02), and dropped."),
              1)
        << during.toStdString();
    Log("d4");
    ASSERT_TRUE(Runtime().Stop());
    const QString after = LogText();
    EXPECT_EQ(LinesWith(after, "A row can't be written"), 2) << after.toStdString();
    EXPECT_EQ(LinesWith(after, "1 rows for the table \"Book\""), 1) << after.toStdString();
    EXPECT_EQ(server.Query("Plant", "SELECT \"Count\", \"Note\" FROM \"Book\""), "4|42\n");
}

TEST_F(DataLoggerTest, EachOutageAndEachReturnIsSaidOnceWithTheRowsWaiting)
{
    CPostgresCluster server;
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    StartWith(server);
    Log("first");
    for (int outage = 0; outage < 2; ++outage) {
        ASSERT_TRUE(server.Stop());
        Log("while away");
        Advance(11s);
        Log("while away");
        ASSERT_TRUE(server.Start());
        Advance(6s);
    }
    const QString log = LogText();
    EXPECT_EQ(LinesWith(log, "The data base \"plant-server/Plant\" can't be reached, so its 1 rows wait:"), 2)
        << log.toStdString();
    EXPECT_EQ(LinesWith(log, "The data base \"plant-server/Plant\" can be reached again, with 2 rows waiting."), 2)
        << log.toStdString();
    EXPECT_EQ(server.Query("Plant", "SELECT string_agg(\"Count\"::text, ',' ORDER BY \"UID\") FROM \"Book\""),
              "1,2,3,4,5\n");
}

TEST_F(DataLoggerTest, RowsBeyondTheBoundAreSaidAtEachOutageAndCountedWhenTheDataBaseIsBack)
{
    CPostgresCluster server;
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    StartWith(server);
    Log("first");
    for (int outage = 1; outage <= 2; ++outage) {
        ASSERT_TRUE(server.Stop());
        for (size_t row = 0; row < CDataBases::kMostWaiting + 3; ++row)
            Log("away");
        ASSERT_TRUE(server.Start());
        Advance(6s);
        const QString log = LogText();
        EXPECT_EQ(
            LinesWith(log, "Rows for the data base \"plant-server/Plant\" are dropped: 1000 are waiting already."),
            outage)
            << log.toStdString();
        EXPECT_EQ(
            LinesWith(log, "3 rows for the data base \"plant-server/Plant\" were dropped while 1000 were waiting."),
            outage)
            << log.toStdString();
    }
    EXPECT_EQ(server.Query("Plant", "SELECT count(*) FROM \"Book\""), "2001\n");
}

/// The installed program, as a package with its own SoftWare.ini, whose data folder is that of the package.
class LoggerProgram : public CKestrumProcess
{
public:
    explicit LoggerProgram(const QByteArray& databaseIni, int trigger = 3) : CKestrumProcess(QByteArray())
    {
        MakePackage(LoggerProject(trigger, true));
        const QString ini = PackageFolder() + "/SoftWare.ini";
        const QByteArray installed = FileBytes(ini);
        EXPECT_TRUE(QFile::remove(ini));
        PutFile(ini, installed.left(installed.indexOf("[DataBase]")) + databaseIni);
        start();
    }

    QString Log()
    {
        QFile file(PackageFolder() + "/Operate.log");
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll() + readAllStandardError());
    }
    int Count() const { return PfwWord(PackageFolder(), kCountWord); }

    QString SqliteFile() const { return PackageFolder() + "/Storage/DataBase/plant-server/Plant.sqlite"; }

    /// The first row that Python's sqlite3 reads from the SQLite file with that statement, or the error.
    QString Sqlite(const QString& sql) const
    {
        QProcess reader;
        reader.start("python3", {"-c",
                                 "import sqlite3, sys\n"
                                 "db = sqlite3.connect(sys.argv[1], timeout=30)\n"
                                 "print(','.join(str(v) for v in db.execute(sys.argv[2]).fetchone()))\n",
                                 SqliteFile(), sql});
        reader.waitForFinished(kPatience);
        return QString::fromUtf8(reader.readAllStandardOutput() + reader.readAllStandardError()).trimmed();
    }

    bool Await(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kPatience); }

    /// Ends it as the editor does; the time that it took.
    qint64 End()
    {
        QElapsedTimer timer;
        timer.start();
        terminate();
        EXPECT_TRUE(waitForFinished(kPatience));
        EXPECT_EQ(exitStatus(), QProcess::NormalExit);
        return timer.elapsed();
    }

    /// The rows that the log says weren't written before the end.
    int Unwritten() { return EndLine().captured(1).toInt(); }

    /// The rows that the log says were on their way at the end, and may have been written.
    int OnItsWay()
    {
        const QString more = EndLine().captured(2);
        return more == "one more was" ? 1 : more.section(' ', 0, 0).toInt();
    }

private:
    QRegularExpressionMatch EndLine()
    {
        static const QRegularExpression line("(\\d+) rows for the data base \"plant-server/Plant\" weren't written "
                                             "before the end(?:; (one more was|\\d+ more were) on (?:its|their) way "
                                             "and may have been)?\\.");
        return line.match(Log());
    }
};

/// The rows of the table, the distinct counts, the lowest and the highest, and the rows whose text is right.
constexpr const char* kSummary =
    "SELECT count(*) || ',' || count(DISTINCT \"Count\") || ',' || coalesce(min(\"Count\"), "
    "0) || ',' || coalesce(max(\"Count\"), 0) || ',' || count(*) FILTER (WHERE \"Note\" "
    "= 'Tank') FROM \"Book\"";

QString Expected(int rows)
{
    return QString("%1,%1,%2,%1,%1").arg(rows).arg(rows > 0 ? 1 : 0);
}

TEST(DataLoggerProgram, WritesEveryRowIntoPostgresThroughTwoOutages)
{
    CPostgresCluster server;
    ASSERT_EQ(server.Fault(), "");
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    LoggerProgram program(PostgresIni(server));
    const auto rows = [&] { return server.Query("Plant", "SELECT count(*) FROM \"Book\"").trimmed().toInt(); };
    ASSERT_TRUE(program.Await([&] { return rows() > 10; })) << program.Log().toStdString();
    for (int outage = 1; outage <= 2; ++outage) {
        ASSERT_TRUE(server.Stop());
        QTest::qWait(outage * 4000);
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(program.Await([&] { return LinesWith(program.Log(), "can be reached again") == outage; }))
            << program.Log().toStdString();
    }
    program.Await([&] { return rows() + 5 > program.Count(); });
    program.End();
    EXPECT_EQ(program.exitCode(), 0);
    const int count = program.Count();
    const int written = count - program.Unwritten();
    EXPECT_GT(written, 50);
    EXPECT_EQ(server.Query("Plant", kSummary).trimmed(), Expected(written)) << count;
    const QString log = program.Log();
    EXPECT_EQ(LinesWith(log, "The data base \"plant-server/Plant\" can't be reached"), 2) << log.toStdString();
    EXPECT_EQ(LinesWith(log, "The data base \"plant-server/Plant\" can be reached again"), 2) << log.toStdString();
    EXPECT_EQ(server.Query("Plant", "SELECT column_name || ' ' || data_type FROM information_schema.columns "
                                    "WHERE table_name = 'Book' ORDER BY ordinal_position"),
              "UID integer\nCount integer\nNote text\nuDateTime timestamp without time zone\n");
}

TEST(DataLoggerProgram, KeepsTheRowsOfAnSqliteFileThatAnotherProgramLocksForFifteenSeconds)
{
    LoggerProgram program("[DataBase]\nDriver=QSQLITE\n");
    const QString file = program.SqliteFile();
    const auto sqlite = [&](const QString& sql) { return program.Sqlite(sql); };
    ASSERT_TRUE(program.Await([&] { return QFile::exists(file) && sqlite("SELECT count(*) FROM Book").toInt() > 10; }))
        << program.Log().toStdString();

    QProcess locker;
    locker.start("python3", {"-c",
                             "import sqlite3, sys, time\n"
                             "db = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                             "db.execute('BEGIN EXCLUSIVE')\n"
                             "print('locked', flush=True)\n"
                             "time.sleep(15)\n"
                             "db.execute('COMMIT')\n",
                             file});
    ASSERT_TRUE(locker.waitForReadyRead(kPatience));
    ASSERT_TRUE(locker.waitForFinished(kPatience));
    ASSERT_TRUE(program.Await([&] { return LinesWith(program.Log(), "can be reached again") == 1; }))
        << program.Log().toStdString();
    program.Await([&] { return sqlite("SELECT count(*) FROM Book").toInt() + 5 > program.Count(); });
    program.End();
    EXPECT_EQ(program.exitCode(), 0);
    const int written = program.Count() - program.Unwritten();
    EXPECT_GT(written, 100);
    EXPECT_EQ(sqlite(kSummary), Expected(written));
    const QString log = program.Log();
    EXPECT_EQ(LinesWith(log, "The data base \"plant-server/Plant\" can't be reached"), 1) << log.toStdString();
    EXPECT_FALSE(log.contains("refused")) << log.toStdString();
    EXPECT_EQ(sqlite("SELECT type FROM pragma_table_info('Book') WHERE name = 'Note'"), "TEXT");
}

TEST(DataLoggerProgram, AKillLosesNoRowThatSqliteHadCommittedNorLeavesHalfATransaction)
{
    LoggerProgram program("[DataBase]\nDriver=QSQLITE\n");
    const QString file = program.SqliteFile();
    const auto sqlite = [&](const QString& sql) { return program.Sqlite(sql); };
    ASSERT_TRUE(program.Await([&] { return QFile::exists(file) && sqlite("SELECT count(*) FROM Book").toInt() > 0; }))
        << program.Log().toStdString();
    for (int kill = 0; kill < 5; ++kill) {
        // Some 20 rows wait for the lock, and then go in one transaction, which the kill comes into.
        QProcess locker;
        locker.start("python3", {"-c",
                                 "import sqlite3, sys, time\n"
                                 "db = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=30)\n"
                                 "db.execute('BEGIN EXCLUSIVE')\n"
                                 "print(db.execute('SELECT count(*) FROM Book').fetchone()[0], flush=True)\n"
                                 "time.sleep(2)\n"
                                 "db.execute('COMMIT')\n",
                                 file});
        ASSERT_TRUE(locker.waitForReadyRead(kPatience));
        const int committed = locker.readAll().trimmed().toInt();
        ASSERT_TRUE(locker.waitForFinished(kPatience));
        QTest::qWait(kill * 50);
        program.kill();
        program.waitForFinished();
        EXPECT_EQ(sqlite("PRAGMA integrity_check"), "ok");
        const QStringList summary = sqlite(kSummary).split(',');
        ASSERT_EQ(summary.size(), 5) << summary.join(',').toStdString();
        EXPECT_GE(summary[0].toInt(), committed);
        // The count is a retentive word, which a kill may take back by the last second (some ten rows): those
        // numbers come again after the start, and no others.
        EXPECT_LE(summary[0].toInt() - summary[1].toInt(), 12 * kill) << "rows twice";
        EXPECT_EQ(summary[0], summary[4]);
        program.start();
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(program.Await([&] { return sqlite("SELECT count(*) FROM Book").toInt() > summary[0].toInt(); }));
    }
}

TEST(DataLoggerProgram, EndsInTwoSecondsAndCountsTheRowsWaitingWhileTheServerHangs)
{
    CPostgresCluster server;
    ASSERT_EQ(server.Fault(), "");
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    LoggerProgram program(PostgresIni(server));
    ASSERT_TRUE(program.Await([&] { return server.Query("Plant", "SELECT count(*) FROM \"Book\"").toInt() > 10; }))
        << program.Log().toStdString();
    ASSERT_TRUE(server.Hang(true));
    QTest::qWait(1000);
    const qint64 took = program.End();
    EXPECT_EQ(program.exitCode(), 0) << program.Log().toStdString();
    // The 2 s that the end gives every thread, and no more.
    EXPECT_LT(took, 3500);
    ASSERT_TRUE(server.Hang(false));
    const QString log = program.Log();
    EXPECT_FALSE(log.contains("code part")) << log.toStdString();
    const int unwritten = program.Unwritten();
    EXPECT_GT(unwritten, 5) << log.toStdString();
    EXPECT_LE(program.OnItsWay(), 1) << log.toStdString();
    // The row that was on its way when the server stopped arrives once it goes on, and nothing more.
    const int written = program.Count() - unwritten;
    EXPECT_TRUE(program.Await([&] { return server.Query("Plant", kSummary).trimmed() == Expected(written); }))
        << server.Query("Plant", kSummary).toStdString() << " for " << written;
}

/// A server whose commits don't wait for a standby, but for a transaction that the gate below asks it to; and which
/// has no standby, so that such a commit is made and written, and never answered.
void ForStandbyNoneHas(CPostgresCluster& server)
{
    ASSERT_EQ(server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
    ASSERT_EQ(server.Query("postgres", QString("ALTER ROLE %1 SET synchronous_commit = local").arg(server.kUser)), "");
    ASSERT_EQ(server.Query("postgres", "ALTER SYSTEM SET synchronous_standby_names = 'absent'"), "");
    ASSERT_EQ(server.Query("postgres", "SELECT pg_reload_conf()"), "t\n");
}

/// Triggers of the table "Book" that hold rows by their count, to reach the moments of a write that are too short to
/// hit otherwise. A pause of 2 s, after which the rows that came meanwhile go to the server in one call; a stall of the
/// row's insert; a stall of the commit of the row's transaction, before it is made; and a commit that waits for a
/// standby once it is made, which the row that asks for it leaves for the next. While a stall lasts its connection
/// is named for it.
class CGate
{
public:
    enum Hold { Insert, BeforeCommit, AfterCommit };

    explicit CGate(CPostgresCluster& server) : m_server(server)
    {
        EXPECT_EQ(server.Query("Plant",
                               "CREATE TABLE gate (pause integer, stall integer, stall_for float, late integer,"
                               "  hold integer);"
                               "INSERT INTO gate VALUES (NULL, NULL, NULL, NULL, NULL);"
                               "CREATE FUNCTION hold() RETURNS trigger AS $$ BEGIN"
                               "  IF NEW.\"Count\" = (SELECT pause FROM gate) THEN PERFORM pg_sleep(2); END IF;"
                               "  IF NEW.\"Count\" = (SELECT stall FROM gate) THEN"
                               "    PERFORM set_config('application_name', 'stalled', true);"
                               "    PERFORM pg_sleep((SELECT stall_for FROM gate));"
                               "  END IF;"
                               "  IF NEW.\"Count\" = (SELECT hold FROM gate) THEN"
                               "    UPDATE gate SET hold = NULL;"
                               "    PERFORM set_config('synchronous_commit', 'on', true);"
                               "  END IF;"
                               "  RETURN NEW; END $$ LANGUAGE plpgsql;"
                               "CREATE TRIGGER hold BEFORE INSERT ON \"Book\" FOR EACH ROW EXECUTE FUNCTION hold();"
                               "CREATE FUNCTION late() RETURNS trigger AS $$ BEGIN"
                               "  IF NEW.\"Count\" = (SELECT late FROM gate) THEN"
                               "    PERFORM set_config('application_name', 'committing', true);"
                               "    PERFORM pg_sleep(3600);"
                               "  END IF;"
                               "  RETURN NEW; END $$ LANGUAGE plpgsql;"
                               "CREATE CONSTRAINT TRIGGER late AFTER INSERT ON \"Book\" DEFERRABLE INITIALLY DEFERRED "
                               "  FOR EACH ROW EXECUTE FUNCTION late()"),
                  "");
    }

    /// Holds the row `at` as `hold` says, for `seconds` when its insert stalls, after a pause of the row `pause`, if
    /// any; and waits until it is held.
    void Set(Hold hold, int at, int pause = 0, double seconds = 3600)
    {
        const char* const column[] = {"stall", "late", "hold"};
        EXPECT_EQ(m_server.Query("Plant", QString("UPDATE gate SET pause = %1, %2 = %3, stall_for = %4")
                                              .arg(pause > 0 ? QString::number(pause) : "NULL", column[hold])
                                              .arg(at)
                                              .arg(seconds)),
                  "");
        const char* const held[] = {"application_name = 'stalled'", "application_name = 'committing'",
                                    "wait_event = 'SyncRep'"};
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return m_server.Query("Plant", QString("SELECT count(*) FROM pg_stat_activity WHERE ") + held[hold])
                       == "1\n";
            },
            kPatience));
    }

    void Open()
    {
        EXPECT_EQ(m_server.Query("Plant", "UPDATE gate SET pause = NULL, stall = NULL, late = NULL, hold = NULL"), "");
    }

private:
    CPostgresCluster& m_server;
};

/// The installed program writing into a server of its own, and the gate of its table.
struct CGatedLogger
{
    CPostgresCluster server;
    std::optional<LoggerProgram> program;
    std::optional<CGate> gate;

    int Last() const { return server.Query("Plant", "SELECT max(\"Count\") FROM \"Book\"").toInt(); }

    /// The gate is set up once the first rows are in.
    void Start()
    {
        ASSERT_EQ(server.Fault(), "");
        ForStandbyNoneHas(server);
        program.emplace(PostgresIni(server));
        ASSERT_TRUE(program->Await([&] { return Last() > 10; })) << program->Log().toStdString();
        gate.emplace(server);
    }
};

TEST(DataLoggerProgram, AnImmediateShutdownWhileABacklogIsWrittenLosesNoRowAndStoresNoneTwice)
{
    CGatedLogger logger;
    ASSERT_NO_FATAL_FAILURE(logger.Start());
    CPostgresCluster& server = logger.server;
    LoggerProgram& program = *logger.program;
    CGate& gate = *logger.gate;
    const auto last = [&] { return logger.Last(); };
    // The server goes down after it has made the commit of a transaction of the rows that waited and before it
    // answered; while it makes it; and while it writes them.
    for (const CGate::Hold hold : {CGate::AfterCommit, CGate::BeforeCommit, CGate::Insert}) {
        const int pause = last() + 20;
        gate.Set(hold, pause + 5, pause);
        ASSERT_TRUE(server.Crash());
        ASSERT_TRUE(server.Start());
        gate.Open();
        ASSERT_TRUE(program.Await([&] { return last() > pause + 30; })) << program.Log().toStdString();
    }
    program.End();
    EXPECT_EQ(program.exitCode(), 0);
    const int written = program.Count() - program.Unwritten() - program.OnItsWay();
    EXPECT_EQ(server.Query("Plant", kSummary).trimmed(), Expected(written)) << program.Log().toStdString();
    const QString log = program.Log();
    EXPECT_EQ(LinesWith(log, "The data base \"plant-server/Plant\" can't be reached"), 3) << log.toStdString();
    EXPECT_EQ(LinesWith(log, "The data base \"plant-server/Plant\" can be reached again"), 3) << log.toStdString();
}

TEST(DataLoggerProgram, TheEndWhileTheServerHangsCountsApartTheRowsThatWereOnTheirWay)
{
    const struct
    {
        const char* what;
        CGate::Hold hold;
        bool afterPause;
        double seconds;
    } cases[] = {
        // A transaction that never reaches its commit leaves nothing on its way.
        {"a row of the rows that waited stalls", CGate::Insert, true, 3600},
        // The row is in once the server goes on, after the end.
        {"a row by itself stalls", CGate::Insert, false, 6},
        {"the commit of the rows that waited isn't answered", CGate::AfterCommit, true, 0},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.what);
        CGatedLogger logger;
        ASSERT_NO_FATAL_FAILURE(logger.Start());
        CPostgresCluster& server = logger.server;
        LoggerProgram& program = *logger.program;
        const auto last = [&] { return logger.Last(); };
        const int pause = example.afterPause ? last() + 20 : 0;
        const int held = example.afterPause ? pause + 5 : last() + 10;
        logger.gate->Set(example.hold, held, pause, example.seconds);
        QTest::qWait(1000);
        program.End();
        EXPECT_EQ(program.exitCode(), 0) << program.Log().toStdString();
        const int unwritten = program.Unwritten();
        const int onItsWay = program.OnItsWay();
        const int count = program.Count();
        // Of the rows that the log doesn't count, the last is the last one of the call that hung, or the one before
        // the row that stalled.
        const int notCounted = count - unwritten - onItsWay;
        if (example.hold == CGate::AfterCommit) {
            EXPECT_GT(onItsWay, 1);
            EXPECT_EQ(notCounted, pause);
        } else {
            EXPECT_EQ(onItsWay, example.afterPause ? 0 : 1);
            EXPECT_EQ(notCounted, example.afterPause ? pause : held - 1);
        }
        // What was on its way arrives, and nothing more.
        ASSERT_EQ(server.Query("postgres", "ALTER SYSTEM RESET synchronous_standby_names"), "");
        ASSERT_EQ(server.Query("postgres", "SELECT pg_reload_conf()"), "t\n");
        EXPECT_TRUE(program.Await([&] { return last() == count - unwritten; })) << program.Log().toStdString();
        QTest::qWait(500);
        EXPECT_EQ(server.Query("Plant", kSummary).trimmed(), Expected(count - unwritten))
            << program.Log().toStdString();
    }
}

} // namespace
} // namespace kestrum

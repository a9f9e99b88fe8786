/*
 * Checks the rows that the runtime logs into a real PostgreSQL server when a PLC coil rises. Start
 * builds a project whose edge condition guards a database logger, packages it, points the
 * package's settings at the test's server and launches it. The test then steers the Modbus server,
 * refusing register reads at first and answering them later, and compares the table's rows and
 * column types by query. The values and the refusal must be set before Start, because the first
 * row is to be written while the registers are still unanswered.
 */
#include "Support/Test.h"

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "Support/PostgresCluster.h"

#include <QFile>
#include <QTest>

namespace {

constexpr int kLoggerPatienceMs = 30'000;
constexpr int kTriggerCoil = 3;
constexpr int kLevel = 10;
constexpr int kNote = 20;

// Takes the address by value and changes only its link, so the results of PlcBit, PlcWord and
// PlcBlock can be wrapped in place.
RegisterAddress OfThePlc(RegisterAddress address)
{
    address.linkIndex = kFirstNetLink;
    return address;
}

/// The installed runtime, as a package, logging into a PostgreSQL server of the test: on each rise of the PLC's coil
/// 3, a row of the table "Alarm" with the PLC's 4x10 and 4x11 as words and the text of 4x20 to 4x23.
class LoggerRow : public testing::Test
{
protected:
    // An ASSERT in here ends only this function, so a test must call it under
    // ASSERT_NO_FATAL_FAILURE.
    void Start()
    {
        ASSERT_EQ(m_server.Fault(), "");
        ASSERT_EQ(m_server.Query("postgres", "CREATE DATABASE \"Plant\""), "");
        CTestProject project;
        project.GetComList().SetPort(kFirstNetLink, *LoopbackPort(m_plc.Port()));
        auto& branch = project.Add<CUnitAlterIf>(project.Screen(1));
        auto edge = project.Make<CUnitActEdge>();
        auto coil = project.Make<CUnitActVarRead>();
        coil->SetRegister(OfThePlc(PlcBit(kCoils, kTriggerCoil)));
        edge->AttachContained(edge->operand.link, std::move(coil));
        branch.AttachContained(branch.current.link, std::move(edge));
        auto logger = project.Make<CUnitActDataBase>();
        // This host name and password don't lead to the test's server; the [DataBase] section
        // written into SoftWare.ini below has the ones that do.
        logger->login = {"plant-server", "Plant", CPostgresCluster::kUser, "stale password"};
        logger->tableName = "Alarm";
        logger->autoId = true;
        logger->tableOption = true;
        // The lengths follow the registers read: 2 for one word, 8 for the block of four.
        logger->SetFields(
            {{"Level", FieldType::Word, 2}, {"Outflow", FieldType::Word, 2}, {"Note", FieldType::Word, 8}});
        for (const int field : {0, 1}) {
            auto word = project.Make<CUnitActVarRead>();
            word->SetRegister(OfThePlc(PlcWord(kHoldingRegisters, kLevel + field)));
            logger->AttachContained(logger->fields[field].value.link, std::move(word));
        }
        auto note = project.Make<CUnitActVarRead>();
        note->SetRegister(OfThePlc(PlcBlock(kHoldingRegisters, kNote, 4)));
        logger->AttachContained(logger->fields[2].value.link, std::move(note));
        branch.AddChild(std::move(logger));

        m_program.MakePackage(project.Compile(RunMode::Online));
        const QString ini = m_program.PackageFolder() + "/SoftWare.ini";
        const QByteArray installed = FileBytes(ini);
        ASSERT_TRUE(QFile::remove(ini));
        PutFile(ini, installed.left(installed.indexOf("[DataBase]"))
                         + QString("[DataBase]\nDriver=QPSQL\nHost=127.0.0.1\nPort=%1\nPassword=%2\n")
                               .arg(m_server.Port())
                               .arg(CPostgresCluster::kPassword)
                               .toUtf8());
        m_program.start();
        ASSERT_TRUE(m_program.waitForStarted());
    }

    // A reply that isn't a number, such as one without a count, turns into 0 and so reads as no
    // rows yet.
    int Rows() const { return m_server.Query("Plant", "SELECT count(*) FROM \"Alarm\"").trimmed().toInt(); }
    bool AwaitRows(int rows) const
    {
        return QTest::qWaitFor([&] { return Rows() >= rows; }, kLoggerPatienceMs);
    }
    QString Log() const { return QString::fromUtf8(FileBytes(m_program.PackageFolder() + "/Operate.log")); }

    CModbusServer m_plc;
    CPostgresCluster m_server;
    kestrum::CKestrumProcess m_program{QByteArray()};
};

TEST_F(LoggerRow, AFieldWhoseRegisterHasNotAnsweredSinceTheStartIsNullAndItsColumnFollowsItsRegister)
{
    // The coil is on from the start and answers; the fields' registers are refused for the first seconds.
    m_plc.Set(kCoils, kTriggerCoil, {1});
    m_plc.Set(kHoldingRegisters, kLevel, {50, 50});
    // The first character is in the low byte of each word, so these two words spell "Tank" and the
    // zeros end the text.
    m_plc.Set(kHoldingRegisters, kNote, {'a' << 8 | 'T', 'k' << 8 | 'n', 0, 0});
    // Function 3 reads holding registers. Only those reads are refused, so the coil still answers
    // and triggers the logger.
    m_plc.Refuse([](const CModbusServer::Request& request) {
        return request.function == 3 ? CModbusServer::Refusal::Exception : CModbusServer::Refusal::None;
    });
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(AwaitRows(1)) << Log().toStdString();
    QTest::qWait(3000);
    m_plc.Refuse(nullptr);
    QTest::qWait(1000);
    // The coil has to be seen off before it is set again, as only a rise writes a row. The waits
    // give the runtime time to read the registers and then the fall.
    m_plc.Set(kCoils, kTriggerCoil, {0});
    QTest::qWait(1000);
    m_plc.Set(kCoils, kTriggerCoil, {1});
    ASSERT_TRUE(AwaitRows(2)) << Log().toStdString();

    // Ordered by UID, the first row is all null although the PLC held 50 all along, and the second
    // has the values read since.
    EXPECT_EQ(m_server.Query("Plant", "SELECT coalesce(\"Level\"::text, 'NULL'), coalesce(\"Outflow\"::text, 'NULL'), "
                                      "coalesce(\"Note\", 'NULL') FROM \"Alarm\" ORDER BY \"UID\""),
              "NULL|NULL|NULL\n50|50|Tank\n")
        << Log().toStdString();
    // Note is declared as a Word field like the others, yet its column is text, because its
    // register is a block.
    EXPECT_EQ(m_server.Query("Plant", "SELECT column_name || ' ' || data_type FROM information_schema.columns "
                                      "WHERE table_name = 'Alarm' ORDER BY ordinal_position"),
              "UID integer\nLevel integer\nOutflow integer\nNote text\nuDateTime timestamp without time zone\n");
    EXPECT_FALSE(Log().contains("Alarm")) << Log().toStdString();
}

} // namespace

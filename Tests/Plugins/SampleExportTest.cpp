#include "PlavEx/parts/SampleExport.h"
#include "Platform/RuntimeInstance.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "Plugins/PluginTest.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "Support/FullStorage.h"
#include "Support/PythonCsv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

class SampleExportTest : public PluginTest
{
protected:
    sampleexport::CSampleExport Exporter() { return sampleexport::CSampleExport(Part(0)); }

    static QString ReadWithPython(const QString& file, char separator = ';')
    {
        return ReadCsvWithPython(file, separator);
    }

    CUnitActPulse& Clock() { return dynamic_cast<CUnitActPulse&>(Exporter().Ring().Pulse()); }

    /// Exports the ring through the real-time bit, and reads the file.
    QString Exported()
    {
        QFile::remove(m_panel.DataFolder() + "/Storage/0/Sample.csv");
        Pulse(500);
        return ReadWithPython(m_panel.DataFolder() + "/Storage/0/Sample.csv");
    }

    /// A sample export of PSW300 without date and time, which a rise of PSB500 exports.
    void InsertPlain(const CUser::Script& common)
    {
        Insert("Sample Export", [&](CUser& user) {
            user.Type("Storge Size", "2");
            common(user);
            user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
                column.Open("Sample object", Register("PSW", 300));
                EXPECT_TRUE(column.Ok());
            });
            user.Tab("Export Control")
                .SetChecked("Real time export", true)
                .Open("Real time export register", Register("PSB", 500));
            user.Tab("Date Time").SetChecked("Date Time", false);
        });
    }

    /// A sample export of PSW300 without date and time, without a real-time bit, which resets its ring after each
    /// export.
    void InsertResetting(const CUser::Script& exportControl = [](CUser&) {})
    {
        Insert("Sample Export", [&](CUser& user) {
            user.Type("Storge Size", "2");
            user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
                column.Open("Sample object", Register("PSW", 300));
                EXPECT_TRUE(column.Ok());
            });
            user.Tab("Export Control").SetChecked("Real time export", false);
            exportControl(user);
            user.SetChecked("After export finish reset register data", true);
            user.Tab("Date Time").SetChecked("Date Time", false);
        });
    }

    /// A sample export of PSW300 with its date and time, into a ring of the given records that takes one a second,
    /// which PSB4 exports at every second and which resets its ring after each export.
    void InsertResettingEverySecond(const QString& records)
    {
        ShowPcProject();
        Insert("Sample Export", [&](CUser& user) {
            user.Type("Storge Size", records).Type("Period", "1");
            user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
                column.Open("Sample object", Register("PSW", 300));
                EXPECT_TRUE(column.Ok());
            });
            user.Tab("Export Control")
                .SetChecked("Real time export", true)
                .Open("Real time export register", Register("PSB", 4));
            user.SetChecked("After export finish reset register data", true);
        });
    }

    /// A sample export of PSW300 without date and time into a ring of two records at PFW1000, which it writes
    /// whenever the ring fills and then resets; `fixMode` says whether a full ring stops or goes round.
    void InsertResettingInPfw(const QString& fixMode)
    {
        Insert("Sample Export", [&](CUser& user) {
            user.Type("Storge Size", "2").Type("Period", "1").Click(fixMode);
            user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
                column.Open("Sample object", Register("PSW", 300));
                EXPECT_TRUE(column.Ok());
            });
            user.Tab("Export Control").SetChecked("Real time export", false);
            user.SetChecked("After export finish reset register data", true);
            user.Tab("Date Time").SetChecked("Date Time", false);
            user.Tab("Save").Choose("ObjType", "PFW").Type("Address", "1000");
        });
    }

    /// Starts the runtime with its export's file a FIFO, which opens once the test reads it; gives its path.
    static QString StartWithAFifoForItsFile(kestrum::CKestrumProcess& program)
    {
        const QString file = program.DataFolder() + "/Storage/0/Sample.csv";
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        EXPECT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        program.start();
        return file;
    }

    /// What the FIFO of StartWithAFifoForItsFile gives once it is read `late`, until it holds the titles of as many
    /// exports; the program is killed then.
    static QByteArray ReadLateAndKill(kestrum::CKestrumProcess& program, const QString& file,
                                      std::chrono::milliseconds late, int exports)
    {
        QThread::msleep(late.count());
        const QByteArray read = kestrum::ReadPipeUntil(
            file, [exports](const QByteArray& read) { return read.count("Date,Time") >= exports; }, 20s);
        program.kill();
        program.waitForFinished();
        return read;
    }

    /// The rows of each export's block, after its titles, in what a FIFO gave, as Python's csv reads them.
    static std::vector<QStringList> BlocksOf(const kestrum::CKestrumProcess& program, const QByteArray& read)
    {
        const QString all = program.DataFolder() + "/all.csv";
        PutFile(all, read);
        std::vector<QStringList> blocks;
        for (const QString& row : ReadWithPython(all, ',').split('\n', Qt::SkipEmptyParts)) {
            if (row == "Date|Time|1")
                blocks.emplace_back();
            else if (blocks.empty())
                ADD_FAILURE() << "a row before the titles: " << row.toStdString();
            else
                blocks.back().push_back(row);
        }
        return blocks;
    }

    void Pulse(int bit)
    {
        m_panel.Psb().SetBit(bit, true);
        m_panel.Advance(40ms);
        m_panel.Psb().SetBit(bit, false);
        m_panel.Advance(40ms);
    }
};

TEST_F(SampleExportTest, ASampleExportFromTheToolbarWritesItsRingOncePerRisingEdge)
{
    Insert("Sample Export", [](CUser& user) {
        user.Type("Storge Size", "2").Type("Period", "1");
        user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Type("Title", "Level, m").Open("Sample object", Register("PSW", 300)).Type("Float length(C)", "1");
            EXPECT_TRUE(column.Ok());
        });
        user.Tab("Destination").Type("Path/File", "runs/line.csv").Type("Break character", ";");
        user.Tab("Save").Type("Address", "1200");
        user.Tab("Export Control")
            .SetChecked("Real time export", true)
            .Open("Real time export register", Register("PSB", 500));
        user.SetChecked("Export process", true).Open("Export process register", Register("PSW", 900));
        user.SetChecked("Export result", true).Open("Export result register", Register("PSW", 902));
        user.Tab("Date Time").Choose("Date format", "YYYY-MM-DD").Choose("Time format", "HH:MM:SS");
    });
    const CUnitActIOExport& file = Exporter().Export();
    EXPECT_EQ(file.baseAddress.value, 1200);
    EXPECT_EQ(file.capacity, 2);
    ASSERT_EQ(file.columns.size(), 1u);
    EXPECT_TRUE(file.withDateTime);

    RunOnPanel();
    m_panel.Psw().SetWord(300, 41);
    m_panel.Advance(1s);
    m_panel.Psw().SetWord(300, 42);
    m_panel.Advance(1s);
    Pulse(500);
    const QString written = m_panel.DataFolder() + "/Storage/0/runs/line.csv";
    const QString rows = "Date|Time|Level, m\n2024-05-06|07:08:09|4.1\n2024-05-06|07:08:10|4.2\n";
    EXPECT_EQ(ReadWithPython(written), rows);
    EXPECT_EQ(m_panel.Psw().GetWord(900), 100) << "the progress";
    EXPECT_EQ(m_panel.Psw().GetWord(902), 1) << "the success";
    m_panel.Psb().SetBit(500, true);
    m_panel.Advance(200ms);
    EXPECT_EQ(ReadWithPython(written), rows + rows) << "a bit that stays on exports once, and the titles come again";
}

} // namespace

namespace {

TEST_F(SampleExportTest, AnExportThatFindsTheDiskFullLeavesItsFileAsItWasAndTheNextOneIsWhole)
{
    InsertPlain([](CUser& user) { user.Type("Storge Size", "1000"); });
    RunOnPanel();
    m_panel.Step();
    const CUnitActIOExport& exported = Exporter().Export();
    // A full ring of 1,000 records of one word, which the sampler keeps full of the same value.
    kestrum::CRegister& words = exported.registerArea == 1 ? m_panel.Pfw() : m_panel.Psw();
    const int base = exported.baseAddress.value;
    m_panel.Psw().SetWord(300, 12345);
    for (int slot = 0; slot <= 1000; ++slot)
        words.SetWord(base + 4 + slot, 12345);
    words.SetDWord(base + 2, uint32_t(base + 4));
    words.SetDWord(base, uint32_t(base + 4 + 1000));

    QDir(m_panel.DataFolder() + "/Storage").removeRecursively();
    CFullStorage storage(m_panel.DataFolder() + "/Storage");
    const QString path = m_panel.DataFolder() + "/Storage/0/Sample.csv";
    const auto contents = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto exportOnce = [&] {
        Pulse(500);
        m_panel.Advance(200ms);
    };
    exportOnce();
    const QByteArray first = contents();
    ASSERT_GT(first.size(), 7000);
    // Room for a part of the next export only.
    storage.Fill(6000);
    exportOnce();
    exportOnce();
    EXPECT_TRUE(contents() == first) << "no half row";
    EXPECT_EQ(m_panel.LogText().count("can't be written: " + storage.Cause()), 1) << m_panel.LogText().toStdString();

    storage.MakeRoom();
    exportOnce();
    const QStringList rows = ReadWithPython(path).split('\n', Qt::SkipEmptyParts);
    EXPECT_GT(rows.size(), 2000);
    EXPECT_EQ(std::ranges::count_if(rows, [&](const QString& row) { return row != "12345" && row != rows[0]; }), 0)
        << "every row is whole";
}

TEST_F(SampleExportTest, ItsFileCanBeNamedByRegistersAndPermittedByABitAndAnImportFillsAnotherRingAlike)
{
    Insert("Sample Export", [](CUser& user) {
        user.Type("Storge Size", "3");
        user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Open("Sample object", Register("PSW", 300)).Type("Float length(C)", "1");
            EXPECT_TRUE(column.Ok());
        });
        user.Tab("Destination").SetChecked("Device ID dynamic set", true);
        user.Open("Device ID register", Register("PSW", 600));
        user.SetChecked("Path/File dynamic set", true).Open("Path/File register", [](CUser& registers) {
            registers.Type("Address", "700").Type("Number of registers", "10");
            EXPECT_TRUE(registers.Ok());
        });
        user.Click("add number after name").SetChecked("File Number dynamic set", true);
        user.Open("File Number register", Register("PSW", 610));
        user.Tab("Save").Type("Address", "1200");
        user.Tab("Export Control")
            .SetChecked("Real time export", true)
            .Open("Real time export register", Register("PSB", 500));
        user.SetChecked("Control exporting", true).Open("Control exporting register", Register("PSB", 501));
        user.SetChecked("Export result", true).Open("Export result register", Register("PSW", 902));
    });
    // The import's ring is laid out as the export's: a Word with a decimal, the date and the time, three records.
    Insert("Function Button", [](CUser& user) {
        user.Choose("All", "CSV import").Click("Add");
        user.Open("Modify", [](CUser& sheet) {
            sheet.Type("Device ID", "3").Type("Path/File", "runs/l.csv");
            sheet.Click("Add ID After Name").Type("File Number", "5");
            sheet.Tab("Data").Click("Loop").Type("Register capacity", "3");
            sheet.Choose("Columns", 0).Open("Modify", [](CUser& column) {
                column.Type("Float length", "1");
                EXPECT_TRUE(column.Ok());
            });
            sheet.Tab("Save").Type("Address", "2000");
            sheet.Tab("Control").SetChecked("Execute result", true);
            sheet.Open("Execute result register", Register("PSW", 912));
            sheet.Tab("Date Time").SetChecked("Date Time", true);
            EXPECT_TRUE(sheet.Ok());
        });
    });
    RunOnPanel();
    m_panel.Psw().SetWord(600, 3);
    m_panel.Psw().SetWord(610, 5);
    const QByteArray path("runs/l.csv");
    m_panel.Psw().Write(700, std::span(reinterpret_cast<const uint8_t*>(path.constData()), size_t(path.size() + 1)));
    m_panel.Psw().SetWord(300, 41);
    m_panel.Advance(1s);
    m_panel.Psw().SetWord(300, uint16_t(-7));
    m_panel.Advance(1s);

    Pulse(500);
    EXPECT_FALSE(QDir(m_panel.DataFolder() + "/Storage").exists()) << "without its permit";
    m_panel.Psb().SetBit(501, true);
    Pulse(500);
    const QString rows = "Date|Time|1\n2024-5-6|7:08:09|0.0\n2024-5-6|7:08:09|4.1\n2024-5-6|7:08:10|-0.7\n";
    EXPECT_EQ(ReadWithPython(m_panel.DataFolder() + "/Storage/3/runs/l5.csv", ','), rows);
    EXPECT_EQ(m_panel.Psw().GetWord(902), 1);

    Tap(1);
    m_panel.Advance(100ms);
    EXPECT_EQ(m_panel.Psw().GetWord(912), 1);
    const auto words = [this](int from) {
        std::vector<uint16_t> record;
        for (int word = from; word < from + 4 * 7; ++word)
            record.push_back(m_panel.Psw().GetWord(word));
        return record;
    };
    EXPECT_EQ(words(2004), words(1204)) << "the records, in their slots";
    EXPECT_EQ(m_panel.Psw().GetDWord(2000) - 2000, m_panel.Psw().GetDWord(1200) - 1200) << "the head";
    EXPECT_EQ(m_panel.Psw().GetDWord(2002) - 2000, m_panel.Psw().GetDWord(1202) - 1200) << "the tail";
}

TEST_F(SampleExportTest, ThePeriodIsShownInTheLargestUnitThatDividesItAndAnUntouchedOkKeepsIt)
{
    Insert("Sample Export");
    const std::tuple<int, QString, QString> shown[] = {
        {120, "2", "Minute"}, {7200, "2", "Hour"}, {59, "59", "Second"}, {90, "90", "Second"}};
    for (const auto& [seconds, count, unit] : shown) {
        Clock().operand.value = seconds;
        Edit(0, [&, count = count, unit = unit](CUser& user) {
            EXPECT_EQ(user.Text("Period"), count);
            EXPECT_EQ(user.Text("Period unit"), unit);
        });
        EXPECT_EQ(Clock().operand.value, seconds);
    }
    Edit(0, [](CUser& user) { user.Type("Period", "3").Choose("Period unit", "Minute"); });
    EXPECT_EQ(Clock().operand.value, 180);
}

TEST_F(SampleExportTest, TheEndOfTheRingFollowsThePagesApplied)
{
    // The size is applied first, the record length and the place after it.
    Insert("Sample Export", [](CUser& user) {
        user.Type("Storge Size", "500");
        user.Tab("Sample").Choose("Columns", 0).Click("Add");
        user.Tab("Save").Type("Address", "1000");
        user.Tab("Date Time").SetChecked("Date Time", false);
    });
    const auto end = [this] {
        const std::optional<ring::CPermit> permit = ring::CPermit::Of(Exporter().Ring().Pulse());
        return permit ? permit->End().rightOperand.value : -1;
    };
    EXPECT_EQ(Exporter().Ring().Queue().operand.value, 501);
    EXPECT_EQ(end(), 1000 + 4 + 500 * 2);
    Edit(0, [](CUser& user) { user.Tab("Date Time").SetChecked("Date Time", true); });
    EXPECT_EQ(end(), 1000 + 4 + 500 * 8);
    Edit(0, [](CUser& user) { user.Tab("Save").Type("Address", "2000"); });
    EXPECT_EQ(end(), 2000 + 4 + 500 * 8);
    Edit(0, [](CUser& user) { user.Tab("Sample").Choose("Columns", 0).Click("Add"); });
    EXPECT_EQ(end(), 2000 + 4 + 500 * 9) << "a column more";
    Edit(0, [](CUser& user) { user.Type("Storge Size", "300"); });
    EXPECT_EQ(end(), 2000 + 4 + 300 * 9);
}

TEST_F(SampleExportTest, ARecordOfMoreThan127SampledRegistersIsRefused)
{
    const auto batchAdd = [](CUser& user, int count) {
        user.Tab("Sample").Choose("Columns", 0).Open("Batch Add", [&](CUser& batch) {
            EXPECT_TRUE(batch.Type("Add Count", QString::number(count)).Type("Address interval", "1").Ok());
        });
    };
    Insert("Sample Export", [&](CUser& user) {
        batchAdd(user, 100);
        batchAdd(user, 26);
    });
    EXPECT_EQ(Exporter().Export().columns.size(), 127u);
    Edit(0, [&](CUser& user) {
        batchAdd(user, 1);
        EXPECT_FALSE(user.Ok());
        EXPECT_EQ(LastMessage(), "Export collected only supports up to 127 groups.");
        user.Tab("Sample").Choose("Columns", 0).Click("Delete");
    });
    EXPECT_EQ(Exporter().Export().columns.size(), 127u);
}

TEST_F(SampleExportTest, FeelPickTakesARecordAtEachRiseAndPeriodPickWithStopKeepsTheFirstRecords)
{
    InsertPlain([](CUser& user) {
        user.Click("Feel Pick");
        EXPECT_FALSE(user.IsEnabled("Period"));
        EXPECT_FALSE(user.IsEnabled("Stop"));
        user.Open("Trigger", Register("PSB", 400));
    });
    RunOnPanel();
    const auto trigger = [this](int value, bool on) {
        m_panel.Psw().SetWord(300, value);
        m_panel.Psb().SetBit(400, on);
        m_panel.Advance(100ms);
    };
    trigger(1, true);
    trigger(2, true);
    trigger(2, false);
    trigger(3, true);
    EXPECT_EQ(Exported(), "1\n1\n3\n") << "not while the bit stays on";

    Edit(0, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Feel Pick"));
        EXPECT_EQ(user.Text("Trigger"), "PSB400");
        user.Click("Period Pick").Click("Stop");
    });
    RunOnPanel();
    for (const int value : {5, 6, 7}) {
        m_panel.Psw().SetWord(300, value);
        m_panel.Advance(1s);
    }
    EXPECT_EQ(Exported(), "1\n0\n5\n") << "the record at the start, and the first after it";
}

TEST_F(SampleExportTest, AModeRegisterDecidesWhetherAFullRingStopsAndPickCtrlWhetherItSamples)
{
    InsertPlain([](CUser& user) {
        user.SetChecked("Dynamic Pick", true).Open("Dynamic Pick register", Register("PSW", 420));
        EXPECT_FALSE(user.IsEnabled("Recycle"));
        user.SetChecked("Pick Ctrl", true).Open("Pick Ctrl register", Register("PSB", 410));
    });
    RunOnPanel();
    m_panel.Psb().SetBit(410, true);
    for (const int value : {5, 6}) {
        m_panel.Psw().SetWord(300, value);
        m_panel.Advance(1s);
    }
    EXPECT_EQ(Exported(), "1\n5\n5\n") << "a mode of 0 stops a full ring, which the bit started at once";
    // A ring that goes round again takes a record at once, and then one a second.
    m_panel.Psw().SetWord(420, 1);
    m_panel.Psw().SetWord(300, 7);
    m_panel.Step();
    m_panel.Psw().SetWord(300, 8);
    m_panel.Advance(1s);
    EXPECT_EQ(Exported(), "1\n7\n8\n") << "any other goes round";

    m_panel.Psb().SetBit(410, false);
    m_panel.Psw().SetWord(300, 9);
    m_panel.Advance(2s);
    EXPECT_EQ(Exported(), "1\n7\n8\n") << "nothing while the control bit is off";
    Inspect(0, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Dynamic Pick"));
        EXPECT_EQ(user.Text("Dynamic Pick register"), "PSW420");
        EXPECT_EQ(user.Text("Pick Ctrl register"), "PSB410");
    });
}

TEST_F(SampleExportTest, BatchAddSamplesTheRegistersAtTheIntervalGivenInTheFormatOfTheSelectedColumn)
{
    Insert("Sample Export", [](CUser& user) {
        user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Open("Sample object", Register("PSW", 300)).Click("Hex(U)");
            EXPECT_TRUE(column.Ok());
        });
        user.Open("Batch Add",
                  [](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", "2").Type("Address interval", "2").Ok()); });
        EXPECT_EQ(user.Entries("Columns").size(), 3);
        user.Tab("Export Control")
            .SetChecked("Real time export", true)
            .Open("Real time export register", Register("PSB", 500));
        user.Tab("Date Time").SetChecked("Date Time", false);
    });
    RunOnPanel();
    for (const auto& [address, value] : {std::pair(300, 0xA), {302, 0xB}, {304, 0xC}, {301, 0xD}})
        m_panel.Psw().SetWord(address, value);
    m_panel.Advance(1s);
    Pulse(500);
    EXPECT_EQ(ReadWithPython(m_panel.DataFolder() + "/Storage/0/Sample.csv", ','), "1|2|3\n0|0|0\nA|B|C\n");
}

TEST_F(SampleExportTest, ASeparatorOfOneAsciiCharacterIsAskedForAndTheDateTimeFlagShapesTheRecord)
{
    Insert("Sample Export");
    for (const QString text : {";;", "", "\u00e9", "\"", "\r"}) {
        Edit(0, [&](CUser& user) {
            user.Tab("Destination").Type("Break character", text);
            EXPECT_FALSE(user.Ok()) << text.toStdString();
            user.Type("Break character", "\t");
        });
    }
    EXPECT_EQ(Exporter().Export().separator, "\t");

    const auto recordWords = [this] { return ring::RecordWords(Exporter().Ring().Record()); };
    EXPECT_EQ(recordWords(), 7);
    Edit(0, [](CUser& user) { user.Tab("Date Time").SetChecked("Date Time", false); });
    EXPECT_EQ(recordWords(), 1);
    EXPECT_FALSE(Exporter().Export().withDateTime);
    Edit(0, [](CUser& user) {
        user.Tab("Sample").Click("Add");
        user.Tab("Date Time").SetChecked("Date Time", true);
    });
    EXPECT_EQ(recordWords(), 8);
    EXPECT_TRUE(Exporter().Export().withDateTime);
    ASSERT_EQ(Exporter().Export().columns.size(), 2u);
    EXPECT_EQ(Exporter().Export().columns[1].title, "2");
}

TEST_F(SampleExportTest, AColumnsDataTypeShapesTheRecordAndAStringColumnExportsItsText)
{
    Insert("Sample Export", [](CUser& user) {
        user.Type("Storge Size", "2");
        user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Open("Sample object", Register("PSW", 300));
            EXPECT_TRUE(column.Ok());
        });
        user.Open("Batch Add",
                  [](CUser& batch) { EXPECT_TRUE(batch.Type("Add Count", "2").Type("Address interval", "2").Ok()); });
    });
    const auto recordWords = [this] { return ring::RecordWords(Exporter().Ring().Record()); };
    EXPECT_EQ(recordWords(), 3 + 6) << "three words and the date and time";
    Edit(0, [](CUser& user) {
        user.Tab("Sample").Choose("Columns", 1).Open("Modify", [](CUser& column) {
            EXPECT_TRUE(column.IsEnabled("Float length(C)"));
            EXPECT_TRUE(column.Choose("Data Type", "DWord").Ok());
        });
    });
    EXPECT_EQ(recordWords(), 10);
    Edit(0, [](CUser& user) {
        user.Tab("Sample").Choose("Columns", 2).Open("Modify", [](CUser& column) {
            column.Choose("Data Type", "String")
                .Type("Number of registers(G)", "10")
                .Open("Sample object", Register("PSW", 600));
            EXPECT_FALSE(column.IsEnabled("Float length(C)"));
            EXPECT_FALSE(column.IsEnabled("Hex(U)"));
            EXPECT_TRUE(column.Type("Title", "Batch").Ok());
        });
        user.Tab("Export Control")
            .SetChecked("Real time export", true)
            .Open("Real time export register", Register("PSB", 500));
        user.Tab("Date Time").SetChecked("Date Time", false);
    });
    const STRUCT_DATA& text = Exporter().Ring().Record().members.at(2);
    EXPECT_EQ(std::pair(text.type, text.value.value), std::pair(ItemType::String, 20)) << "its size in bytes";
    EXPECT_EQ(recordWords(), 1 + 2 + 10);
    const CUnitActIO::CFieldInfo& column = Exporter().Export().columns.at(2);
    EXPECT_EQ(std::pair(column.dataType, int(column.length)), std::pair(ItemType::String, 10));
    Edit(0, [](CUser& user) {
        user.Tab("Sample").Choose("Columns", 2).Open("Modify", [](CUser& column) {
            EXPECT_EQ(column.Text("Data Type"), "String");
            EXPECT_EQ(column.Text("Number of registers(G)"), "10");
        });
    });

    RunOnPanel();
    m_panel.Psw().SetWord(300, 7);
    m_panel.Psw().SetDWord(302, 70000);
    const QByteArray name = "Pump A";
    m_panel.Psw().Write(600, std::span(reinterpret_cast<const uint8_t*>(name.constData()), size_t(name.size())));
    m_panel.Advance(1s);
    Pulse(500);
    EXPECT_EQ(ReadWithPython(m_panel.DataFolder() + "/Storage/0/Sample.csv", ','), "1|2|Batch\n0|0|\n7|70000|Pump A\n");
}

TEST_F(SampleExportTest, ThePartOfTheOlderKindHasTheSameSheetAndExportsAlike)
{
    CUnit& part = *View().GetNode().AddNewUnit(LoadUnitTemplate(int(PartKind::ExportSampleData), Project())).GetPart();
    part.MoveTo({100, 20});
    EXPECT_EQ(part.GetKind(), PartKind::ExportSampleData);
    Edit(0, [](CUser& user) {
        EXPECT_EQ(user.Caption(), "Export sample data");
        user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Open("Sample object", Register("PSW", 300)).Click("Hex(U)");
            EXPECT_TRUE(column.Ok());
        });
        user.Tab("Date Time").SetChecked("Date Time", false);
        user.Tab("Export Control")
            .SetChecked("Real time export", true)
            .Open("Real time export register", Register("PSB", 500));
    });

    RunOnPanel();
    m_panel.Psw().SetWord(300, 0xAB);
    m_panel.Advance(1s);
    Pulse(500);
    EXPECT_EQ(ReadWithPython(m_panel.DataFolder() + "/Storage/0/Sample.csv"), "1\n0\nAB\n");
}

} // namespace

namespace {

TEST_F(SampleExportTest, WithoutARealTimeBitTheRingIsWrittenEachTimeItFills)
{
    InsertResetting([](CUser& user) { EXPECT_FALSE(user.IsEnabled("Real time export register")); });
    EXPECT_EQ(Exporter().Trigger(), nullptr);
    RunOnPanel();
    Inspect(0, [](CUser& user) { EXPECT_FALSE(user.Tab("Export Control").IsChecked("Real time export")); });

    const QString written = m_panel.DataFolder() + "/Storage/0/Sample.csv";
    const auto sample = [this](int value) {
        m_panel.Psw().SetWord(300, value);
        m_panel.Advance(1s);
    };
    m_panel.Step();
    EXPECT_FALSE(QFile::exists(written)) << "the record taken at the start doesn't fill the ring";
    sample(1);
    const QString rows = "1\n0\n1\n";
    EXPECT_EQ(ReadWithPython(written, ','), rows);
    sample(2);
    EXPECT_EQ(ReadWithPython(written, ','), rows) << "the reset emptied the ring";
    sample(3);
    EXPECT_EQ(ReadWithPython(written, ','), rows + "1\n2\n3\n") << "the titles come again";

    // A real-time bit again writes at its rise alone.
    Edit(0, [](CUser& user) {
        user.Tab("Export Control").SetChecked("Real time export", true);
        user.Open("Real time export register", Register("PSB", 500));
    });
    RunOnPanel();
    QFile::remove(written);
    sample(5);
    sample(6);
    sample(7);
    EXPECT_FALSE(QFile::exists(written));
    Pulse(500);
    EXPECT_EQ(ReadWithPython(written, ','), "1\n6\n7\n");
}

} // namespace

namespace {

TEST_F(SampleExportTest, WithoutTheResetAFullRingIsWrittenOnceWhetherItStopsOrGoesRound)
{
    for (const char* mode : {"Stop", "Recycle"}) {
        SCOPED_TRACE(mode);
        ShowPcProject();
        Insert("Sample Export", [&](CUser& user) {
            user.Type("Storge Size", "2").Click(mode);
            user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
                column.Open("Sample object", Register("PSW", 300));
                EXPECT_TRUE(column.Ok());
            });
            user.Tab("Export Control").SetChecked("Real time export", false);
            user.Tab("Date Time").SetChecked("Date Time", false);
        });
        RunOnPanel();
        const QString written = m_panel.DataFolder() + "/Storage/0/Sample.csv";
        QFile::remove(written);
        for (const int value : {1, 2, 3, 4, 5}) {
            m_panel.Psw().SetWord(300, value);
            m_panel.Advance(1s);
        }
        EXPECT_EQ(ReadWithPython(written, ','), "1\n0\n1\n");
    }
}

} // namespace

namespace {

TEST_F(SampleExportTest, ASampledClockWordIsAColumnLikeAnyOther)
{
    Insert("Sample Export", [](CUser& user) {
        user.Type("Storge Size", "2");
        user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Open("Sample object", Register("PSW", 30)).Click("Hex(U)");
            EXPECT_TRUE(column.Ok());
        });
        user.Tab("Export Control")
            .SetChecked("Real time export", true)
            .Open("Real time export register", Register("PSB", 500));
    });
    ASSERT_EQ(Exporter().Export().columns.size(), 1u);
    RunOnPanel();
    m_panel.Advance(1s);
    Pulse(500);
    EXPECT_EQ(ReadWithPython(m_panel.DataFolder() + "/Storage/0/Sample.csv", ','),
              "Date|Time|1\n2024-5-6|7:08:09|2024\n2024-5-6|7:08:09|2024\n");
}

} // namespace

namespace {

TEST_F(SampleExportTest, ARingThatStopsWhenFullSamplesAgainOnceTheResetHasEmptiedIt)
{
    Insert("Sample Export", [](CUser& user) {
        user.Type("Storge Size", "2").Click("Stop");
        user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Open("Sample object", Register("PSW", 300));
            EXPECT_TRUE(column.Ok());
        });
        user.Tab("Export Control").SetChecked("Real time export", false);
        user.SetChecked("After export finish reset register data", true);
        user.Tab("Date Time").SetChecked("Date Time", false);
    });
    RunOnPanel();
    const QString written = m_panel.DataFolder() + "/Storage/0/Sample.csv";
    for (const int value : {1, 2, 3, 4}) {
        m_panel.Psw().SetWord(300, value);
        m_panel.Advance(1s);
    }
    EXPECT_EQ(ReadWithPython(written, ','), "1\n0\n1\n1\n2\n3\n");
}

} // namespace

namespace {

// The reset after an export lets go of the records that the file holds: the file, and its entry in its folder, are on
// the disk before the ring takes new records, so that a power cut loses neither, in the installed runtime.
TEST_F(SampleExportTest, AnExportThatResetsItsRingHasItsFileOnTheDiskFirst)
{
    ShowPcProject();
    InsertResetting();
    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Offline));
    const QTemporaryDir scratch;
    const QString trace = scratch.filePath("trace");
    program.TraceFileWrites(trace);
    program.start();
    const QString written = program.DataFolder() + "/Storage/0/Sample.csv";
    // Twice a full ring.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadWithPython(written, ',').count('\n') >= 6; }, 20'000))
        << ReadWithPython(written, ',').toStdString();
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(kestrum::SyncedBefore(kestrum::TracedFileWrites(trace), QFileInfo(written).canonicalFilePath()));
}

// An export that resets its ring, and whose file opens only seconds later, queues behind itself: in the installed
// runtime each export writes what the one before left, so that the files, read with Python's csv, hold no record
// twice. Each record has its time, to the second, and the ring takes one a second.
TEST_F(SampleExportTest, ExportsThatResetOneRingWriteEachRecordOnceWhenTheirFileOpensLate)
{
    InsertResettingEverySecond("20");
    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Offline));
    const QString file = StartWithAFifoForItsFile(program);
    // The exports that waited write one after the other, and then one a second; two records of one second go into
    // one block.
    const QByteArray read = ReadLateAndKill(program, file, 4s, 10);
    const std::vector<QStringList> blocks = BlocksOf(program, read);
    int records = 0;
    for (size_t block = 0; block < blocks.size(); ++block) {
        for (const QString& row : blocks[block]) {
            for (size_t before = 0; before < block; ++before)
                EXPECT_FALSE(blocks[before].contains(row)) << row.toStdString() << " again\n" << read.toStdString();
            ++records;
        }
    }
    EXPECT_GE(records, 9) << read.toStdString();
}

/// The records that PFW.dat holds in the ring of InsertResettingInPfw, of three one-word slots from PFW1004; none
/// where it holds no ring.
std::optional<int> RecordsOnDisk(const kestrum::CKestrumProcess& program)
{
    constexpr int kBase = 1000;
    const auto dword = [&](int word) { return program.PfwWord(word) | program.PfwWord(word + 1) << 16; };
    const int head = dword(kBase) - (kBase + 4);
    const int tail = dword(kBase + 2) - (kBase + 4);
    if (head < 0 || head > 2 || tail < 0 || tail > 2)
        return std::nullopt;
    return (head - tail + 3) % 3;
}

/// Reads the file, a pipe, until the export closes it, and kills the program at once; gives what it read.
QByteArray ReadToTheEndAndKill(kestrum::CKestrumProcess& program, const QString& file)
{
    QProcess reader;
    reader.start("cat", {file});
    EXPECT_TRUE(reader.waitForFinished(20'000));
    program.kill();
    program.waitForFinished();
    return reader.readAllStandardOutput();
}

// The reset of a ring in PFW reaches PFW.dat before the export's file ends for its reader: a kill right after the
// reader of a pipe has seen the file end leaves on the disk a ring without the records that went into the file, in the
// installed runtime. The ring stops when full, so that none comes while the file waits, and samples again at once.
TEST_F(SampleExportTest, AKillRightAfterTheFileOfAnExportThatResetsHasEndedFindsTheRingResetOnTheDisk)
{
    ShowPcProject();
    InsertResettingInPfw("Stop");
    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Offline));
    const QString file = StartWithAFifoForItsFile(program);
    // The export of the full ring waits for its file, and the disk has the ring full.
    ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(program) == 2; }, 20'000))
        << program.LogText().toStdString();
    QThread::msleep(1000);
    EXPECT_EQ(ReadToTheEndAndKill(program, file).count('\n'), 3) << "the titles and the two records";
    // At most the record that the emptied ring took at once.
    EXPECT_LE(RecordsOnDisk(program).value_or(2), 1);
}

// A ring whose records are all alike, and which goes round while the file of an export that resets it waits, so that
// it may stand as it stood when it was copied, keeps the two records that it then holds, whether three records came
// (exactly a lap of its three slots) or four, six (two laps) or seven: the file is read a lap or two, and half a
// record, after the disk has the full ring.
TEST_F(SampleExportTest, AResetRingThatWentRoundOnceOrTwiceWhileItsFileWaitedKeepsWhatItHolds)
{
    for (const int laps : {1, 2}) {
        SCOPED_TRACE(laps);
        ShowPcProject();
        InsertResettingInPfw("Recycle");
        kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Offline));
        const QString file = StartWithAFifoForItsFile(program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(program) == 2; }, 20'000))
            << program.LogText().toStdString();
        QThread::msleep(laps * 3000 + 500);
        EXPECT_EQ(ReadToTheEndAndKill(program, file).count('\n'), 3) << "the titles and the two records";
        EXPECT_EQ(RecordsOnDisk(program), 2);
    }
}

// A CSV import that fills the ring while the file of an export that resets it waits keeps its records through the
// reset, in the installed runtime: two, so that the ring stands where it stood, full, with no record taken by its
// recorder; or one, after which the ring takes a sample into the slot of the newest record written, as it stood. The
// ring stops when full, and a field imports every second once the file to import is there.
TEST_F(SampleExportTest, AResetKeepsTheRecordsThatAnImportPutIntoTheRingWhileItsFileWaited)
{
    for (const std::vector<uint16_t>& words : {std::vector<uint16_t>{111, 222}, std::vector<uint16_t>{111}}) {
        SCOPED_TRACE(words.size());
        ShowPcProject();
        InsertResettingInPfw("Stop");
        Insert("Function Field", [](CUser& user) {
            user.Click("Time(Sec.)").Type("Time", "1");
            user.Tab("Function");
            AddFunction(user, "CSV import", [](CUser& sheet) {
                sheet.Type("Path/File", "in.csv");
                sheet.Tab("Data").Click("Loop").Type("Register capacity", "3");
                sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", "1000");
                sheet.Tab("Date Time").SetChecked("Date Time", false);
            });
        });
        kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Offline));
        const QString file = StartWithAFifoForItsFile(program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return RecordsOnDisk(program) == 2; }, 20'000))
            << program.LogText().toStdString();
        QByteArray rows = "1\r\n";
        for (const uint16_t word : words)
            rows += QByteArray::number(word) + "\r\n";
        PutFile(program.DataFolder() + "/Storage/0/in.csv", rows);
        const auto imported = [&] {
            for (size_t word = 0; word < words.size(); ++word) {
                if (program.PfwWord(1005 + int(word)) != words[word])
                    return false;
            }
            return program.PfwWord(1002) == 1004;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return imported() && RecordsOnDisk(program) == 2; }, 20'000))
            << program.LogText().toStdString();
        EXPECT_EQ(ReadToTheEndAndKill(program, file).count('\n'), 3) << "the titles and the two sampled records";
        EXPECT_EQ(RecordsOnDisk(program), 2) << "the imported records, and a sample after one";
        EXPECT_TRUE(imported());
    }
}

// A ring that goes round while the file of an export that resets it waits keeps every record that it then holds: the
// next export writes the ring full, as it stood at the reset.
TEST_F(SampleExportTest, AResetRingThatWentRoundWhileItsFileWaitedKeepsWhatItHolds)
{
    InsertResettingEverySecond("3");
    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Offline));
    const QString file = StartWithAFifoForItsFile(program);
    // The first export waits for its file while five or six records come into the ring of three.
    const QByteArray read = ReadLateAndKill(program, file, 6500ms, 3);
    const std::vector<QStringList> blocks = BlocksOf(program, read);
    ASSERT_GE(blocks.size(), 2U) << read.toStdString();
    EXPECT_EQ(blocks[1].size(), 3) << read.toStdString();
}

} // namespace

namespace {

constexpr int kTankRecords = 1500;

struct TankRing
{
    QString title;
    int base;
    int sampled; ///< A retentive word that holds `first`, so that new records lie among the ring's own.
    int first;
};
const TankRing kTanks[] = {{"Tank A", 1000, 7000, 10000}, {"Tank B", 3000, 7001, 20000}};

class TwoTanksTest : public SampleExportTest
{
protected:
    /// Two sample exports without the reset, of rings in PFW larger than the rows that go into the file at once,
    /// which export into Sample.csv at every rise of PSB4, the first tank's first.
    void InsertTwoTanks()
    {
        ShowPcProject();
        for (const TankRing& ring : kTanks) {
            Insert("Sample Export", [&](CUser& user) {
                user.Type("Storge Size", QString::number(kTankRecords)).Type("Period", "1").Click("Recycle");
                user.Tab("Sample").Choose("Columns", 0).Open("Modify", [&](CUser& column) {
                    column.Type("Title", ring.title).Open("Sample object", Register("PFW", ring.sampled));
                    EXPECT_TRUE(column.Ok());
                });
                user.Tab("Destination").SetChecked("Re-export title", true);
                user.Tab("Save").Choose("ObjType", "PFW").Type("Address", QString::number(ring.base));
                user.Tab("Export Control")
                    .SetChecked("Real time export", true)
                    .Open("Real time export register", Register("PSB", 4));
                user.Tab("Date Time").SetChecked("Date Time", false);
            });
        }
    }

    /// A retentive file without its checksum is taken as it stands: each ring full, its record k holding first + k.
    static void FillBothRings(const kestrum::CKestrumProcess& program)
    {
        std::vector<uint16_t> words(8000);
        for (const TankRing& ring : kTanks) {
            const int firstSlot = ring.base + 4;
            words[ring.base] = uint16_t(firstSlot + kTankRecords);
            words[ring.base + 2] = uint16_t(firstSlot);
            for (int record = 1; record <= kTankRecords; ++record)
                words[firstSlot + record] = uint16_t(ring.first + record);
            words[ring.sampled] = uint16_t(ring.first);
        }
        PutFile(program.DataFolder() + "/PFW.dat",
                QByteArray(reinterpret_cast<const char*>(words.data()), qsizetype(words.size() * sizeof words[0])));
    }
};

// Two sample exports without the reset, of two parts whose rings are full and each larger than the rows that go into
// the file at once, export at every second into one file, which opens only seconds later. In the installed runtime
// each export's rows land whole after its titles, and the exports in the order in which they ran, as Python's csv
// reads the file.
TEST_F(TwoTanksTest, ExportsOfTwoPartsIntoOneFileLandWholeAndInTheOrderInWhichTheyRan)
{
    InsertTwoTanks();
    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Offline));
    FillBothRings(program);
    const QString file = StartWithAFifoForItsFile(program);
    QThread::msleep(4000);
    const auto titles = [](const QByteArray& read) { return read.count("Tank A\r\n") + read.count("Tank B\r\n"); };
    const QByteArray read = kestrum::ReadPipeUntil(
        file, [&](const QByteArray& read) { return titles(read) >= 12; }, 30s);
    program.kill();
    program.waitForFinished();
    const QString all = program.DataFolder() + "/all.csv";
    PutFile(all, read);

    // The blocks under their titles; the last may still have been on its way.
    std::vector<std::pair<QString, QStringList>> blocks;
    for (const QString& row : ReadWithPython(all, ',').split('\n', Qt::SkipEmptyParts)) {
        if (row.startsWith("Tank"))
            blocks.emplace_back(row, QStringList());
        else if (!blocks.empty())
            blocks.back().second << row;
    }
    ASSERT_GE(blocks.size(), 12u) << read.left(2000).toStdString();
    blocks.pop_back();
    // Each block as what it holds: its title, and how many of its rows are of which ring.
    QStringList expected;
    QStringList found;
    for (size_t block = 0; block < blocks.size(); ++block) {
        const auto& [title, rows] = blocks[block];
        expected << QString("%1: %2 of %1").arg(kTanks[block % 2].title).arg(kTankRecords);
        QString held = title + ":";
        for (const TankRing& ring : kTanks) {
            const auto own = std::ranges::count_if(rows, [&](const QString& row) {
                return row.toInt() >= ring.first && row.toInt() <= ring.first + kTankRecords;
            });
            if (own > 0)
                held += QString(" %1 of %2").arg(own).arg(ring.title);
        }
        found << held;
    }
    EXPECT_EQ(found, expected);
}

// The end doesn't wait for exports whose file never opens: the installed runtime ends as it should, and the log names
// the file and the records of each part's export, the one that the file holds and the one behind it.
TEST_F(TwoTanksTest, AnEndWhileExportsOfTwoPartsWaitForTheirFileSaysWhatEachDidNotWrite)
{
    InsertTwoTanks();
    kestrum::CKestrumProcess program(BuildRunData(Project(), RunMode::Offline));
    FillBothRings(program);
    const QString file = StartWithAFifoForItsFile(program);
    QThread::msleep(2500);
    ASSERT_TRUE(AskRuntimeToExit(program.DataFolder(), 20s));
    ASSERT_TRUE(program.waitForFinished(20'000));
    EXPECT_EQ(program.exitCode(), 0);
    const QString log = program.LogText();
    EXPECT_FALSE(log.contains("still running")) << log.toStdString();
    EXPECT_EQ(log.count("The CSV export to \"" + QFileInfo(file).absoluteFilePath()
                        + QString("\" was still waiting for its file at the end: its %1 records weren't written.")
                              .arg(kTankRecords)),
              2)
        << log.toStdString();
}

} // namespace

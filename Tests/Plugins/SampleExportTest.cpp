#include "PlavEx/parts/SampleExport.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "Plugins/PluginTest.h"

#include <QFile>
#include <QProcess>

using namespace std::chrono_literals;

namespace {

class SampleExportTest : public PluginTest
{
protected:
    sampleexport::CSampleExport Exporter() { return sampleexport::CSampleExport(Part(0)); }

    /// The rows of a file as Python's csv module reads them, a line of fields joined by '|' for each.
    static QString ReadWithPython(const QString& file)
    {
        QProcess python;
        python.start("python3", {"-c",
                                 "import csv, sys\n"
                                 "with open(sys.argv[1], newline='') as f:\n"
                                 "    for row in csv.reader(f, delimiter=';'):\n"
                                 "        print('|'.join(row))\n",
                                 file});
        python.waitForFinished();
        return QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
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
            column.Type("Title", "Level, m").Open("Sample object", Register("PSW", 300)).Type("Float length", "1");
            EXPECT_TRUE(column.Ok());
        });
        user.Tab("Destination").Type("Path/File", "runs/line.csv").Type("Break character", ";");
        user.Tab("Save").Type("Address", "1200");
        user.Tab("Export Control").Open("Real time export", Register("PSB", 500));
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
    m_panel.Psb().SetBit(500, true);
    m_panel.Advance(200ms);
    EXPECT_EQ(ReadWithPython(written), rows + rows) << "a bit that stays on exports once, and the titles come again";
}

} // namespace

namespace {

TEST_F(SampleExportTest, ASeparatorOfOneAsciiCharacterIsAskedForAndTheDateTimeFlagShapesTheRecord)
{
    Insert("Sample Export");
    for (const QString text : {";;", "", "\u00e9"}) {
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

TEST_F(SampleExportTest, ThePartOfTheOlderKindHasTheSameSheetAndExportsAlike)
{
    CUnit& part = *View().GetNode().AddNewUnit(LoadUnitTemplate(int(PartKind::ExportSampleData), Project())).GetPart();
    part.MoveTo({100, 20});
    EXPECT_EQ(part.GetKind(), PartKind::ExportSampleData);
    Edit(0, [](CUser& user) {
        EXPECT_EQ(user.Caption(), "Export sample data");
        user.Tab("Sample").Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Open("Sample object", Register("PSW", 300)).Click("Hex");
            EXPECT_TRUE(column.Ok());
        });
        user.Tab("Date Time").SetChecked("Date Time", false);
        user.Tab("Export Control").Open("Real time export", Register("PSB", 500));
    });

    RunOnPanel();
    m_panel.Psw().SetWord(300, 0xAB);
    m_panel.Advance(1s);
    Pulse(500);
    EXPECT_EQ(ReadWithPython(m_panel.DataFolder() + "/Storage/0/Sample.csv"), "1\n0\nAB\n");
}

} // namespace

#include "RuntimeSupport/RigTest.h"
#include "Support/PythonCsv.h"

#include <QDir>
#include <QFile>

namespace kestrum {
namespace {

struct Column
{
    QByteArray title;
    int type = 2;   // Bool, Byte, Word, DWord, String
    int format = 0; // Dec, Hex, Float, Unsigned
    int length = 0;
    int decimals = 0;
};

/// What the CSV export and import records hold. The path comes from PSW 700 on when `pathFromRegisters` is set.
struct Transfer
{
    int area = 0; // PSW, PFW
    int mode = 1; // Loop, Line
    int base = 1000;
    int capacity = 0;
    std::vector<Column> columns;
    bool dateTime = false;
    int dateFormat = 0;
    int timeFormat = 0;
    int device = 0;
    QByteArray path = "log/data.csv";
    bool pathFromRegisters = false;
    char separator = ',';
    Field permit = 1;
    int naming = 0;
    int fileNumber = 0;
    bool repeatTitles = false;
    bool resets = false;
    int firstRow = 0;

    CRecord Common(PanelCode code) const
    {
        CRecord record(code);
        record.Raw(area).Raw(mode).I32(base).Raw(capacity, 2).Raw(std::ssize(columns));
        for (const Column& column : columns)
            record.Raw(column.title.size() + 1)
                .Bytes(column.title + '\0')
                .Raw(column.type)
                .Raw(column.format)
                .Raw(column.length)
                .Raw(column.decimals);
        record.Raw(dateTime);
        if (dateTime)
            record.Raw(dateFormat).Raw(timeFormat);
        record.U8(device);
        const QByteArray shown = pathFromRegisters ? QByteArray(20, '\0') : path + '\0';
        record.Raw(shown.size(), 2).Bytes(shown);
        record.Link(pathFromRegisters ? Field(ReadRegister(Area::Psw, DataType::Block, 700, 0, 10)) : Field());
        return record.Raw(separator).U8(permit);
    }

    /// The first three children write progress, running and success to PSW 900, 901 and 902.
    CRecord Export() const
    {
        CRecord record = Common(PanelCode::CsvExport).Raw(naming);
        if (naming == 2)
            record.U8(fileNumber);
        if (naming != 1)
            record.Raw(repeatTitles);
        if (dateTime)
            record.Raw(5).Bytes(QByteArray("Date", 5)).Raw(5).Bytes(QByteArray("Time", 5));
        return record.Raw(resets).Named("io").Children(Outputs(4));
    }

    CRecord Import() const
    {
        CRecord record = Common(PanelCode::CsvImport).Raw(naming);
        if (naming == 1)
            record.U16(fileNumber);
        return record.I32(firstRow).Named("io").Children(Outputs(5));
    }

    static std::vector<CRecord> Outputs(int first)
    {
        return {WritePsw(900, Field::Param("io", first)), WritePsw(901, Field::Param("io", first + 1)),
                WritePsw(902, Field::Param("io", first + 2))};
    }
};

class CsvTest : public CRigTest
{
protected:
    /// The part runs while PSB 100 is on.
    void Run(const CRecord& transfer)
    {
        Start(OneScreen({If(ReadPsb(100), {transfer})}));
        Psw().SetWord(902, 7);
    }

    /// One pass with PSB 100 on, and one without.
    void Trigger()
    {
        Psb().SetBit(100, true);
        Step();
        Psb().SetBit(100, false);
        Step();
    }

    QString Stored(const QString& name) const { return DataFolder() + "/Storage/0/" + name; }

    static QString ReadWithPython(const QString& file, char separator = ',')
    {
        return ReadCsvWithPython(file, separator, "latin-1");
    }

    void SetClock(int at, const std::array<int, 6>& fields)
    {
        for (const int field : fields)
            Psw().SetWord(at++,
                          uint16_t(field % 10 | field / 10 % 10 << 4 | field / 100 % 10 << 8 | field / 1000 << 12));
    }

    void SetText(int at, const QByteArray& text)
    {
        Psw().Write(at, std::span(reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size())));
    }

    std::vector<uint16_t> Words(int from, int count)
    {
        std::vector<uint16_t> words;
        for (int word = from; word < from + count; ++word)
            words.push_back(Psw().GetWord(word));
        return words;
    }

    std::array<int, 3> Status() { return {Psw().GetWord(900), Psw().GetWord(901), Psw().GetWord(902)}; }
};

/// Two records of 15 words: the columns, then the clock.
Transfer TwoRecords()
{
    Transfer transfer;
    transfer.capacity = 2 * 15;
    transfer.columns = {{"Temp, C", 2, 0, 4, 1}, {"Count", 3, 3}, {"Mask", 2, 1},
                        {"Level", 3, 2, 0, 2},   {"On", 0},       {"Name", 4, 0, 2}};
    transfer.dateTime = true;
    transfer.dateFormat = 13;
    transfer.timeFormat = 2;
    return transfer;
}

TEST_F(CsvTest, AnExportWritesItsColumnsDateAndTimeOncePerTriggerAndTheImportReadsThemBack)
{
    const Transfer transfer = TwoRecords();
    Run(transfer.Export());
    Psw().SetWord(1000, uint16_t(-215));
    Psw().SetDWord(1001, 4000000000u);
    Psw().SetWord(1003, 0xBEEF);
    Psw().SetDWord(1004, std::bit_cast<uint32_t>(2.5f));
    Psw().SetWord(1006, 1);
    SetText(1007, "a\"b");
    SetClock(1009, {2009, 3, 5, 0, 5, 9});
    Psw().SetWord(1015, 77);
    SetClock(1024, {2024, 12, 31, 12, 30, 0});
    Trigger();
    EXPECT_EQ(Status(), (std::array{100, 0, 1}));

    const QString titles = "Date|Time|Temp, C|Count|Mask|Level|On|Name\n";
    const QString rows = "Mar 05,2009|AM 0:05:09|-21.5|4000000000|BEEF|2.50|1|a\"b\n"
                         "Dec 31,2024|PM 12:30:00|7.7|0|0|0.00|0|\n";
    EXPECT_EQ(ReadWithPython(Stored("log/data.csv")), titles + rows);
    Trigger();
    EXPECT_EQ(ReadWithPython(Stored("log/data.csv")), titles + rows + rows) << "a fixed name gets the rows added";

    const std::vector<uint16_t> exported = Words(1000, 30);
    Run(transfer.Import());
    Trigger();
    EXPECT_EQ(Words(1000, 30), exported);
    EXPECT_EQ(Status(), (std::array{100, 0, 1}));
}

TEST_F(CsvTest, ALoopExportsItsRingFromTheOldestRecordAndTheResetEmptiesIt)
{
    Transfer transfer;
    transfer.mode = 0;
    transfer.capacity = 3;
    transfer.base = 2000;
    transfer.columns = {{"Value"}};
    transfer.resets = true;
    transfer.separator = ';';
    Run(transfer.Export());
    // Four slots from 2004; the records lie after the tail up to the head.
    Psw().SetDWord(2000, 2004);
    Psw().SetDWord(2002, 2006);
    for (const auto& [slot, value] : {std::pair(2004, 22), {2005, 5}, {2006, 6}, {2007, 11}})
        Psw().SetWord(slot, value);
    Trigger();
    EXPECT_EQ(ReadWithPython(Stored("log/data.csv"), ';'), "Value\n11\n22\n");
    EXPECT_EQ(Psw().GetDWord(2002), 2004u) << "the tail is where the head was";

    Run(transfer.Import());
    Trigger();
    EXPECT_EQ(Words(2000, 8), (std::vector<uint16_t>{2006, 0, 2004, 0, 0, 11, 22, 0}));
}

TEST_F(CsvTest, APathThatLeavesTheStorageFolderIsRefused)
{
    Transfer transfer = TwoRecords();
    transfer.pathFromRegisters = true;
    for (const QByteArray path : {"../x", "/etc/x", "a\\..\\..\\x", "C:x", "a\x01"}) {
        Run(transfer.Export());
        SetText(700, path + '\0');
        Trigger();
        Trigger();
        EXPECT_EQ(Psw().GetWord(902), 0) << path.constData();
        EXPECT_EQ(LogText().count("is refused"), 1) << path.constData();
        EXPECT_FALSE(QDir(DataFolder() + "/Storage").exists()) << path.constData();
        ASSERT_TRUE(QFile::remove(DataFolder() + "/Operate.log"));
    }
    EXPECT_FALSE(QFile::exists("/etc/x"));
    SetText(700, QByteArray("ok.csv\0"));
    Trigger();
    EXPECT_TRUE(QFile::exists(Stored("ok.csv")));
    EXPECT_EQ(Psw().GetWord(902), 1);
}

TEST_F(CsvTest, TheNamingModesAddANumberOrTheDate)
{
    Transfer transfer = TwoRecords();
    const std::pair<int, QString> namings[] = {{1, "data1.csv data2.csv"}, {2, "data42.csv"}, {3, "data20240506.csv"}};
    for (const auto& [naming, files] : namings) {
        QDir(DataFolder() + "/Storage").removeRecursively();
        transfer.naming = naming;
        transfer.fileNumber = 42;
        Run(transfer.Export());
        Trigger();
        Trigger();
        EXPECT_EQ(QDir(Stored("log")).entryList(QDir::Files).join(' '), files);
    }
}

TEST_F(CsvTest, TheLogActionWritesItsTextOrItsLinkedText)
{
    const CRecord fixed = CRecord(PanelCode::Log).Raw(8, 2).Bytes(QByteArray("Started", 8)).Link();
    const CRecord linked = CRecord(PanelCode::Log)
                               .Raw(1, 2)
                               .Bytes(QByteArray(1, '\0'))
                               .Link(ReadRegister(Area::Psw, DataType::Block, 700, 0, 4));
    Start(OneScreen({If(ReadPsb(100), {Group({fixed, linked})})}));
    SetText(700, "Pump off");
    Trigger();
    EXPECT_EQ(LogText().count("Started"), 1);
    EXPECT_EQ(LogText().count("Pump off"), 1);
}

} // namespace
} // namespace kestrum

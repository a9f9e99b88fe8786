/*
 * Checks how registers are written to CSV files and read back, and how failures are reported,
 * through the part's status registers, the log and the files on disk. A Transfer holds the
 * settings of one sheet and builds either an export or an import from them, so a test can send the
 * same data both ways. CsvTest compiles such a part into a small project and runs it pass by pass,
 * with PSB 100 as its switch and PSW 900 to 902 as its status. The CsvProgram tests start the
 * runtime as a process of its own, where the transfer runs at every pass, and wait until a file
 * has grown or the log says something. The remaining tests call the search for a free file number
 * directly, or run the action that writes a text to the log.
 */
#include "HmiExecute/parts/data/CsvTable.h"
#include "HmiExecute/parts/kit/StorageFile.h"
#include "Platform/SafeSave.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "PlavEx/parts/actions/files/UnitLog.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/HandProject.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "RuntimeSupport/RigTest.h"
#include "Support/FullStorage.h"
#include "Support/PythonCsv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace kestrum {
namespace {

// One column of the sheet. Left at the defaults it is a decimal word without decimals, which is
// why many tests give a title alone.
struct Column
{
    QString title;
    ItemType type = ItemType::Word;
    OperandFormat format = OperandFormat::Dec;
    // For a String this counts words: a length of 2 takes two registers, so up to four characters.
    // SetUp narrows it to a byte, so 255 is the largest that arrives unchanged.
    int length = 0;
    // Places after the point in the text, while the register keeps the plain integer: with 1, the
    // word -215 is written as -21.5.
    int decimals = 0;
};

/// What the sheets of the CSV export and import set. The path comes from PSW 700 on when `pathFromRegisters` is set.
struct Transfer
{
    int area = 0; // PSW, PFW
    RegisterMode mode = RegisterMode::Line;
    // In Loop mode the head and the tail come first, a double word each, so the slots begin at
    // base + 4.
    int base = 1000;
    // The unit depends on the mode. A Line counts words: 30 with records of 15 words are two rows.
    // A Loop counts records and has one slot more than that, since one stays free: 3 means four
    // slots.
    int capacity = 0;
    std::vector<Column> columns;
    bool dateTime = false;
    int dateFormat = 0;
    int timeFormat = 0;
    QString path = "log/data.csv";
    bool pathFromRegisters = false;
    QString separator = ",";
    // For an export, 0 is the fixed name, to which rows are added, 1 takes the next free number, 2
    // adds `fileNumber` and 3 adds the date. For an import, the tests use 0 for the fixed name and
    // 1 for the name with `fileNumber`.
    int naming = 0;
    int fileNumber = 0;
    bool repeatTitles = false;
    // Used by the export alone: after a Loop is written, its tail is moved to its head, which
    // leaves the ring empty.
    bool resets = false;
    // Used by the import alone: how many rows after the titles are passed over. With the rows 11,
    // 22 and 33, a value of 2 takes just 33, and 3 takes nothing.
    int firstRow = 0;

    // Sets what export and import have in common. The naming is left to the callers, because each
    // direction has an enumeration of its own for the same number.
    void SetUp(CTestProject& project, CUnitActIO& io) const
    {
        io.registerArea = area;
        io.registerMode = mode;
        io.baseAddress.value = base;
        io.capacity = capacity;
        for (const Column& column : columns)
            io.columns.push_back(
                {column.title, column.type, column.format, uint8_t(column.length), uint8_t(column.decimals)});
        io.withDateTime = dateTime;
        io.dateFormat = dateFormat;
        io.timeFormat = timeFormat;
        io.path.value = path;
        // The ten words from PSW 700 hold twenty bytes, and the end of the text has to be among
        // them, so a path can have nineteen characters at most.
        if (pathFromRegisters)
            io.SetPathVariable(project.PswBlock(700, 10).get());
        io.separator = separator;
        io.fileNumber.value = fileNumber;
    }

    /// Its progress, running and success go to PSW 900, 901 and 902.
    UnitPtr Export(CTestProject& project) const
    {
        auto io = project.Make<CUnitActIOExport>();
        SetUp(project, *io);
        io->naming = ExportNaming(naming);
        io->repeatTitle = repeatTitles;
        io->reserved = resets;
        // An export has its progress one property earlier than an import, so each direction passes
        // its own index to Report.
        Report(project, *io, kExportProgress);
        return io;
    }

    UnitPtr Import(CTestProject& project) const
    {
        auto io = project.Make<CUnitActIOImport>();
        SetUp(project, *io);
        io->naming = ImportNaming(naming);
        io->startId.value = firstRow;
        Report(project, *io, kImportProgress);
        return io;
    }

    // The properties of the progress: the import has its first row before it.
    static constexpr int kExportProgress = 4;
    // These are positions in the part's list of properties, so a property added before the
    // progress means that they must be changed too. Running and success have to follow the
    // progress directly, as Report counts on from it.
    static constexpr int kImportProgress = 5;

    // Adds three writes as children of the transfer, each linked to one of its properties: for an
    // export, property 4 goes to PSW 900, 5 to PSW 901 and 6 to PSW 902.
    static void Report(CTestProject& project, CUnitActIO& io, int progress)
    {
        for (int output = 0; output < 3; ++output) {
            auto& write = io.AddChild(project.Psw<CUnitActVarWrite>(900 + output));
            // A link that can't be set ends the test at once. Otherwise the status registers would
            // keep old values, and the checks on them would mean nothing.
            if (!write.SetLink(write.data.link, io, progress + output))
                throw std::logic_error("the transfer has no such property");
        }
    }
};

// Runs one project at a time in the test's own process. Each Run compiles and starts a new
// project, after which the test fills the registers and calls Trigger.
class CsvTest : public CRigTest
{
protected:
    void RunExport(const Transfer& transfer)
    {
        // The lambda may hold the transfer by reference, because Run calls it before it returns
        // and doesn't keep it.
        Run([&](CTestProject& project) { return transfer.Export(project); });
    }
    void RunImport(const Transfer& transfer)
    {
        Run([&](CTestProject& project) { return transfer.Import(project); });
    }

    /// The part runs while PSB 100 is on.
    void Run(const std::function<UnitPtr(CTestProject&)>& make)
    {
        // The order matters: the condition gets its link to PSB 100 and the part as its child
        // before the project is compiled, and registers can be set once it has started.
        CTestProject project;
        auto& permitted = project.Add<CUnitAlterIf>(project.Screen(1));
        permitted.AttachContained(permitted.current.link, project.Psb(100));
        permitted.AddChild(make(project));
        Start(project.Compile());
        // 7 is neither failure (0) nor success (1), so a later 0 or 1 in PSW 902 was written by
        // the transfer and isn't left over from the start.
        Psw().SetWord(902, 7);
    }

    /// One pass with PSB 100 on, and one without.
    void Trigger()
    {
        // The pass with the bit off is needed as well: it ends the condition, so that the next
        // Trigger switches it on anew and the part runs again. One Trigger therefore stands for
        // one transfer.
        Psb().SetBit(100, true);
        Step();
        Psb().SetBit(100, false);
        Step();
    }

    // Relative paths of a transfer start at this folder, so "log/data.csv" is found under
    // Storage/0/log.
    QString Stored(const QString& name) const { return DataFolder() + "/Storage/0/" + name; }

    static QString ReadWithPython(const QString& file, char separator = ',')
    {
        // Latin-1 gives a character to each of the 256 byte values, so reading can't fail on the
        // encoding, whatever the export has written. The helper joins the fields with '|' whatever
        // the separator of the file is, so that character in an expected text isn't taken from the
        // file.
        return ReadCsvWithPython(file, separator, "latin-1");
    }

    // Fills six words from `at` on with year, month, day, hour, minute and second.
    void SetClock(int at, const std::array<int, 6>& fields)
    {
        // Each field becomes four decimal digits of four bits: 2009 is stored as 0x2009 and 31 as
        // 0x0031. The shifts bind tighter than the |, so no brackets are needed.
        for (const int field : fields)
            Psw().SetWord(at++,
                          uint16_t(field % 10 | field / 10 % 10 << 4 | field / 100 % 10 << 8 | field / 1000 << 12));
    }

    // Writes exactly the bytes given and adds no end. After a longer text the caller has to append
    // a '\0', or the rest of the old text stays in the registers behind the new one.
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

    // Progress, running and success in this order. A finished transfer gives 100, 0, 1.
    std::array<int, 3> Status() { return {Psw().GetWord(900), Psw().GetWord(901), Psw().GetWord(902)}; }
};

/// Two records of 15 words: the columns, then the clock.
Transfer TwoRecords()
{
    using enum ItemType;
    using enum OperandFormat;
    Transfer transfer;
    // The columns take 1 + 2 + 1 + 2 + 1 + 2 = 9 words and the clock 6 more, which makes 15. The
    // first record is thus at PSW 1000 with its clock at 1009, the second at 1015 with its clock
    // at 1024.
    transfer.capacity = 2 * 15;
    // The comma in this title is deliberate: it is also the separator, so the title has to be
    // quoted in the file to come back as one field.
    transfer.columns = {{"Temp, C", Word, Dec, 4, 1},
                        {"Count", DWord, Unsigned},
                        {"Mask", Word, Hex},
                        {"Level", DWord, Float, 0, 2},
                        {"On", Bool},
                        {"Name", String, Dec, 2}};
    transfer.dateTime = true;
    // With this format March 5, 2009 is written as "Mar 05,2009", which again has the separator
    // inside the field.
    transfer.dateFormat = 13;
    // With this format the half of the day comes first: hour 0 becomes "AM 0:05:09" and hour 12
    // becomes "PM 12:30:00".
    transfer.timeFormat = 2;
    return transfer;
}

// The values sit at the edges of their types: a negative word, a double word past the signed
// range, a hex word with its top bit set and a text with a quote in it.
TEST_F(CsvTest, AnExportWritesItsColumnsDateAndTimeOncePerTriggerAndTheImportReadsThemBack)
{
    const Transfer transfer = TwoRecords();
    RunExport(transfer);
    Psw().SetWord(1000, uint16_t(-215));
    Psw().SetDWord(1001, 4000000000u);
    Psw().SetWord(1003, 0xBEEF);
    Psw().SetDWord(1004, std::bit_cast<uint32_t>(2.5f));
    Psw().SetWord(1006, 1);
    SetText(1007, "a\"b");
    SetClock(1009, {2009, 3, 5, 0, 5, 9});
    // The rest of the second record isn't set, so its row shows what zero registers give: 0, 0.00
    // and an empty text.
    Psw().SetWord(1015, 77);
    SetClock(1024, {2024, 12, 31, 12, 30, 0});
    Trigger();
    EXPECT_EQ(Status(), (std::array{100, 0, 1}));

    const QString titles = "Date|Time|Temp, C|Count|Mask|Level|On|Name\n";
    const QString rows = "Mar 05,2009|AM 0:05:09|-21.5|4000000000|BEEF|2.50|1|a\"b\n"
                         "Dec 31,2024|PM 12:30:00|7.7|0|0|0.00|0|\n";
    // Date and time come first in the file, although the clock lies after the columns in the
    // registers.
    EXPECT_EQ(ReadWithPython(Stored("log/data.csv")), titles + rows);
    // The second export adds its rows without a second line of titles, as `repeatTitles` is off.
    Trigger();
    EXPECT_EQ(ReadWithPython(Stored("log/data.csv")), titles + rows + rows) << "a fixed name gets the rows added";

    // Taken before the import starts its own project. The file has four rows by now, and the area
    // takes the first two, which are equal to the last two.
    const std::vector<uint16_t> exported = Words(1000, 30);
    RunImport(transfer);
    Trigger();
    EXPECT_EQ(Words(1000, 30), exported);
    EXPECT_EQ(Status(), (std::array{100, 0, 1}));
}

TEST_F(CsvTest, ALoopExportsItsRingFromTheOldestRecordAndTheResetEmptiesIt)
{
    Transfer transfer;
    transfer.mode = RegisterMode::Loop;
    transfer.capacity = 3;
    transfer.base = 2000;
    transfer.columns = {{"Value"}};
    transfer.resets = true;
    transfer.separator = ";";
    RunExport(transfer);
    // Four slots from 2004; the records lie after the tail up to the head.
    Psw().SetDWord(2000, 2004);
    // The head is at 2004 and the tail at 2006, so the oldest record is in 2007. After it the ring
    // goes round to 2004, where it ends. The 5 and 6 in 2005 and 2006 are outside and must not
    // appear in the file.
    Psw().SetDWord(2002, 2006);
    for (const auto& [slot, value] : {std::pair(2004, 22), {2005, 5}, {2006, 6}, {2007, 11}})
        Psw().SetWord(slot, value);
    Trigger();
    EXPECT_EQ(ReadWithPython(Stored("log/data.csv"), ';'), "Value\n11\n22\n");
    EXPECT_EQ(Psw().GetDWord(2002), 2004u) << "the tail is where the head was";

    // The import lays the ring out afresh: slot 2004 stays free, 11 and 22 go to 2005 and 2006,
    // the head points to 2006 and the tail to 2004. Each pointer is a double word with its low
    // word first, hence the zeros after them.
    RunImport(transfer);
    Trigger();
    EXPECT_EQ(Words(2000, 8), (std::vector<uint16_t>{2006, 0, 2004, 0, 0, 11, 22, 0}));
}

TEST_F(CsvTest, AnImportThatTakesNoRowLeavesItsRegistersAsTheyWere)
{
    // Three rows; a ring of three records at PSW2000, and a line of three words at PSW1000.
    const QByteArray file = "Value\r\n11\r\n22\r\n33\r\n";
    // A valid ring with two records: head 2006, tail 2004, and 7 and 8 in the slots 2005 and 2006.
    const std::vector<uint16_t> heldRing{2006, 0, 2004, 0, 0, 7, 8, 0};
    const std::vector<uint16_t> heldLine{7, 8, 9};
    const struct
    {
        // The first case does take a row and shows the difference. Row 33 goes to slot 2005 and
        // the head goes back to 2005, so the ring holds one record, while the old 8 behind it
        // stays in its register. The other cases start at or past the end of the rows, or have
        // none.
        QByteArray file;
        int firstRow;
        std::vector<uint16_t> ring;
        std::vector<uint16_t> line;
    } cases[] = {
        {file, 2, {2005, 0, 2004, 0, 0, 33, 8, 0}, {33, 8, 9}},
        {file, 3, heldRing, heldLine},
        {file, 4, heldRing, heldLine},
        {"Value\r\n", 0, heldRing, heldLine},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.file.toStdString() + " from row " + std::to_string(example.firstRow));
        for (const RegisterMode mode : {RegisterMode::Loop, RegisterMode::Line}) {
            Transfer transfer;
            transfer.mode = mode;
            transfer.capacity = 3;
            transfer.base = mode == RegisterMode::Loop ? 2000 : 1000;
            transfer.columns = {{"Value"}};
            transfer.firstRow = example.firstRow;
            PutFile(Stored("log/data.csv"), example.file);
            RunImport(transfer);
            const std::vector<uint16_t>& held = mode == RegisterMode::Loop ? heldRing : heldLine;
            // The old content has to be written after RunImport, which starts the project, and
            // before Trigger, which runs the import.
            for (size_t word = 0; word < held.size(); ++word)
                Psw().SetWord(transfer.base + int(word), held[word]);
            Trigger();
            EXPECT_EQ(Words(transfer.base, int(held.size())), mode == RegisterMode::Loop ? example.ring : example.line);
            // An import that finds no row to take still counts as a success.
            EXPECT_EQ(Status(), (std::array{100, 0, 1}));
        }
    }
}

// The parts of a key's list run one after another on a single tap. The copy must therefore see the
// values of this import and not those of the tap before, and PSW 902 must be written before the
// third part reads it.
TEST_F(CsvTest, TheNextPartOfAKeysListSeesWhatTheImportReadAndItsSuccess)
{
    Transfer transfer;
    transfer.capacity = 4;
    transfer.base = 400;
    transfer.columns = {{"A"}, {"B"}, {"C"}, {"D"}};
    CTestProject project;
    auto copy = project.PswBlock<CUnitActVarWrite>(500, 4);
    copy->AttachContained(copy->data.link, project.PswBlock(400, 4));
    // Copies the success on to PSW 510, which shows what the part after the import saw in PSW 902
    // when its turn came.
    auto success = project.Psw<CUnitActVarWrite>(510);
    success->AttachContained(success->data.link, project.Psw(902));
    project.Screen(1).AddNewUnit(
        GreyKey(project, {0, 0, 9, 9},
                Together(project, PartList(transfer.Import(project), std::move(copy), std::move(success)))));
    Start(project.Compile());
    // Two files with different values, because with one alone a copy that lags a tap behind could
    // not be told from a copy of the right values.
    for (const QByteArray& values : {QByteArray("1,2,3,4"), QByteArray("5,6,7,8")}) {
        PutFile(Stored("log/data.csv"), "A,B,C,D\r\n" + values + "\r\n");
        Tap({5, 5});
        EXPECT_EQ(Words(500, 4), Words(400, 4)) << values.toStdString();
        // The fourth column lands in PSW 403, so this compares it with the last digit of the file:
        // 4, then 8. It proves that the import has read the new file.
        EXPECT_EQ(Psw().GetWord(403), values.back() - '0');
        EXPECT_EQ(Psw().GetWord(510), 1);
    }
    // A file that isn't there: the next part runs with the success 0.
    ASSERT_TRUE(QFile::remove(Stored("log/data.csv")));
    Tap({5, 5});
    EXPECT_EQ(Psw().GetWord(510), 0);
}

TEST_F(CsvTest, APathThatLeavesTheStorageFolderNamesAFolderOrHoldsBytesOfNoCharacterIsRefused)
{
    Transfer transfer = TwoRecords();
    transfer.pathFromRegisters = true;
    // A folder's name would lose its end and name a file; bytes of no character would be read as the same '?'.
    for (const QByteArray path :
         {"../x", "/etc/x", "a\\..\\..\\x", "C:x", "a\x01", "x/", "x\\", "x/.", "\xFF\xFE.csv", "\xFE\xFF.csv"}) {
        // A new project for each path, so that a message already given for one path can't hold
        // back that of the next.
        RunExport(transfer);
        SetText(700, path + '\0');
        Trigger();
        // The second attempt fails in the same way but must not add a second line to the log.
        Trigger();
        EXPECT_EQ(Psw().GetWord(902), 0) << path.constData();
        EXPECT_EQ(LogText().count("is refused"), 1) << path.constData();
        // A refusal comes before anything is made on the disk: not even the folder for the storage
        // is there afterwards.
        EXPECT_FALSE(QDir(DataFolder() + "/Storage").exists()) << path.constData();
        // Removed so that the count of the next path starts from zero.
        ASSERT_TRUE(QFile::remove(DataFolder() + "/Operate.log"));
    }
    EXPECT_FALSE(QFile::exists("/etc/x"));
    SetText(700, QByteArray("ok.csv\0"));
    Trigger();
    EXPECT_TRUE(QFile::exists(Stored("ok.csv")));
    EXPECT_EQ(Psw().GetWord(902), 1);
}

TEST_F(CsvTest, APathThatLeavesTheStorageFolderThroughALinkIsRefused)
{
    const QString outside = DataFolder() + "/outside";
    // Both folders have to be there before the links are made, so that the links to them lead to
    // something.
    ASSERT_TRUE(QDir().mkpath(outside) && QDir().mkpath(Stored("kept")));
    // A folder and a file that lead out, a file that leads nowhere yet, and a folder that stays inside.
    ASSERT_TRUE(QFile::link(outside, Stored("out")));
    // The target doesn't exist yet, so a check of existing files alone would not notice that
    // writing here would make a file outside.
    ASSERT_TRUE(QFile::link(outside + "/file.csv", Stored("file.csv")));
    ASSERT_TRUE(QFile::link(Stored("kept"), Stored("in")));
    Transfer transfer = TwoRecords();
    transfer.pathFromRegisters = true;
    RunExport(transfer);
    // The last path goes through a link that stays inside and then by ".." to one that leads out,
    // so each step of a path has to count and not just its start.
    for (const QByteArray path : {"out/data.csv", "file.csv", "in/../out/data.csv"}) {
        SetText(700, path + '\0');
        Trigger();
        EXPECT_EQ(Psw().GetWord(902), 0) << path.constData();
    }
    // One message for each of the three paths: within one run, a different path is reported anew.
    EXPECT_EQ(LogText().count("is refused"), 3) << LogText().toStdString();
    EXPECT_TRUE(QDir(outside).isEmpty());
    // The length of 12 takes in the '\0' after the eleven characters. Without it the end of the
    // longer path before would remain, and the registers would read "in/data.csvata.csv".
    SetText(700, QByteArray("in/data.csv\0", 12));
    Trigger();
    EXPECT_EQ(Psw().GetWord(902), 1);
    EXPECT_TRUE(QFile::exists(Stored("kept/data.csv")));
}

TEST_F(CsvTest, AWriteThatFailsLeavesTheFileAsItWasAndSaysWhyOnceUntilOneSucceeds)
{
    // 2,000 rows of "12345" and a line end make 14,000 bytes an export.
    Transfer transfer;
    transfer.capacity = 2000;
    transfer.columns = {{"Value"}};
    // Both ways of writing are tried: 0 adds to the file that is there, and 1 makes a new file
    // each time. After a failure the first must have its old size again, and the second must leave
    // no new file behind.
    for (const int naming : {0, 1}) {
        SCOPED_TRACE(naming);
        QFile::remove(DataFolder() + "/Operate.log");
        QDir(DataFolder() + "/Storage").removeRecursively();
        // Takes the place of the storage folder, so the folder of the round before is removed
        // first.
        CFullStorage storage(DataFolder() + "/Storage");
        transfer.naming = naming;
        RunExport(transfer);
        for (int word = 1000; word < 3000; ++word)
            Psw().SetWord(word, 12345);
        const QString file = Stored(naming == 0 ? "log/data.csv" : "log/data1.csv");
        Trigger();
        ASSERT_EQ(Psw().GetWord(902), 1);
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray first = written.readAll();
        written.close();
        // 2,000 rows of 7 bytes and 7 bytes for "Value" with its line end.
        EXPECT_EQ(first.size(), 14007);

        // Room for a part of the next export only.
        storage.Fill(6000);
        // Three failures in a row must leave the file as it was, with a single message for all of
        // them.
        for (int full = 0; full < 3; ++full) {
            Trigger();
            EXPECT_EQ(Status()[1], 0);
            EXPECT_EQ(Status()[2], 0);
        }
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll() == first) << "no half row";
        written.close();
        EXPECT_EQ(QDir(Stored("log")).entryList(QDir::Files).size(), 1) << "no empty new file";
        EXPECT_EQ(LogText().count("can't be written: " + storage.Cause()), 1) << LogText().toStdString();

        storage.MakeRoom();
        Trigger();
        // Once there is room, the same project goes on without a new start.
        EXPECT_EQ(Status(), (std::array{100, 0, 1}));
        // Every row is whole: the titles and a number on each.
        const QString rows = ReadWithPython(Stored(naming == 0 ? "log/data.csv" : "log/data2.csv"));
        // The fixed name now holds two exports, 4,000 rows under one line of titles. The numbered
        // name has a second file with 2,000 rows. It is data2.csv, so the failed attempts have
        // used up no number.
        EXPECT_TRUE(rows == "Value\n" + QString("12345\n").repeated(naming == 0 ? 4000 : 2000))
            << rows.count('\n') << " rows";
        storage.Fill(6000);
        Trigger();
        EXPECT_EQ(LogText().count("can't be written"), 2) << "a failure after a success is said again";
    }
}

TEST(CsvProgram, TheInstalledRuntimeLeavesNoHalfRowWhenItsDiskFillsAndGoesOnWhenThereIsRoomAgain)
{
    // An export of 200 rows of 13 bytes at every pass, after 12 bytes of titles: a full disk's pages of 4,096 bytes
    // end in the middle of a row until the file is 48 KB.
    constexpr qint64 kTitles = 12;
    // PSW 1000 and the words after it are 0, and nine decimals make that "0.000000000": 11
    // characters and a line end of two bytes.
    constexpr qint64 kRow = 13;
    CTestProject project;
    auto io = project.Make<CUnitActIOExport>();
    io->registerArea = 0;
    io->registerMode = RegisterMode::Line;
    io->baseAddress.value = 1000;
    io->capacity = 200;
    io->columns.push_back({"Tank level", ItemType::Word, OperandFormat::Dec, 4, 9});
    io->withDateTime = false;
    io->path.value = "log/data.csv";
    io->repeatTitle = false;
    // There is no condition around the part here, so it runs at every pass and the file keeps
    // growing by 2,600 bytes.
    project.Screen(1).AddNewUnit(std::move(io));
    CKestrumProcess program(project.Compile());
    CFullStorage storage(program.DataFolder() + "/Storage");
    program.start();
    ASSERT_TRUE(program.waitForStarted());
    const QString file = program.DataFolder() + "/Storage/0/log/data.csv";
    const auto written = [&] { return QFileInfo(file).size(); };
    // Waits until several exports have been written, so that the disk fills in the middle of
    // steady work and not at the first file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return written() > 20000; }, 20000));

    // Room for three exports and a part of the fourth.
    storage.Fill(storage.IsMounted() ? 8000 : written() + 8000, program.processId());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.LogText().contains("can't be written"); }, 20000));
    const qint64 full = written();
    // Gives the runtime time for many more attempts, none of which may add anything.
    QTest::qWait(500);
    EXPECT_EQ(written(), full) << "nothing is added while the disk is full";
    EXPECT_EQ((full - kTitles) % kRow, 0) << "whole rows";

    storage.MakeRoom();
    // Well past the size at the failure, so that full exports have followed the failed ones and
    // any broken row between them would show below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return written() > full + 20000; }, 20000));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_EQ(program.LogText().count("can't be written: " + storage.Cause()), 1) << program.LogText().toStdString();
    const QStringList rows = ReadCsvWithPython(file).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(rows.front(), "Tank level");
    // Each line except the titles must be the same text. A row cut short would differ here, even
    // if the size happened to fit.
    EXPECT_EQ(std::ranges::count(rows, "0.000000000"), rows.size() - 1) << "every row is whole";
    EXPECT_EQ((written() - kTitles) % kRow, 0);
}

/// A transfer of PSW 1000 for the installed program, which runs it at every pass.
UnitPtr OneWordAtEveryPass(CTestProject& project, bool import, const QString& path)
{
    Transfer transfer;
    transfer.capacity = 1;
    transfer.columns = {{"Value"}};
    transfer.path = path;
    return import ? transfer.Import(project) : transfer.Export(project);
}

/// Whole at once, as a file that is copied in place is.
void PlaceFile(const QString& path, const QByteArray& bytes, qint64 size = -1)
{
    const QString part = path + ".part";
    PutFile(part, bytes);
    if (size >= 0) {
        // Growing a file in this way leaves a hole that reads as zeros, so on file systems with
        // sparse files it takes next to no room.
        ASSERT_TRUE(QFile::resize(part, size));
    }
    ASSERT_EQ(std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()), 0);
}

/// A line of /proc/<pid>/status, in kB.
long StatusKb(qint64 process, const QByteArray& key)
{
    QFile status(QString("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').front().toLong();
    }
    return -1;
}

TEST(CsvProgram, TheInstalledRuntimeRefusesAPathThatNamesAFolderOrHoldsBytesOfNoCharacter)
{
    // No editor writes bytes that its code page can't read, so they take the place of others in the image.
    const std::pair<QByteArray, QByteArray> unreadable[] = {{"@1.csv", "\xFF\xFE.csv"}, {"@2.csv", "\xFE\xFF.csv"}};
    CTestProject project;
    for (const QString path : {"x/", "x\\", "@1.csv", "@2.csv", "ok.csv"})
        project.Screen(1).AddNewUnit(OneWordAtEveryPass(project, false, path));
    QByteArray runData = project.Compile();
    for (const auto& [placeholder, bytes] : unreadable) {
        // If the placeholder also came up elsewhere in the image, replacing it would change
        // something else too, so it has to be there exactly once.
        ASSERT_EQ(runData.count(placeholder), 1);
        runData.replace(placeholder, bytes);
    }
    // Comes after the replacements, as the checksum has to match the changed bytes.
    MendChecksum(runData);
    CKestrumProcess program(runData);
    program.start();
    ASSERT_TRUE(program.waitForStarted());
    const QString storage = program.DataFolder() + "/Storage/0";
    // "0" and a line end at every pass: by then every refusal has come dozens of times.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(storage + "/ok.csv").size() > 300; }, 20000));
    // No other entry may be there: neither an "x" from the paths that end in a separator nor a
    // file with a substitute for the unreadable bytes.
    EXPECT_EQ(QDir(storage).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' '), "ok.csv");
    const QString log = program.LogText();
    // The log shows the unreadable bytes as escapes, which keeps the two names apart.
    for (const QString name : {"x/", "x\\", "\\xFF\\xFE.csv", "\\xFE\\xFF.csv"})
        EXPECT_EQ(log.count("The file name \"" + name + "\" is refused"), 1) << name.toStdString();
    EXPECT_EQ(log.count("is refused"), 4) << log.toStdString();
}

TEST(CsvProgram, TheInstalledRuntimeSaysOnceThatAnImportFindsNoFileUntilOneSucceeds)
{
    // What the import reads, the export writes at the next pass.
    CTestProject project;
    // The import is added before the export and both use PSW 1000, so a value in out.csv shows
    // that the import has worked.
    project.Screen(1).AddNewUnit(OneWordAtEveryPass(project, true, "in.csv"));
    project.Screen(1).AddNewUnit(OneWordAtEveryPass(project, false, "out.csv"));
    CKestrumProcess program(project.Compile());
    program.start();
    ASSERT_TRUE(program.waitForStarted());
    const QString storage = program.DataFolder() + "/Storage/0";
    const auto exported = [&] { return QFileInfo(storage + "/out.csv").size(); };
    const auto missing = [&] { return program.LogText().count("in.csv\" can't be read"); };
    // After the 7 bytes of titles, each pass adds "0" and a line end, 3 bytes. Past 300 bytes
    // there have been about a hundred passes without the file, and still one message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return exported() > 300; }, 20000));
    EXPECT_EQ(missing(), 1);

    PlaceFile(storage + "/in.csv", "Value\r\n4711\r\n");
    // 4711 in the exported file proves that an import has succeeded, which is what allows the
    // message to come again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadWholeFile(storage + "/out.csv")->contains("4711"); }, 20000));
    ASSERT_TRUE(QFile::remove(storage + "/in.csv"));
    const qint64 before = exported();
    // 300 bytes more at 6 bytes a row are about fifty passes with the file gone, enough to show a
    // message that repeats.
    ASSERT_TRUE(QTest::qWaitFor([&] { return exported() > before + 300; }, 20000));
    EXPECT_EQ(missing(), 2) << "said again after a success, and once";
}

/// A sanitizer reserves room for its shadow and keeps freed blocks in quarantine, so there the room that the runtime
/// takes says nothing of what it holds: its own checks of each access stand in for the bound.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCsvRuntimeMemoryIsMeasured = false;
#else
constexpr bool kCsvRuntimeMemoryIsMeasured = true;
#endif

TEST(CsvProgram, TheInstalledRuntimeRefusesARowOrAFilePastItsBoundWithoutHoldingIt)
{
    CTestProject project;
    project.Screen(1).AddNewUnit(OneWordAtEveryPass(project, true, "in.csv"));
    CKestrumProcess program(project.Compile());
    program.start();
    ASSERT_TRUE(program.waitForStarted());
    const QString file = program.DataFolder() + "/Storage/0/in.csv";
    // The first attempt has been made by then, so the measurement below includes what the runtime
    // needs for an ordinary import.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.LogText().contains("can't be read"); }, 20000));
    // Room for what it holds now and a little more, so that a runtime that took the file whole ends here rather
    // than on the machine.
    const long peak = StatusKb(program.processId(), "VmHWM");
    // The status gives kB and the limit wants bytes: 512 * 1024 kB are 512 MB on top of the
    // address space in use. At 26 bytes for each of the 24 MB, splitting the line whole would need
    // 624 MB and go past it.
    const rlimit room{rlim_t(StatusKb(program.processId(), "VmSize") + 512 * 1024) * 1024, RLIM_INFINITY};
    if (kCsvRuntimeMemoryIsMeasured) {
        ASSERT_EQ(::prlimit(pid_t(program.processId()), RLIMIT_AS, &room, nullptr), 0);
    }

    // One line of 24 MB of commas: split whole, it took 26 bytes of memory a byte. Then a file of 4 GB and a byte,
    // which takes no room on the disk.
    const std::tuple<QByteArray, qint64, QString> files[] = {
        {QByteArray(24 << 20, ','), -1, "Row 1 of the CSV file \"" + file + "\" is refused: it is longer than"},
        {"Value\r\n", CsvTable::kLargestFile + 1, "The CSV file \"" + file + "\" is refused: it is larger than"},
    };
    for (const auto& [bytes, size, refused] : files) {
        // An ordinary reference, which the lambda below can capture even where a compiler doesn't
        // accept a structured binding there.
        const QString& refusal = refused;
        PlaceFile(file, bytes, size);
        const auto ended = [&] { return program.state() != QProcess::Running; };
        // Also stops waiting when the process has ended, so that this shows at once and not after
        // the full 20 seconds. Waiting this way keeps Qt's events running, which the state of the
        // process depends on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended() || program.LogText().contains(refusal); }, 20000))
            << program.LogText().toStdString();
        // Time for more imports of the same file, which must neither end the runtime nor repeat
        // the message.
        QTest::qWait(300);
        ASSERT_FALSE(ended()) << "the runtime ended";
        EXPECT_EQ(program.LogText().count(refusal), 1) << "once, for an import at every pass";
    }
    if (kCsvRuntimeMemoryIsMeasured) {
        // VmHWM is the highest resident memory so far and never falls, so a short rise between two
        // readings is caught as well. The file of 24 MB would nearly use up this bound by itself.
        EXPECT_LT(StatusKb(program.processId(), "VmHWM") - peak, 32 * 1024) << "kB more at the peak";
    }
}

TEST(CsvProgram, TheInstalledRuntimeTakesNoMoreRecordsOfAFileThanFitInItsArea)
{
    // 255 texts of 255 words make a record of 65,025 words, which a row of 254 commas gives: a ring of 65,535 of them
    // would take 8.5 GB. An area of a million words and more holds a few, after the ring's head and tail and its
    // first slot, which an import leaves free.
    constexpr int kRecordWords = 255 * 255;
    Transfer ring;
    ring.mode = RegisterMode::Loop;
    ring.capacity = 65535;
    ring.columns.assign(255, {"S", ItemType::String, OperandFormat::Dec, 255});
    ring.path = "in.csv";
    CTestProject project;
    MemorySizes sizes = project.GetMemorySizes();
    sizes.pswInvisible = 1'000'000;
    project.SetMemorySizes(sizes);
    // The first slot that an import fills: 1,000 + 4 + 65,025 = 66,029.
    const int first = ring.base + 4 + kRecordWords;
    // Whole records from there to the end of the area. The million invisible words alone leave
    // room for 933,971 / 65,025, which is 14.
    const int fitting = (sizes.pswVisible + sizes.pswInvisible - first) / kRecordWords;
    project.Screen(1).AddNewUnit(ring.Import(project));
    // The ring's head, at every pass.
    auto head = project.Make<CUnitActIOExport>();
    head->baseAddress.value = ring.base;
    head->capacity = 2;
    head->registerMode = RegisterMode::Line;
    head->columns.push_back({"Head", ItemType::DWord, OperandFormat::Unsigned, 0, 0});
    head->withDateTime = false;
    head->path.value = "head.csv";
    head->repeatTitle = false;
    project.Screen(1).AddNewUnit(std::move(head));
    CKestrumProcess program(project.Compile());
    const QString storage = program.DataFolder() + "/Storage/0";
    PlaceFile(storage + "/in.csv",
              QByteArray(254, ',').replace(0, 0, "S") + "\r\n" + (QByteArray(254, ',') + "\r\n").repeated(65535));
    program.start();
    ASSERT_TRUE(program.waitForStarted());
    const long peak = StatusKb(program.processId(), "VmHWM");
    const rlimit room{rlim_t(StatusKb(program.processId(), "VmSize") + 512 * 1024) * 1024, RLIM_INFINITY};
    if (kCsvRuntimeMemoryIsMeasured) {
        ASSERT_EQ(::prlimit(pid_t(program.processId()), RLIMIT_AS, &room, nullptr), 0);
    }
    // The head points to the last slot filled. Slot 0 stays free, so record number `fitting` is in
    // slot `fitting`: with 14 records, at 1,004 + 14 * 65,025 = 911,354.
    const QByteArray filled = QByteArray::number(ring.base + 4 + fitting * kRecordWords);
    // head.csv may not be there yet at the first tries, which counts as not imported.
    const auto imported = [&] { return ReadWholeFile(storage + "/head.csv").value_or("").contains(filled); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() != QProcess::Running || imported(); }, 20000))
        << program.LogText().toStdString();
    ASSERT_EQ(program.state(), QProcess::Running) << "the runtime ended";
    EXPECT_GE(fitting, 10);
    if (kCsvRuntimeMemoryIsMeasured) {
        EXPECT_LT(StatusKb(program.processId(), "VmHWM") - peak, 64 * 1024) << "kB more at the peak";
    }
    // Taking just the records that fit is no failure: the import writes nothing about its file to
    // the log.
    EXPECT_EQ(program.LogText().count("in.csv"), 0) << program.LogText().toStdString();
}

TEST_F(CsvTest, APathOrFileNumberFromRegistersThatDoesNotFitIsRefused)
{
    Transfer transfer = TwoRecords();
    transfer.pathFromRegisters = true;
    // The ten registers hold twenty characters, and no end.
    RunExport(transfer);
    // Exactly twenty characters: the registers are full and there is no '\0' among them, so the
    // path has no end that could be trusted to be its own.
    SetText(700, "log/a-long-name.csv1");
    Trigger();
    Trigger();
    EXPECT_EQ(Psw().GetWord(902), 0);
    EXPECT_EQ(LogText().count("doesn't end before they do"), 1) << LogText().toStdString();
    // The 15 bytes include the '\0' after the fourteen characters, which cuts off what is left of
    // the longer path.
    SetText(700, QByteArray("log/a-name.csv\0", 15));
    Trigger();
    EXPECT_EQ(Psw().GetWord(902), 1);
    EXPECT_TRUE(QFile::exists(Stored("log/a-name.csv")));

    // The number of an export is a byte, that of an import two.
    transfer.pathFromRegisters = false;
    for (const bool import : {false, true}) {
        QFile::remove(DataFolder() + "/Operate.log");
        transfer.naming = import ? 1 : 2;
        Run([&](CTestProject& project) {
            UnitPtr io = import ? transfer.Import(project) : transfer.Export(project);
            auto number = project.Psw(710);
            // As a double word the register can hold numbers that are too large for the file
            // number, so the refusal is tested with the full value.
            number->dataType = ::DataType::DWord;
            auto& file = static_cast<CUnitActIO&>(*io);
            file.AttachContained(file.fileNumber.link, std::move(number));
            return io;
        });
        // Cut to a byte, 300 would become 44, and cut to two bytes, 70,000 would become 4,464, so
        // a wrong file would be used without a word. -1 would turn into 255 or 65,535 in the same
        // way.
        for (const int number : {import ? 70000 : 300, -1}) {
            Psw().SetDWord(710, uint32_t(number));
            Trigger();
            EXPECT_EQ(Psw().GetWord(902), 0) << number;
        }
        EXPECT_EQ(LogText().count("is refused"), 2) << LogText().toStdString();
        EXPECT_EQ(QDir(Stored("log")).entryList({"data*"}, QDir::Files).join(' '), "") << "nothing wrapped";
    }
}

TEST_F(CsvTest, TheNamingModesAddANumberOrTheDate)
{
    Transfer transfer = TwoRecords();
    // Each mode is triggered twice. Mode 1 makes a file each time, while the others come to the
    // same name again and add to it. Mode 3 needs the rig's clock to stand at May 6, 2024.
    const std::pair<int, QString> namings[] = {{1, "data1.csv data2.csv"}, {2, "data42.csv"}, {3, "data20240506.csv"}};
    for (const auto& [naming, files] : namings) {
        QDir(DataFolder() + "/Storage").removeRecursively();
        transfer.naming = naming;
        // Set for all modes, to show that mode 2 alone puts it into the name.
        transfer.fileNumber = 42;
        RunExport(transfer);
        Trigger();
        Trigger();
        EXPECT_EQ(QDir(Stored("log")).entryList(QDir::Files).join(' '), files);
    }
}

TEST_F(CsvTest, ANewNumberedFileTakesTheFirstNumberWhoseFileIsNotThere)
{
    // The first export must get 2 and the second 4, since 3 is taken by the folder.
    Transfer transfer = TwoRecords();
    transfer.naming = 1;
    RunExport(transfer);
    // Number 1 and 3 are there, also as a folder; none of the others is a number's name.
    ASSERT_TRUE(QDir().mkpath(Stored("log/data3.csv")));
    for (const QString name : {"data1.csv", "data01.csv", "data2x.csv", "data-2.csv", "data2.txt"}) {
        QFile file(Stored("log/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Trigger();
    Trigger();
    EXPECT_TRUE(QFileInfo(Stored("log/data2.csv")).size() > 0);
    EXPECT_TRUE(QFileInfo(Stored("log/data4.csv")).size() > 0);
    // The file that was there before is still empty, so nothing was added to it.
    EXPECT_EQ(QFileInfo(Stored("log/data1.csv")).size(), 0);
}

TEST(NumberedFile, ALaterNumberedFileSeesWhatOthersDidToItsFolderSinceTheFirst)
{
    QTemporaryDir root;
    const QString folder = root.filePath("log");
    const auto make = [](const QString& path) { QFile(path).open(QIODevice::WriteOnly); };
    ASSERT_TRUE(QDir().mkpath(folder));
    make(folder + "/data1.csv");
    make(folder + "/data3.csv");
    // The steps build on each other, as the file made in one counts in the next. From 1 and 3 the
    // first gives 2 and the second 4. After 1 is removed it is free again, then 3 in the same way.
    // With 5 moved in and 6 made as a folder, the next is 7.
    const struct
    {
        const char* change;
        std::function<void()> make;
        int number;
    } steps[] = {
        {"none, the folder is read", [] {}, 2},
        {"none, from what is kept", [] {}, 4},
        {"a file removed", [&] { QFile::remove(folder + "/data1.csv"); }, 1},
        {"a file moved out", [&] { QFile::rename(folder + "/data3.csv", root.filePath("data3.csv")); }, 3},
        {"a file moved in, one made",
         [&] {
             make(root.filePath("x"));
             QFile::rename(root.filePath("x"), folder + "/data5.csv");
             QDir().mkpath(folder + "/data6.csv");
         },
         7},
        {"the folder moved away and another put in its place",
         [&] {
             // The path now names another folder. What was kept about the old one, where 1 to 7
             // were taken, must not be used for it.
             QDir().rename(folder, root.filePath("old"));
             QDir().mkpath(folder);
             make(folder + "/data1.csv");
         },
         2},
        {"the folder removed and made again", [&] { QDir(folder).removeRecursively(), QDir().mkpath(folder); }, 1},
    };
    for (const auto& step : steps) {
        step.make();
        // A new QFile for each step. The call opens it under the name that it has found, so the
        // number can be read from the file name.
        QFile file;
        ASSERT_TRUE(CreateNextFreeStorageFile(file, folder + "/data.csv")) << step.change;
        EXPECT_EQ(QFileInfo(file.fileName()).fileName(), QString("data%1.csv").arg(step.number)) << step.change;
    }
}

TEST(NumberedFile, ALaterNumberedFileReadsItsFolderAgainWhenTheSystemLostItsNotes)
{
    // The system keeps at most that many notes waiting; the next are lost, and it says so.
    bool read = false;
    // An unreadable file gives a text that is no number, so `read` stays false and the test is
    // skipped.
    const int waiting = QString(FileBytes("/proc/sys/fs/inotify/max_queued_events")).trimmed().toInt(&read);
    if (!read || waiting > 100'000)
        GTEST_SKIP() << "the system keeps too many notes waiting";
    QTemporaryDir folder;
    const auto make = [&](const QString& name) { QFile(folder.filePath(name)).open(QIODevice::WriteOnly); };
    make("data1.csv");
    QFile file;
    ASSERT_TRUE(CreateNextFreeStorageFile(file, folder.filePath("data.csv")));
    ASSERT_EQ(QFileInfo(file.fileName()).fileName(), "data2.csv");
    // One entry more than the queue holds, so that it overflows even if each new file gave a
    // single note.
    for (int entry = 0; entry <= waiting; ++entry)
        make(QString("other%1").arg(entry));
    // Its note comes after the notes were lost.
    QFile::remove(folder.filePath("data1.csv"));
    QFile later;
    ASSERT_TRUE(CreateNextFreeStorageFile(later, folder.filePath("data.csv")));
    // With the notes alone, 1 and 2 would still seem taken and the answer would be 3. Only a new
    // look at the folder shows that 1 is free.
    EXPECT_EQ(QFileInfo(later.fileName()).fileName(), "data1.csv");
}

TEST_F(CsvTest, ExportsThatNumberTheirFilesAtOnceGetAFileEach)
{
    Transfer transfer = TwoRecords();
    transfer.naming = 1;
    CTestProject project;
    // Two equal exports under conditions on the same bit, so both look for a free number in the
    // same pass.
    for (int exporter = 0; exporter < 2; ++exporter) {
        auto& permitted = project.Add<CUnitAlterIf>(project.Screen(1));
        permitted.AttachContained(permitted.current.link, project.Psb(100));
        permitted.AddChild(transfer.Export(project));
    }
    Start(project.Compile());
    Trigger();
    ASSERT_EQ(QDir(Stored("log")).entryList(QDir::Files).join(' '), "data1.csv data2.csv");
    // Three lines in each file show that neither export wrote into the file of the other.
    for (const QString file : {"log/data1.csv", "log/data2.csv"})
        EXPECT_EQ(ReadWithPython(Stored(file)).count('\n'), 3) << "the titles and two rows";
}

TEST_F(CsvTest, TheLogActionWritesItsText)
{
    CTestProject project;
    auto log = project.Make<CUnitLog>();
    log->text.value = "Started";
    auto& permitted = project.Add<CUnitAlterIf>(project.Screen(1));
    permitted.AttachContained(permitted.current.link, project.Psb(100));
    permitted.AddChild(std::move(log));
    Start(project.Compile());
    Trigger();
    Trigger();
    // The text is fixed, yet each trigger writes it again: unlike the messages about a failing
    // transfer, it isn't held back when it repeats.
    EXPECT_EQ(LogText().count("Started"), 2);
}

// Hand-made: the record of a log whose own text link is set.
TEST_F(CsvTest, TheLogActionWritesItsLinkedText)
{
    const CRecord linked = CRecord(PanelCode::Log)
                               .Raw(1, 2)
                               .Bytes(QByteArray(1, '\0'))
                               .Link(ReadRegister(Area::Psw, DataType::Block, 700, 0, 4));
    Start(OneScreen({If(ReadPsb(100), {linked})}));
    // The eight characters fill the four words completely. Unlike a path, a text for the log needs
    // no end within its registers.
    SetText(700, "Pump off");
    Trigger();
    EXPECT_EQ(LogText().count("Pump off"), 1);
}

TEST_F(CsvTest, TheLogActionWritesTheTextOfItsInputContext)
{
    CTestProject project;
    auto log = project.Make<CUnitLog>();
    // A linked operand takes precedence over this text, which must therefore not appear in the
    // log.
    log->text.value = "Fixed";
    log->AttachContained(log->operand.link, project.PswBlock(700, 4));
    auto& permitted = project.Add<CUnitAlterIf>(project.Screen(1));
    permitted.AttachContained(permitted.current.link, project.Psb(100));
    permitted.AddChild(std::move(log));
    Start(project.Compile());
    SetText(700, "Pump off");
    Trigger();
    EXPECT_EQ(LogText().count("Pump off"), 1);
    EXPECT_EQ(LogText().count("Fixed"), 0);
}

} // namespace
} // namespace kestrum

// What the runtime reads when it starts, the compiled project, and what a CSV import reads.

#include "Fuzz/Targets/TargetKit.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/parts/data/CsvTable.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/parts/actions/files/UnitActDataBase.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "RuntimeSupport/Rig.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <set>

namespace fuzz {
namespace {

/// Where the first part of a page is apt to be, and so where a touch may do something.
constexpr QPoint kTouch(25, 25);
constexpr int kRegisters = 32;
constexpr int kFirstRegister = 300;

/// Makes the image's checksum agree with its bytes, where the image's length lies within them.
void MendChecksum(QByteArray& runData)
{
    constexpr qsizetype kImageStart = 15;
    constexpr qsizetype kImageHead = 8;
    if (runData.size() < kImageStart + kImageHead)
        return;
    char* image = runData.data() + kImageStart;
    const qsizetype length = qFromLittleEndian<uint32_t>(image);
    if (length > runData.size() - kImageStart - kImageHead - 3)
        return;
    uint32_t sum = 0;
    for (qsizetype offset = 0; offset < length; offset += 4)
        sum += qFromLittleEndian<uint32_t>(image + kImageHead + offset);
    qToLittleEndian(~sum, image + 4);
}

using kestrum::CsvColumn;
using kestrum::CsvTable;

/// A table, as an input's first bytes lay it out, and what follows it.
struct FuzzedTable
{
    CsvTable table;
    qsizetype firstRow = 0;
    QByteArrayView rest;
};

/// A byte whose value modulo 8, plus 1, is the number of columns; then 4 bytes for each column (its type modulo 5,
/// its format modulo 4, its length in registers, its decimals); then the separator, a date-and-time flag (bit 0), the
/// date format, the time format and the first row (modulo 4). Columns are titled C0, C1, ...
std::optional<FuzzedTable> ReadTable(QByteArrayView bytes)
{
    constexpr qsizetype kColumnBytes = 4;
    constexpr qsizetype kTrailer = 5;
    if (bytes.isEmpty())
        return {};
    const int columns = uint8_t(bytes[0]) % 8 + 1;
    const qsizetype size = 1 + columns * kColumnBytes + kTrailer;
    if (bytes.size() < size)
        return {};
    FuzzedTable read;
    for (int column = 0; column < columns; ++column) {
        const auto* at = reinterpret_cast<const uint8_t*>(bytes.data()) + 1 + column * kColumnBytes;
        read.table.columns.push_back(
            {"C" + QByteArray::number(column), CsvColumn::Type(at[0] % 5), CsvColumn::Format(at[1] % 4), at[2], at[3]});
    }
    const auto* trailer = reinterpret_cast<const uint8_t*>(bytes.data()) + 1 + columns * kColumnBytes;
    read.table.separator = char(trailer[0]);
    read.table.hasDateTime = (trailer[1] & 1) != 0;
    read.table.dateFormat = trailer[2];
    read.table.timeFormat = trailer[3];
    read.firstRow = trailer[4] % 4;
    read.rest = bytes.sliced(size);
    return read;
}

QByteArray TableBytes(const CsvTable& table, int firstRow)
{
    QByteArray bytes(1, char(table.columns.size() - 1));
    for (const CsvColumn& column : table.columns) {
        for (const int value : {int(column.type), int(column.format), int(column.length), int(column.decimals)})
            bytes += char(value);
    }
    for (const int value : {int(table.separator), int(table.hasDateTime), table.dateFormat, table.timeFormat, firstRow})
        bytes += char(value);
    return bytes;
}

/// The editor's separators: any one ASCII character but a quote or a line end.
bool IsEditorSeparator(char separator)
{
    return separator != '"' && separator != '\r' && separator != '\n' && uint8_t(separator) < 128;
}

QByteArray ExportOf(const CsvTable& table, std::span<const uint16_t> records)
{
    QByteArray file = table.TitleRow("Date", "Time");
    for (size_t at = 0; at < records.size(); at += size_t(table.RecordWords()))
        file += table.Row(records.subspan(at, size_t(table.RecordWords())));
    return file;
}

/// Tables of many shapes, a text first in some, with counting words and BCD dates in their records.
std::vector<CsvTable> SeedTables()
{
    using Type = CsvColumn::Type;
    using Format = CsvColumn::Format;
    const std::vector<CsvColumn> layouts[] = {
        {{"C0", Type::String, Format::Dec, 4}, {"C1", Type::Word}},
        {{"C0", Type::String, Format::Dec, 2}},
        {{"C0", Type::Word, Format::Dec, 0, 1}},
        {{"C0", Type::Bool}, {"C1", Type::DWord, Format::Float, 0, 2}, {"C2", Type::String, Format::Dec, 3}},
        {{"C0", Type::DWord, Format::Unsigned}, {"C1", Type::Word, Format::Hex}, {"C2", Type::Byte}},
        {{"C0", Type::Word, Format::Unsigned, 0, 3}, {"C1", Type::DWord, Format::Dec, 0, 9}},
    };
    constexpr char kSeparators[] = {',', ';', '\t', '.'};
    std::vector<CsvTable> tables;
    for (int choice = 0; choice < 24; ++choice) {
        CsvTable table;
        table.columns = layouts[choice % std::size(layouts)];
        table.separator = kSeparators[choice % 4];
        table.hasDateTime = choice % 3 == 1;
        table.dateFormat = choice % 14;
        table.timeFormat = choice % 4;
        tables.push_back(table);
    }
    return tables;
}

std::vector<uint16_t> SeedRecords(const CsvTable& table)
{
    std::vector<uint16_t> words;
    for (const uint16_t fill : {uint16_t(0x2025), uint16_t(0xFFFF), uint16_t(0x0000), uint16_t(0x0001)}) {
        for (int word = 0; word < table.RecordWords() - (table.hasDateTime ? CsvTable::kClockWords : 0); ++word)
            words.push_back(fill ? uint16_t(fill + word * 0x0101) : 0);
        if (table.hasDateTime)
            words.insert(words.end(), {0x2009, 0x0003, 0x0005, 0x0012, 0x0005, 0x0009});
    }
    return words;
}

/// What a record's registers are to a column: the bits that the column shows, a text up to its first 0.
std::vector<uint16_t> Shown(const CsvTable& table, std::span<const uint16_t> record)
{
    std::vector<uint16_t> shown;
    size_t at = 0;
    for (const CsvColumn& column : table.columns) {
        const auto words = record.subspan(at, size_t(column.Words()));
        at += words.size();
        switch (column.type) {
        case CsvColumn::Type::Bool: shown.push_back(words[0] & 1); break;
        case CsvColumn::Type::Byte: shown.push_back(words[0] & 0xff); break;
        case CsvColumn::Type::String: {
            bool ended = false;
            for (const uint16_t word : words) {
                const uint16_t low = ended ? 0 : word & 0xff;
                ended = ended || low == 0;
                const uint16_t high = ended ? 0 : word >> 8;
                ended = ended || high == 0;
                shown.push_back(uint16_t(low | high << 8));
            }
            break;
        }
        case CsvColumn::Type::DWord:
            // A float keeps only its decimals: its text is compared instead.
            if (column.format != CsvColumn::Format::Float)
                shown.insert(shown.end(), words.begin(), words.end());
            break;
        default: shown.push_back(words[0]); break;
        }
    }
    return shown;
}

/// A clock word of a value in BCD.
uint16_t Bcd(int value)
{
    return uint16_t(value % 10 | value / 10 % 10 << 4 | value / 100 % 10 << 8 | value / 1000 % 10 << 12);
}

} // namespace

void FeedCsvImport(const QByteArray& bytes)
{
    constexpr size_t kMostRecords = 64;
    const std::optional<FuzzedTable> fuzzed = ReadTable(bytes);
    if (!fuzzed)
        return;
    const CsvTable& table = fuzzed->table;
    const size_t recordWords = size_t(table.RecordWords());
    const CsvTable::Records read = table.Read(fuzzed->rest, fuzzed->firstRow, kMostRecords);
    FuzzCheck(recordWords == 0
                  || (read.words.size() % recordWords == 0 && read.words.size() <= kMostRecords * recordWords),
              "An import read part of a record, or more records than it may");
    FuzzCheck(read.badRow == 0 || read.words.empty(), "An import kept records of a file with a bad row");
    if (!IsEditorSeparator(table.separator) || recordWords == 0)
        return;
    // What it read, written again as an export writes it, reads back as the same rows, and writes the same file.
    for (size_t at = 0; at < read.words.size(); at += recordWords) {
        const QByteArray row = table.Row(std::span(read.words).subspan(at, recordWords));
        const QList<QList<QByteArray>> split = kestrum::SplitCsv(row, table.separator);
        const auto again = split.size() == 1 ? table.Parse(split[0]) : std::nullopt;
        FuzzCheck(again && table.Row(*again) == row, "A row that an export writes doesn't read back as itself");
    }
    // A row that equals the titles is read as the titles repeated.
    std::vector<uint16_t> records;
    for (size_t at = 0; at < read.words.size(); at += recordWords) {
        const auto record = std::span(read.words).subspan(at, recordWords);
        if (table.Row(record) != table.TitleRow("Date", "Time"))
            records.insert(records.end(), record.begin(), record.end());
    }
    const QByteArray file = ExportOf(table, records);
    const CsvTable::Records again = table.Read(file, 0, kMostRecords);
    FuzzCheck(again.badRow == 0 && ExportOf(table, again.words) == file,
              "A file that an export writes doesn't read back as itself");
}

QByteArrayList CsvImportSeeds()
{
    QByteArrayList seeds;
    for (const CsvTable& table : SeedTables()) {
        const std::vector<uint16_t> words = SeedRecords(table);
        // The titles again, as an export with Re-export title adds them.
        seeds.append(TableBytes(table, 0) + ExportOf(table, words) + table.TitleRow("Date", "Time")
                     + table.Row(std::span(words).first(size_t(table.RecordWords()))));
    }
    return seeds;
}

namespace {

/// The sizes of the pieces in which a file may come to the reader: around the import's reads of 256 KB and the
/// bound of a row.
constexpr qsizetype kPieceSizes[] = {
    1, 3, 4096, 256 * 1024 - 1, 256 * 1024, 256 * 1024 + 1, CsvTable::kLongestRow, CsvTable::kLongestRow + 1};
/// The files that the pieces target makes reach past the bound of a row, and no further.
constexpr qsizetype kLargestPiecesFile = 3 * CsvTable::kLongestRow;

/// The file of the rest of a pieces input: runs of bytes, each a byte n and then, for n below 128, n bytes as they
/// are; for n of 128 on, a byte L and L + 1 bytes that come (n - 127) * 4096 times.
QByteArray PiecesFile(QByteArrayView rest)
{
    QByteArray file;
    while (!rest.isEmpty() && file.size() < kLargestPiecesFile) {
        const int control = uint8_t(rest[0]);
        rest = rest.sliced(1);
        if (control < 0x80) {
            const qsizetype length = std::min<qsizetype>(control, rest.size());
            file += rest.first(length);
            rest = rest.sliced(length);
            continue;
        }
        if (rest.isEmpty())
            break;
        const qsizetype length = std::min<qsizetype>(uint8_t(rest[0]) + 1, rest.size() - 1);
        const QByteArrayView repeated = rest.sliced(1, length);
        rest = rest.sliced(1 + length);
        for (int times = (control - 127) * 4096; times > 0 && file.size() < kLargestPiecesFile; --times)
            file += repeated;
    }
    file.truncate(std::min(file.size(), kLargestPiecesFile));
    return file;
}

/// The pieces' encoding of a file, as literal runs.
QByteArray AsPieces(QByteArrayView file)
{
    QByteArray encoded;
    for (qsizetype at = 0; at < file.size(); at += 127) {
        const qsizetype length = std::min<qsizetype>(127, file.size() - at);
        encoded += char(length) + file.sliced(at, length).toByteArray();
    }
    return encoded;
}

bool operator==(const CsvTable::Records& left, const CsvTable::Records& right)
{
    return left.words == right.words && left.fault == right.fault && left.badRow == right.badRow;
}

} // namespace

void FeedCsvPieces(const QByteArray& bytes)
{
    // After the table, two bytes choose the sizes of the pieces, which alternate; the rest makes the file.
    const std::optional<FuzzedTable> fuzzed = ReadTable(bytes);
    if (!fuzzed || fuzzed->rest.size() < 2)
        return;
    const CsvTable& table = fuzzed->table;
    const qsizetype sizes[] = {kPieceSizes[uint8_t(fuzzed->rest[0]) % std::size(kPieceSizes)],
                               kPieceSizes[uint8_t(fuzzed->rest[1]) % std::size(kPieceSizes)]};
    const QByteArray file = PiecesFile(fuzzed->rest.sliced(2));
    // Enough records to read to the end of any file that it makes, and few enough words to hold.
    const size_t most = size_t(kLargestPiecesFile) / size_t(std::max(1, table.RecordWords())) + 1;
    const CsvTable::Records whole = table.Read(file, fuzzed->firstRow, most);

    kestrum::CsvReader reader(table, fuzzed->firstRow, most);
    for (qsizetype at = 0, piece = 0; at < file.size(); ++piece) {
        const qsizetype length = std::min(sizes[piece % 2], file.size() - at);
        const bool wanted = reader.Feed(QByteArrayView(file).sliced(at, length));
        at += length;
        if (!wanted)
            break;
    }
    const CsvTable::Records inPieces = reader.Finish();
    FuzzCheck(inPieces == whole, "A file read in pieces gives other records than read whole");
    // A first row without a line end up to the bound is longer than a row may be.
    const QByteArrayView head = QByteArrayView(file).first(std::min(file.size(), CsvTable::kLongestRow + 1));
    if (table.RecordWords() > 0 && head.size() > CsvTable::kLongestRow && !head.contains('\n') && !head.contains('\r'))
        FuzzCheck(whole.fault == CsvTable::Records::Fault::RowTooLong && whole.badRow == 1,
                  "A row longer than the bound is taken");
}

QByteArrayList CsvPiecesSeeds()
{
    QByteArrayList seeds;
    for (const CsvTable& table : SeedTables()) {
        const QByteArray file = ExportOf(table, SeedRecords(table));
        // In pieces of 1 and 256 KB; and after a title row one byte past the bound, in pieces of the bound.
        seeds.append(TableBytes(table, 0) + char(0) + char(4) + AsPieces(file));
        seeds.append(TableBytes(table, 0) + char(6) + char(6) + char(0x80) + char(255) + QByteArray(256, 'T')
                     + AsPieces("T\r\n" + file));
    }
    return seeds;
}

void FeedCsvRoundTrip(const QByteArray& bytes)
{
    constexpr size_t kMostRecords = 64;
    std::optional<FuzzedTable> fuzzed = ReadTable(bytes);
    if (!fuzzed || !IsEditorSeparator(fuzzed->table.separator) || fuzzed->table.RecordWords() == 0)
        return;
    const CsvTable& table = fuzzed->table;
    const size_t recordWords = size_t(table.RecordWords());
    const size_t columnWords = recordWords - (table.hasDateTime ? CsvTable::kClockWords : 0);
    // The registers of the records from the rest of the bytes; the clock's words hold a time that the clock gives.
    std::vector<uint16_t> records;
    const QByteArrayView rest = fuzzed->rest;
    const auto word = [&](size_t at) {
        const size_t byte = at * 2 % size_t(std::max<qsizetype>(rest.size(), 1));
        return rest.isEmpty() ? uint16_t(0)
                              : uint16_t(uint8_t(rest[byte]) | uint8_t(rest[(byte + 1) % rest.size()]) << 8);
    };
    const size_t count = std::min(kMostRecords, size_t(rest.size()) / 2 / recordWords + 1);
    size_t taken = 0;
    const QByteArray titles = table.TitleRow("Date", "Time");
    for (size_t record = 0; record < count; ++record) {
        std::vector<uint16_t> words;
        for (size_t at = 0; at < columnWords; ++at)
            words.push_back(word(taken++));
        if (table.hasDateTime) {
            const uint16_t seed = word(taken++);
            // A record whose clock was never set has zeros there, which the years of two digits can't show.
            const std::set<int> twoDigitYears{1, 2, 5, 6, 9, 10};
            if (seed % 8 == 0 && !twoDigitYears.contains(table.dateFormat))
                words.insert(words.end(), CsvTable::kClockWords, 0);
            else
                words.insert(words.end(), {Bcd(2000 + seed % 100), Bcd(seed % 12 + 1), Bcd(seed % 31 + 1),
                                           Bcd(seed % 24), Bcd(seed % 60), Bcd(seed / 60 % 60)});
        }
        // A row that equals the titles is read as the titles repeated.
        if (table.Row(words) != titles)
            records.insert(records.end(), words.begin(), words.end());
    }
    const QByteArray file = ExportOf(table, records);
    const CsvTable::Records read = table.Read(file, 0, kMostRecords);
    FuzzCheck(read.badRow == 0, "An import refuses a row that an export wrote");
    FuzzCheck(read.words.size() == records.size(), "An import reads another number of records than were exported");
    if (read.words.size() != records.size())
        return;
    for (size_t at = 0; at < records.size(); at += recordWords) {
        const auto before = std::span(records).subspan(at, recordWords);
        const auto after = std::span(read.words).subspan(at, recordWords);
        FuzzCheck(Shown(table, before) == Shown(table, after), "An imported record differs from the exported one");
        if (table.hasDateTime)
            FuzzCheck(std::ranges::equal(before.last(CsvTable::kClockWords), after.last(CsvTable::kClockWords)),
                      "An imported record has another time than the exported one");
    }
    FuzzCheck(ExportOf(table, read.words) == file, "What an import read is exported as another text");
}

QByteArrayList CsvRoundTripSeeds()
{
    QByteArrayList seeds;
    for (const CsvTable& table : SeedTables()) {
        const std::vector<uint16_t> words = SeedRecords(table);
        seeds.append(TableBytes(table, 0)
                     + QByteArray(reinterpret_cast<const char*>(words.data()), qsizetype(words.size() * 2)));
    }
    return seeds;
}

namespace {

/// The columns of the transfers' table: a text first, then every other type.
CsvTable TransferTable()
{
    using Type = CsvColumn::Type;
    using Format = CsvColumn::Format;
    CsvTable table;
    table.columns = {{"Name", Type::String, Format::Dec, 4},     {"Level", Type::Word, Format::Dec, 0, 1},
                     {"Flow", Type::DWord, Format::Float, 0, 2}, {"On", Type::Bool},
                     {"Mask", Type::Byte, Format::Hex},          {"Count", Type::DWord, Format::Unsigned}};
    table.hasDateTime = true;
    table.dateFormat = 13;
    table.timeFormat = 2;
    return table;
}

constexpr int kTransferRecords = 20;
constexpr int kFirstBlock = 1000;
constexpr int kSecondBlock = 3000;
enum Trigger { kImport = 100, kExport, kImportAgain, kExportAgain, kEventExport };
/// Where each transfer's progress, running and success go.
enum StatusWords { kImportStatus = 900, kExportStatus = 910, kImportAgainStatus = 920, kExportAgainStatus = 930 };

/// A compiled project whose parts run while their PSB is on: an import of `in.csv` into a block of PSW, an export
/// of that block to `out.csv`, an import of that file into a second block and its export to `again.csv`, and an
/// event export of the ring that the first block then holds.
const QByteArray& TransferProject()
{
    static const QByteArray runData = [] {
        CTestProject project;
        const CsvTable table = TransferTable();
        const auto transfer = [&](UnitPtr unit, int base, const QString& path, int status) {
            auto& io = static_cast<CUnitActIO&>(*unit);
            io.registerMode = RegisterMode::Line;
            io.baseAddress.value = base;
            io.capacity = kTransferRecords * table.RecordWords();
            for (const CsvColumn& column : table.columns)
                io.columns.push_back({QString::fromLatin1(column.title), ItemType(column.type),
                                      OperandFormat(column.format), column.length, column.decimals});
            io.withDateTime = true;
            io.dateFormat = table.dateFormat;
            io.timeFormat = table.timeFormat;
            io.path.value = path;
            const int progress = dynamic_cast<CUnitActIOImport*>(&io) ? 5 : 4;
            for (int output = 0; output < 3; ++output) {
                auto& write = io.AddChild(project.Psw<CUnitActVarWrite>(status + output));
                if (!write.SetLink(write.data.link, io, progress + output))
                    qFatal("A transfer has no such property");
            }
            return unit;
        };
        const auto when = [&](int bit, UnitPtr part) {
            auto& permitted = project.Add<CUnitAlterIf>(project.Screen(1));
            permitted.AttachContained(permitted.current.link, project.Psb(bit));
            permitted.AddChild(std::move(part));
        };
        when(kImport, transfer(project.Make<CUnitActIOImport>(), kFirstBlock, "in.csv", kImportStatus));
        when(kExport, transfer(project.Make<CUnitActIOExport>(), kFirstBlock, "out.csv", kExportStatus));
        when(kImportAgain, transfer(project.Make<CUnitActIOImport>(), kSecondBlock, "out.csv", kImportAgainStatus));
        when(kExportAgain, transfer(project.Make<CUnitActIOExport>(), kSecondBlock, "again.csv", kExportAgainStatus));
        auto events = project.Make<CUnitHstyEventDump>();
        events->registerAddress = kFirstBlock;
        events->eventCount = 5;
        events->filePath = "events.csv";
        for (int event = 0; event < 3; ++event)
            events->AddMessage(*project.Psb(300 + event), QString("Event %1").arg(event), event == 2);
        when(kEventExport, std::move(events));
        return project.Compile();
    }();
    return runData;
}

} // namespace

void FeedCsvTransfer(const QByteArray& bytes)
{
    kestrum::CRig rig;
    rig.Start(TransferProject());
    const QString storage = rig.DataFolder() + "/Storage/0/";
    QDir().mkpath(storage);
    // Lines that hold nothing, which are no rows, come first, so that the import's first read of 256 KB ends in the
    // middle of the bytes.
    constexpr qsizetype kFirstRead = 256 * 1024;
    const QByteArray padded = QByteArray(std::max<qsizetype>(0, kFirstRead - bytes.size() / 2), '\n') + bytes;
    QFile file(storage + "in.csv");
    if (!file.open(QIODevice::WriteOnly) || file.write(padded) != padded.size())
        qFatal("Can't write the fuzzed file");
    file.close();
    const auto run = [&](int bit) {
        rig.Psb().SetBit(bit, true);
        rig.Step();
        rig.Psb().SetBit(bit, false);
        rig.Step();
    };
    const auto succeeded = [&](int status) { return rig.Psw().GetWord(status + 2) == 1; };
    run(kImport);
    run(kEventExport);
    if (!succeeded(kImportStatus))
        return;
    // What the import read, the export writes, and the same parts read it back and write it again the same.
    run(kExport);
    FuzzCheck(succeeded(kExportStatus), "An export of what an import read failed: " + rig.LogText());
    run(kImportAgain);
    FuzzCheck(succeeded(kImportAgainStatus), "An import refused what an export wrote: " + rig.LogText());
    run(kExportAgain);
    const auto contents = [&](const QString& name) {
        QFile written(storage + name);
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    };
    // A record whose row equals the titles is read back as the titles repeated.
    const QByteArray titles = TransferTable().TitleRow("Date", "Time");
    if (!contents("out.csv").sliced(titles.size()).contains("\n" + titles))
        FuzzCheck(contents("again.csv") == contents("out.csv"), "What an import read is exported as another text");
}

QByteArrayList CsvTransferSeeds()
{
    const CsvTable table = TransferTable();
    std::vector<uint16_t> words = SeedRecords(table);
    QByteArrayList seeds{ExportOf(table, words)};
    // A ring for the event export in the first record: its head and tail, and records of the three events.
    for (int word = 0; word < 12; ++word)
        words[size_t(word)] = 0;
    words[0] = uint16_t(kFirstBlock + 4 + 2 * 14);
    words[2] = uint16_t(kFirstBlock + 4);
    seeds.append(ExportOf(table, words));
    return seeds;
}

void FeedRunData(const QByteArray& bytes)
{
    // With a checksum that agrees, so that the damage reaches what lies behind it.
    QByteArray runData = bytes;
    MendChecksum(runData);

    kestrum::CRig rig;
    // Without drivers the ports are loaded, but no address that was read is ever called.
    rig.makePorts = [&rig](kestrum::CommunicationSetup setup) {
        setup.runtimeFolder = rig.DataFolder();
        return kestrum::CreateCommunication(setup);
    };
    QFile file(rig.DataFolder() + "/RunData.vom");
    if (!file.open(QIODevice::WriteOnly) || file.write(runData) != runData.size())
        qFatal("Can't write the run data");
    file.close();
    try {
        rig.Load();
    } catch (const kestrum::CLoadError& error) {
        FuzzCheck(*error.what() != 0, "Run data refused without a word");
        return;
    }
    // Odd values in the registers that the parts are apt to follow, a pass, a touch and time.
    for (int address = kFirstRegister; address < kFirstRegister + kRegisters; ++address)
        rig.Psw().SetWord(address, uint16_t(address % 3 == 0 ? 0xFFFF : address * 37));
    rig.Step();
    rig.Runtime().Press(kTouch);
    rig.Step();
    rig.Runtime().Release();
    rig.Advance(kestrum::Milliseconds(20));
}

namespace {

/// A project that writes the registers that the target sets into a table of an SQLite data base at every pass.
QByteArray DataBaseProject()
{
    CTestProject project;
    auto& logger = project.Add<CUnitActDataBase>(project.Screen(1));
    logger.login = {"fuzzed", "Fuzzed", "", ""};
    logger.tableName = "Rows";
    logger.autoId = true;
    logger.tableOption = true;
    logger.SetFields({{"Level", FieldType::Word, 2}, {"Note", FieldType::Word, 8}});
    logger.AttachContained(logger.fields[0].value.link, project.PswBlock(kFirstRegister, 1));
    logger.AttachContained(logger.fields[1].value.link, project.PswBlock(kFirstRegister + 1, 4));
    return project.Compile();
}

} // namespace

QByteArrayList RunDataSeeds()
{
    QByteArrayList seeds{DataBaseProject()};
    for (const auto& example : OpenExamples()) {
        for (const RunMode mode : {RunMode::Offline, RunMode::Online})
            seeds.append(BuildRunData(*example, mode));
    }
    ForEachToolProject([&seeds](CTestProject& project) {
        for (const RunMode mode : {RunMode::Offline, RunMode::Online}) {
            try {
                seeds.append(BuildRunData(project, mode));
            } catch (const CArchiveException& refusal) {
                qWarning("A project of every tool can't be compiled: %s", qPrintable(refusal.GetErrorMessage()));
            }
        }
    });
    return seeds;
}

} // namespace fuzz

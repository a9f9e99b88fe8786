// What the runtime reads when it starts, the compiled project, and what a CSV import reads.

#include "Fuzz/Targets/TargetKit.h"

#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/parts/data/CsvTable.h"
#include "RuntimeSupport/Rig.h"

#include <QFile>
#include <QtEndian>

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

/// Of the first byte: which columns, which separator, whether the rows have date and time, and in which formats.
CsvTable TableOf(uint8_t choice)
{
    using Type = CsvColumn::Type;
    using Format = CsvColumn::Format;
    const std::vector<CsvColumn> layouts[] = {
        {{"Value", Type::Word, Format::Dec, 0, 1}},
        {{"On", Type::Bool}, {"Level", Type::DWord, Format::Float, 0, 2}, {"Name", Type::String, Format::Dec, 3}},
        {{"Count", Type::DWord, Format::Unsigned}, {"Mask", Type::Word, Format::Hex}, {"B", Type::Byte}},
        {{"Temp", Type::Word, Format::Unsigned, 0, 3}, {"Raw", Type::DWord, Format::Dec, 0, 9}},
    };
    constexpr char kSeparators[] = {',', ';', '\t', '.'};
    CsvTable table;
    table.columns = layouts[choice % 4];
    table.separator = kSeparators[choice / 4 % 4];
    table.hasDateTime = choice / 16 % 2 == 1;
    table.dateFormat = choice / 32 * 2 + choice % 2;
    table.timeFormat = choice / 32 % 4;
    return table;
}

/// The records that a seed holds: counting words and BCD dates, and the ends of their ranges.
std::vector<uint16_t> SeedRecords(const CsvTable& table)
{
    std::vector<uint16_t> words;
    for (const uint16_t fill : {uint16_t(0x2025), uint16_t(0xFFFF), uint16_t(0x0001)}) {
        for (int word = 0; word < table.RecordWords() - (table.hasDateTime ? CsvTable::kClockWords : 0); ++word)
            words.push_back(uint16_t(fill + word * 0x0101));
        if (table.hasDateTime)
            words.insert(words.end(), {0x2009, 0x0003, 0x0005, 0x0012, 0x0005, 0x0009});
    }
    return words;
}

} // namespace

void FeedCsvImport(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    constexpr size_t kMostRecords = 64;
    const CsvTable table = TableOf(uint8_t(bytes[0]));
    const QByteArrayView file = QByteArrayView(bytes).sliced(1);
    const size_t recordWords = size_t(table.RecordWords());
    for (const qsizetype firstRow : {0, 2}) {
        const CsvTable::Records read = table.Read(file, firstRow, kMostRecords);
        FuzzCheck(read.words.size() % recordWords == 0 && read.words.size() <= kMostRecords * recordWords,
                  "An import read part of a record, or more records than it may");
        FuzzCheck(read.badRow == 0 || read.words.empty(), "An import kept records of a file with a bad row");
        // What it read, written again as an export writes it, reads back as the same row.
        for (size_t at = 0; at < read.words.size(); at += recordWords) {
            const QByteArray row = table.Row(std::span(read.words).subspan(at, recordWords));
            const QList<QList<QByteArray>> split = kestrum::SplitCsv(row, table.separator);
            const auto again = split.size() == 1 ? table.Parse(split[0]) : std::nullopt;
            FuzzCheck(again && table.Row(*again) == row, "A row that an export writes doesn't read back as itself");
        }
    }
}

QByteArrayList CsvImportSeeds()
{
    QByteArrayList seeds;
    for (int choice = 0; choice < 256; choice += 13) {
        const CsvTable table = TableOf(uint8_t(choice));
        const std::vector<uint16_t> words = SeedRecords(table);
        QByteArray file(1, char(choice));
        file += table.TitleRow("Date", "Time");
        for (size_t at = 0; at < words.size(); at += size_t(table.RecordWords()))
            file += table.Row(std::span(words).subspan(at, size_t(table.RecordWords())));
        // The titles again, as an export with Re-export title adds them.
        seeds.append(file + table.TitleRow("Date", "Time") + table.Row(std::span(words).first(table.RecordWords())));
    }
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

QByteArrayList RunDataSeeds()
{
    QByteArrayList seeds;
    for (const auto& example : OpenExamples()) {
        for (const RunMode mode : {RunMode::Offline, RunMode::Online})
            seeds.append(BuildRunData(*example, mode));
    }
    return seeds;
}

} // namespace fuzz

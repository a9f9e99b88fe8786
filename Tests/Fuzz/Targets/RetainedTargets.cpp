// What a start finds of the retentive registers in its data folder: PFW.dat, its checksum PFW.sum and its journal
// PFW.jnl, in any state that damage, cuts, backups or another runtime can leave.

#include "Fuzz/Targets/TargetKit.h"

#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/RetentiveFile.h"
#include "Platform/RuntimeInstance.h"
#include "Platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace fuzz {
namespace {

/// A small area, so that a fed file can be longer than it, and a range of start values that no file is apt to hold.
constexpr size_t kWords = 256;
constexpr int kStartWord = 20;
constexpr uint8_t kStartBytes[] = {0x37, 0x13, 0x00, 0x00, 0xA5, 0x5A};

uint32_t U32(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<uint32_t>(bytes.data() + at);
}

void AppendU32(QByteArray& bytes, uint32_t value)
{
    const uint32_t little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

/// A journal as docs/formats.md lays it out, read again here: its runs and the CRCs that its head names of the file
/// before and after them. None where it isn't whole or its runs don't lie within a file of that size.
struct Journal
{
    std::vector<std::pair<uint32_t, QByteArray>> runs;
    std::optional<uint32_t> before;
    std::optional<uint32_t> after;
    bool older = false;
};

std::optional<Journal> ReadJournal(const QByteArray& bytes, qsizetype fileSize)
{
    Journal journal;
    journal.older = bytes.startsWith("PFWJ");
    const bool afterOnly = bytes.startsWith("PFWC");
    const qsizetype head = journal.older ? 12 : afterOnly ? 16 : 20;
    if (!(journal.older || afterOnly || bytes.startsWith("PFWB")) || bytes.size() < head + 4
        || U32(bytes, 4) != fileSize)
        return {};
    qsizetype at = head;
    for (uint32_t run = U32(bytes, 8); run > 0; --run) {
        if (bytes.size() - at < 12 || U32(bytes, at + 4) > bytes.size() - at - 12)
            return {};
        const uint32_t offset = U32(bytes, at);
        const QByteArray runBytes = bytes.mid(at + 8, U32(bytes, at + 4));
        if (offset > fileSize || runBytes.size() > fileSize - offset)
            return {};
        journal.runs.emplace_back(offset, runBytes);
        at += 8 + runBytes.size();
    }
    if (bytes.size() - at < 4 || U32(bytes, at) != kestrum::RetainedCrc(bytes.first(at)))
        return {};
    if (afterOnly)
        journal.after = U32(bytes, 12);
    if (!journal.older && !afterOnly) {
        journal.before = U32(bytes, 12);
        journal.after = U32(bytes, 16);
    }
    return journal;
}

/// The CRC of the file that a whole checksum record of this runtime names for a file of that size.
std::optional<uint32_t> ChecksumCrc(const QByteArray& record, qsizetype fileSize)
{
    if (record.size() != 16 || !record.startsWith("PFWS") || U32(record, 12) != kestrum::RetainedCrc(record.first(12))
        || U32(record, 4) != fileSize)
        return {};
    return U32(record, 8);
}

QByteArray StartContent()
{
    QByteArray words(kWords * 2, '\0');
    memcpy(words.data() + kStartWord * 2, kStartBytes, sizeof kStartBytes);
    return words;
}

/// The folder, emptied of what the last input left.
QString EmptyFolder()
{
    static QTemporaryDir scratch;
    const QString folder = scratch.filePath("retained");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void PutFolder(const QString& path, const RetainedFolder& folder)
{
    const std::pair<const char*, const std::optional<QByteArray>&> files[] = {{kRetainedRegistersFile, folder.file},
                                                                              {kRetainedChecksumFile, folder.checksum},
                                                                              {kRetainedJournalFile, folder.journal}};
    for (const auto& [name, bytes] : files) {
        if (bytes && !SafeSave(path + '/' + name, *bytes))
            qFatal("Can't write %s", name);
    }
}

/// The words that a start on the folder takes, and what it says.
struct Started
{
    QByteArray words;
    QString log;
};

Started Start(const QString& folder)
{
    const std::vector<kestrum::CRunData::PfwRange> ranges{{kStartWord, kStartBytes}};
    kestrum::COperateLog log(folder);
    Started started;
    try {
        kestrum::CRetentiveFile file(folder, kWords, ranges, log);
        kestrum::CRegister area(kestrum::CRegister::kWordArea);
        file.Serve(area);
        started.words.resize(kWords * 2);
        area.Read(0, {reinterpret_cast<uint8_t*>(started.words.data()), size_t(started.words.size())});
    } catch (const kestrum::CLoadError& error) {
        FuzzCheck(false, "A start on a folder that it may write refused it: " + error.Reason());
    }
    started.log = QString::fromUtf8(ReadWholeFile(folder + "/Operate.log").value_or(QByteArray()));
    QFile::remove(folder + "/Operate.log");
    return started;
}

} // namespace

/// A byte of flags (bit 0 PFW.dat is there, bit 1 PFW.sum, bit 2 PFW.jnl), the length of PFW.dat in a u16 and that
/// of PFW.sum in a byte; then the bytes of PFW.dat, of PFW.sum and, to the end, of PFW.jnl.
RetainedFolder ReadRetainedFolder(QByteArrayView input)
{
    constexpr qsizetype kHead = 4;
    if (input.size() < kHead)
        return {};
    const auto flags = uint8_t(input[0]);
    qsizetype at = kHead;
    const auto take = [&](qsizetype length) {
        const QByteArray taken = input.sliced(at, std::min(length, input.size() - at)).toByteArray();
        at += taken.size();
        return taken;
    };
    RetainedFolder folder;
    const QByteArray file = take(qFromLittleEndian<uint16_t>(input.data() + 1));
    const QByteArray checksum = take(uint8_t(input[3]));
    const QByteArray journal = take(input.size() - at);
    if (flags & 1)
        folder.file = file;
    if (flags & 2)
        folder.checksum = checksum;
    if (flags & 4)
        folder.journal = journal;
    return folder;
}

QByteArray RetainedFolderInput(const RetainedFolder& folder)
{
    const QByteArray file = folder.file.value_or(QByteArray())
                                .first(std::min<qsizetype>(folder.file.value_or(QByteArray()).size(), UINT16_MAX));
    const QByteArray checksum =
        folder.checksum.value_or(QByteArray())
            .first(std::min<qsizetype>(folder.checksum.value_or(QByteArray()).size(), UINT8_MAX));
    QByteArray input(4, '\0');
    input[0] = char(int(folder.file.has_value()) | int(folder.checksum.has_value()) << 1
                    | int(folder.journal.has_value()) << 2);
    qToLittleEndian(uint16_t(file.size()), input.data() + 1);
    input[3] = char(checksum.size());
    return input + file + checksum + folder.journal.value_or(QByteArray());
}

void FeedRetainedFile(const QByteArray& bytes)
{
    const RetainedFolder fed = ReadRetainedFolder(bytes);
    const QString folder = EmptyFolder();
    PutFolder(folder, fed);
    const Started started = Start(folder);
    if (started.words.isEmpty())
        return;

    // The states that the folder holds whole: the start values, the file, and the file with its journal's runs; what
    // a short file lacks takes the start values.
    const QByteArray startValues = StartContent();
    const auto lengthened = [&](const QByteArray& file) { return file + startValues.mid(file.size()); };
    const QByteArray file = fed.file.value_or(QByteArray());
    const std::optional<Journal> journal =
        fed.file && fed.journal ? ReadJournal(*fed.journal, file.size()) : std::nullopt;
    QByteArray replayed = file;
    if (journal) {
        for (const auto& [offset, run] : journal->runs)
            replayed.replace(offset, run.size(), run);
    }
    const bool tookStartValues = started.words == startValues;
    const bool tookFile = file.size() <= qsizetype(kWords * 2) && started.words == lengthened(file);
    const bool tookReplay =
        journal && replayed.size() <= qsizetype(kWords * 2) && started.words == lengthened(replayed);
    FuzzCheck(tookStartValues || tookFile || tookReplay,
              "A start took words that are neither the start values, nor its file, nor the file with its journal");

    // A state that the start took from the folder is one that a checksum vouches for, unless an older runtime that
    // keeps none ran last, or there is no checksum.
    const bool olderRanLast = fed.checksum && fed.journal && fed.journal->startsWith("PFWJ");
    if (!tookStartValues && fed.checksum && !olderRanLast) {
        const QByteArray& taken = tookFile ? file : replayed;
        const uint32_t crc = kestrum::RetainedCrc(taken);
        const bool vouched = ChecksumCrc(*fed.checksum, taken.size()) == crc || (journal && journal->after == crc);
        FuzzCheck(vouched, "A start took a state of its file that no checksum vouches for");
        // A file that its checksum vouches for is the commit's before, or a state of another moment.
        const uint32_t fileCrc = kestrum::RetainedCrc(file);
        FuzzCheck(!tookReplay || tookFile || !journal->before || journal->before == fileCrc
                      || ChecksumCrc(*fed.checksum, file.size()) != fileCrc,
                  "A start replayed a journal onto a file that its commit wasn't written over");
    }
    // Start values where the folder held others are said, and the file that was refused is kept as it was.
    if (tookStartValues && !file.isEmpty() && !tookFile)
        FuzzCheck(!started.log.isEmpty(), "A start took the start values without a word");
    if (started.log.contains(kRefusedRegistersFile)) {
        FuzzCheck(ReadWholeFile(folder + '/' + kRefusedRegistersFile) == file, "A refused file wasn't kept as it was");
    }

    // What the start took, it left whole: the next start takes it again without a word.
    const Started again = Start(folder);
    FuzzCheck(again.words == started.words, "The next start took other words than the start before it");
    FuzzCheck(again.log.isEmpty(), "The next start said something of what the start before it left: " + again.log);
}

QByteArrayList RetainedFileSeeds()
{
    // Folders that this runtime's commits leave, and the cuts, backups and runtimes of the other heads around them.
    const QString folder = EmptyFolder();
    const auto take = [&] {
        const auto read = [&](const char* name) { return ReadWholeFile(folder + '/' + name); };
        return RetainedFolder{read(kRetainedRegistersFile), read(kRetainedChecksumFile), read(kRetainedJournalFile)};
    };
    const auto commit = [&](std::initializer_list<std::pair<int, uint16_t>> words) {
        const std::vector<kestrum::CRunData::PfwRange> ranges{{kStartWord, kStartBytes}};
        kestrum::COperateLog log(folder);
        kestrum::CRetentiveFile file(folder, kWords, ranges, log);
        kestrum::CRegister area(kestrum::CRegister::kWordArea);
        file.Serve(area);
        for (const auto& [word, value] : words)
            area.SetWord(word, value);
        file.Flush();
        return take();
    };
    const RetainedFolder fresh = commit({});
    const RetainedFolder first = commit({{3, 1}, {200, 2}});
    const RetainedFolder second = commit({{3, 2}, {200, 3}});
    const RetainedFolder third = commit({{3, 3}});

    const auto earlierHead = [](const QByteArray& journal, const char* mark) {
        QByteArray earlier = QByteArray(mark) + journal.mid(4, 8);
        if (QByteArray(mark) == "PFWC")
            earlier += journal.mid(16, 4);
        qsizetype end = 20;
        for (uint32_t run = U32(journal, 8); run > 0; --run)
            end += 8 + U32(journal, end + 4);
        earlier += journal.mid(20, end - 20);
        AppendU32(earlier, kestrum::RetainedCrc(earlier));
        return earlier;
    };
    const QByteArray halfWritten = first.file->first(6) + second.file->sliced(6, 58) + first.file->sliced(64);
    QByteArray damagedChecksum = *second.checksum;
    damagedChecksum[9] = char(damagedChecksum[9] ^ 1);
    QByteArray damagedFile = *second.file;
    damagedFile[300] = char(damagedFile[300] ^ 1);
    const std::vector<RetainedFolder> folders{
        second,
        {first.file, first.checksum, second.journal},
        {halfWritten, first.checksum, second.journal},
        {second.file, first.checksum, second.journal},
        {first.file, first.checksum, third.journal},
        {fresh.file, fresh.checksum, second.journal},
        {first.file, first.checksum, earlierHead(*second.journal, "PFWC")},
        {first.file, first.checksum, earlierHead(*second.journal, "PFWJ")},
        {second.file, std::nullopt, earlierHead(*second.journal, "PFWJ")},
        {second.file, damagedChecksum, QByteArray()},
        {damagedFile, second.checksum, QByteArray()},
        {second.file->first(100), std::nullopt, std::nullopt},
        {second.file->first(100), second.checksum, std::nullopt},
        {*second.file + "\1\2", second.checksum, second.journal},
        {std::nullopt, std::nullopt, second.journal},
    };
    QByteArrayList seeds;
    for (const RetainedFolder& each : folders)
        seeds.append(RetainedFolderInput(each));
    return seeds;
}

} // namespace fuzz

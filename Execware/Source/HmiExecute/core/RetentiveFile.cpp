#include "HmiExecute/core/RetentiveFile.h"

#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/OperateLog.h"
#include "Platform/RuntimeInstance.h"
#include "Platform/SafeSave.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <variant>

namespace kestrum {
namespace {

/// A change lands in the journal with the whole block that holds it.
constexpr size_t kBlockBytes = 64;
/// With the time of a pass and of the write, what is on the disk is at most a second old.
constexpr Milliseconds kKeepPeriod{900};
/// The journal's head names the checksums of the file that its runs are written over and of the file that they make.
/// Those of earlier runtimes name only the second (PFWC), or neither (PFWJ, of a runtime that kept no PFW.sum).
constexpr char kJournalMark[] = "PFWB";
constexpr char kAfterJournalMark[] = "PFWC";
constexpr char kOlderJournalMark[] = "PFWJ";
constexpr qsizetype kJournalHeadBytes = 20;
constexpr char kChecksumMark[] = "PFWS";
constexpr qsizetype kChecksumBytes = 16;

QByteArray StartContent(size_t size, const std::vector<CRunData::PfwRange>& ranges)
{
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    for (const CRunData::PfwRange& range : ranges) {
        const size_t offset = range.first * sizeof(uint16_t);
        if (offset < size)
            memcpy(bytes.data() + offset, range.values.data(), std::min(range.values.size(), size - offset));
    }
    return bytes;
}

const std::array<uint32_t, 256>& CrcTable()
{
    static const auto table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = c & 1 ? 0xEDB88320U ^ c >> 1 : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    return table;
}

/// The CRC register after the bytes, from `crc`, without the inversions of a CRC-32.
uint32_t CrcRegister(uint32_t crc, std::span<const uint8_t> bytes)
{
    const std::array<uint32_t, 256>& table = CrcTable();
    for (const uint8_t byte : bytes)
        crc = table[(crc ^ byte) & 0xFF] ^ crc >> 8;
    return crc;
}

/// What some zero bytes more do to a CRC register: the register's bits times the matrix of 32 columns.
using CrcOperator = std::array<uint32_t, 32>;

uint32_t CrcTimes(const CrcOperator& op, uint32_t crc)
{
    uint32_t result = 0;
    for (int bit = 0; crc; crc >>= 1, ++bit) {
        if (crc & 1)
            result ^= op[bit];
    }
    return result;
}

/// The CRC register after `zeros` more zero bytes.
uint32_t CrcAfterZeros(uint32_t crc, uint64_t zeros)
{
    // The operator of 2^n zero bytes is the square of that of 2^(n-1), and the first is three squares of one zero bit.
    static const auto powers = [] {
        std::array<CrcOperator, 64> ops{};
        CrcOperator op{0xEDB88320U};
        for (size_t bit = 1; bit < op.size(); ++bit)
            op[bit] = uint32_t{1} << (bit - 1);
        const auto squared = [](const CrcOperator& of) {
            CrcOperator square;
            for (size_t bit = 0; bit < square.size(); ++bit)
                square[bit] = CrcTimes(of, of[bit]);
            return square;
        };
        for (int doubling = 0; doubling < 3; ++doubling)
            op = squared(op);
        for (CrcOperator& power : ops) {
            power = op;
            op = squared(op);
        }
        return ops;
    }();
    for (size_t power = 0; zeros; zeros >>= 1, ++power) {
        if (zeros & 1)
            crc = CrcTimes(powers[power], crc);
    }
    return crc;
}

/// The CRC register after the zero bytes of a block, or of the shorter one at the end of the file: a block's from a
/// table for each byte of the register, as a file's blocks take it one after the other.
uint32_t CrcAfterBlock(uint32_t crc, size_t bytes)
{
    static const auto tables = [] {
        std::array<std::array<uint32_t, 256>, 4> entries{};
        for (size_t part = 0; part < entries.size(); ++part) {
            for (uint32_t value = 0; value < 256; ++value)
                entries[part][value] = CrcAfterZeros(value << 8 * part, kBlockBytes);
        }
        return entries;
    }();
    if (bytes != kBlockBytes)
        return CrcAfterZeros(crc, bytes);
    return tables[0][crc & 0xFF] ^ tables[1][crc >> 8 & 0xFF] ^ tables[2][crc >> 16 & 0xFF] ^ tables[3][crc >> 24];
}

void AppendU32(QByteArray& bytes, uint32_t value)
{
    const uint32_t little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

bool WriteAt(int file, QByteArrayView bytes, off_t offset)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = pwrite(file, bytes.data(), static_cast<size_t>(bytes.size()), offset);
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0) {
            bytes = bytes.sliced(written);
            offset += written;
        }
    }
    return true;
}

QString ErrorText()
{
    return QString::fromLocal8Bit(strerror(errno));
}

bool RemoveIfThere(const QString& path)
{
    return unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

/// The checksum of a file: its size and its CRC-32.
struct RetainedChecksum
{
    uint32_t size;
    uint32_t crc;
    bool operator==(const RetainedChecksum&) const = default;
};

QByteArray ChecksumRecord(RetainedChecksum checksum)
{
    QByteArray record(kChecksumMark, 4);
    AppendU32(record, checksum.size);
    AppendU32(record, checksum.crc);
    AppendU32(record, RetainedCrc(record));
    return record;
}

/// None for a record that isn't whole.
std::optional<RetainedChecksum> ReadChecksum(const QByteArray& record)
{
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<uint32_t>(record.constData() + at); };
    if (record.size() != kChecksumBytes || !record.startsWith(kChecksumMark)
        || u32(12) != RetainedCrc(QByteArrayView(record).first(12)))
        return std::nullopt;
    return RetainedChecksum{u32(4), u32(8)};
}

RetainedChecksum ChecksumOf(QByteArrayView bytes)
{
    return {uint32_t(bytes.size()), RetainedCrc(bytes)};
}

struct RetainedJournal
{
    std::vector<std::pair<uint32_t, QByteArrayView>> runs;
    /// Of the file that the runs were written over; none in a journal of an earlier head.
    std::optional<RetainedChecksum> before;
    /// Of the file once the runs are in it; none in a journal of an older runtime.
    std::optional<RetainedChecksum> after;
};

/// The runs of a whole journal for a file of that size; otherwise why it can't be replayed.
std::variant<RetainedJournal, QString> ReadJournal(const QByteArray& journal, qint64 fileSize)
{
    const bool older = journal.startsWith(kOlderJournalMark);
    const bool afterOnly = journal.startsWith(kAfterJournalMark);
    const qsizetype head = older ? 12 : afterOnly ? 16 : kJournalHeadBytes;
    const QString torn = QCoreApplication::translate("Kestrum", "is cut short or damaged");
    if (journal.size() < head + 4 || !(older || afterOnly || journal.startsWith(kJournalMark)))
        return torn;
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<uint32_t>(journal.constData() + at); };
    RetainedJournal whole;
    qsizetype at = head;
    for (uint32_t run = u32(8); run > 0; --run) {
        if (journal.size() - at < 8 + 4)
            return torn;
        const uint32_t offset = u32(at);
        const uint32_t length = u32(at + 4);
        at += 8;
        if (length > journal.size() - at - 4)
            return torn;
        whole.runs.emplace_back(offset, QByteArrayView(journal).sliced(at, length));
        at += length;
    }
    if (journal.size() - at < 4 || u32(at) != RetainedCrc(QByteArrayView(journal).first(at)))
        return torn;
    if (u32(4) != fileSize) {
        return QCoreApplication::translate("Kestrum", "is of a file of %1 bytes, not of %2").arg(u32(4)).arg(fileSize);
    }
    for (const auto& [offset, bytes] : whole.runs) {
        if (offset > fileSize || bytes.size() > fileSize - offset)
            return torn;
    }
    if (afterOnly)
        whole.after = RetainedChecksum{u32(4), u32(12)};
    if (!older && !afterOnly) {
        whole.before = RetainedChecksum{u32(4), u32(12)};
        whole.after = RetainedChecksum{u32(4), u32(16)};
    }
    return whole;
}

/// What a start takes of its file and the journal beside it.
struct Replay
{
    /// The file, with the journal's runs where they are taken.
    QByteArray content;
    /// Those runs, still to be written into the file.
    std::vector<std::pair<uint32_t, QByteArrayView>> runs;
    /// The journal names the checksum of the content: it is the file that the journal's commit makes.
    bool vouched = false;
    /// Why the journal isn't replayed.
    QString fault;
};

/// Takes the runs of a whole journal, worked out in memory, where the file is the one that its commit was written
/// over, or one that a cut left with part of the runs in it; `expected` is what PFW.sum says of the file.
Replay WorkOutReplay(const QByteArray& file, const QByteArray& journal, std::optional<RetainedChecksum> expected,
                     const QString& otherMoment)
{
    Replay taken{file};
    const auto read = ReadJournal(journal, file.size());
    const auto* whole = std::get_if<RetainedJournal>(&read);
    if (!whole) {
        taken.fault = std::get<QString>(read);
        return taken;
    }
    const RetainedChecksum now = ChecksumOf(file);
    if (whole->after && now == *whole->after) {
        // The commit reached the file; only its checksum may not have.
        taken.vouched = true;
    } else if (whole->before && now != *whole->before && expected == now) {
        // A file that its own checksum vouches for, and that the commit wasn't written over, such as a backup put
        // back beside a later journal: the runs would make a state that was never on the disk.
        taken.fault = otherMoment;
    } else {
        QByteArray replayed = file;
        for (const auto& [offset, bytes] : whole->runs)
            memcpy(replayed.data() + offset, bytes.data(), size_t(bytes.size()));
        if (!whole->after || ChecksumOf(replayed) == *whole->after) {
            taken = {std::move(replayed), whole->runs, whole->after.has_value(), {}};
        } else {
            taken.fault = otherMoment;
        }
    }
    return taken;
}

/// Replaces the file with the bytes, and lets only its owner read it, from the first moment. Nothing stands under its
/// name before the bytes do: a kill meanwhile mustn't leave an empty file that the next start would refuse.
bool SaveForOwner(const QString& path, QByteArrayView bytes, QString* error)
{
    return SafeSave(path, bytes, error, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

uint32_t RetainedCrc(QByteArrayView bytes)
{
    return ~CrcRegister(0xFFFFFFFFU, {reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())});
}

CRetentiveFile::CRetentiveFile(const QString& dataFolder, size_t words,
                               const std::vector<CRunData::PfwRange>& startValues, COperateLog& log)
    : m_path(dataFolder + '/' + kRetainedRegistersFile), m_journalPath(dataFolder + '/' + kRetainedJournalFile),
      m_checksumPath(dataFolder + '/' + kRetainedChecksumFile), m_log(log)
{
    const auto fail = [this](const QString& why) {
        throw CLoadError(
            QCoreApplication::translate("Kestrum", "The retentive registers can't be kept in %1: %2").arg(m_path, why));
    };
    const QString file = kRetainedRegistersFile;
    const QString journalName = kRetainedJournalFile;
    const QString checksumName = kRetainedChecksumFile;

    QString error;
    const bool hasFile = QFile::exists(m_path);
    const std::optional<QByteArray> found = hasFile ? ReadWholeFile(m_path, &error) : QByteArray();
    if (!found)
        fail(error);
    const QByteArray journal = ReadWholeFile(m_journalPath).value_or(QByteArray());
    std::optional<QByteArray> checksum = ReadWholeFile(m_checksumPath);
    // Only a runtime that kept no checksum writes such a journal: it ran here last, and changed the file without
    // PFW.sum. The file is then taken as in a folder without one.
    const bool olderRanLast = checksum && journal.startsWith(kOlderJournalMark);
    const bool hasChecksum = checksum && !olderRanLast;
    const std::optional<RetainedChecksum> expected = hasChecksum ? ReadChecksum(*checksum) : std::nullopt;

    // A journal that was written whole may not have reached the file; it is written into the file only once it is
    // known to fit. Without the file, it is of another run.
    const QString otherMoment = QCoreApplication::translate("Kestrum", "is of another moment than %1").arg(file);
    Replay taken{*found};
    if (!hasFile && !journal.isEmpty())
        taken.fault = QCoreApplication::translate("Kestrum", "is of a file that isn't there");
    else if (!journal.isEmpty())
        taken = WorkOutReplay(*found, journal, expected, otherMoment);
    QString journalFault = taken.fault;
    QByteArray& content = taken.content;

    const auto size = static_cast<qint64>(words * sizeof(uint16_t));
    // Why the file isn't used, in a few words that say so.
    QString fileFault;
    if (content.size() > size) {
        fileFault = QCoreApplication::translate(
                        "Kestrum", "%1 is longer than the %2 bytes of the retentive registers and isn't used")
                        .arg(file)
                        .arg(size);
    } else if (hasFile && hasChecksum && !taken.vouched) {
        // An empty file too: one that was emptied fails the checksum of what it held.
        if (!expected) {
            fileFault = QCoreApplication::translate(
                            "Kestrum", "The checksum file %1 is damaged, so %2, which may itself be whole, isn't used")
                            .arg(checksumName, file);
        } else if (*expected != ChecksumOf(content)) {
            fileFault =
                QCoreApplication::translate("Kestrum", "%1 doesn't match its checksum and isn't used").arg(file);
        }
    }

    m_isFresh = content.isEmpty() || !fileFault.isEmpty();
    const bool refused = hasFile && !fileFault.isEmpty();
    // Of a damaged file, the journal can't tell whether it is of another moment: it only doesn't mend the file.
    if (refused && journalFault == otherMoment)
        journalFault.clear();
    if (olderRanLast || !fileFault.isEmpty() || !journalFault.isEmpty()) {
        QStringList said;
        if (olderRanLast) {
            said << QCoreApplication::translate(
                        "Kestrum", "The journal %1 is of an older runtime, which ran here last, so %2 isn't used")
                        .arg(journalName, checksumName);
        }
        if (!fileFault.isEmpty())
            said << fileFault;
        if (!journalFault.isEmpty()) {
            const QString subject = olderRanLast ? QCoreApplication::translate("Kestrum", "the journal")
                                    : said.isEmpty()
                                        ? QCoreApplication::translate("Kestrum", "The journal %1").arg(journalName)
                                        : QCoreApplication::translate("Kestrum", "its journal %1").arg(journalName);
            said << QCoreApplication::translate("Kestrum", "%1 %2 and isn't replayed").arg(subject, journalFault);
        }
        QString line = said.join(QCoreApplication::translate("Kestrum", ", and "));
        line +=
            ": "
            + (m_isFresh ? QCoreApplication::translate("Kestrum", "every retentive register takes its start value")
                         : QCoreApplication::translate("Kestrum", "the retentive registers are those of %1").arg(file));
        if (refused) {
            line += QCoreApplication::translate("Kestrum", "; %1 as it was is kept in %2")
                        .arg(file, QString(kRefusedRegistersFile));
        }
        m_log.Write(line);
    }

    // Where the checksum stands, it is written over in place, as each commit writes it, so that a full disk doesn't
    // stop a start that brings it up to date.
    const auto putChecksum = [&](QByteArrayView bytes) {
        const QByteArray record = ChecksumRecord(ChecksumOf(bytes));
        if (checksum && checksum->size() == kChecksumBytes) {
            m_checksum = open(QFile::encodeName(m_checksumPath).constData(), O_RDWR | O_CLOEXEC);
            if (m_checksum < 0
                || (checksum != record && (!WriteAt(m_checksum, record, 0) || fdatasync(m_checksum) != 0)))
                fail(ErrorText());
        } else {
            if (!SafeSave(m_checksumPath, record, &error))
                fail(error);
            m_checksum = open(QFile::encodeName(m_checksumPath).constData(), O_RDWR | O_CLOEXEC);
            if (m_checksum < 0)
                fail(ErrorText());
        }
        checksum = record;
    };

    if (m_isFresh) {
        if (refused && !SaveForOwner(dataFolder + '/' + kRefusedRegistersFile, *found, &error))
            fail(error);
        // The journal has no part in the start values, and their checksum goes first: a kill before the file is
        // written leaves the refused file beside a checksum that refuses it again.
        if (!RemoveIfThere(m_journalPath))
            fail(ErrorText());
        content = StartContent(size_t(size), startValues);
        putChecksum(content);
        // The file is written whole before it is used: a kill now mustn't leave half of the start values behind.
        if (!SaveForOwner(m_path, content, &error))
            fail(error);
    } else {
        if (!taken.runs.empty()) {
            const int replayed = open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CLOEXEC);
            bool written = replayed >= 0;
            for (const auto& [offset, bytes] : taken.runs)
                written = written && WriteAt(replayed, bytes, offset);
            written = written && fdatasync(replayed) == 0;
            if (replayed >= 0)
                close(replayed);
            if (!written)
                fail(ErrorText());
        }
        if (content.size() < size) {
            // A file that is kept and lengthened has been checked, and its journal is in it: neither its checksum nor
            // the journal may outlive it, or a kill before the new checksum would have the longer file refused. The
            // one that vouches for the file goes last, so that a kill between the two leaves the file used as it is:
            // a journal that wasn't taken mustn't stand beside it alone.
            const bool journalVouches = olderRanLast || taken.vouched || !taken.runs.empty();
            const QString& first = journalVouches ? m_checksumPath : m_journalPath;
            const QString& last = journalVouches ? m_journalPath : m_checksumPath;
            if (!RemoveIfThere(first) || !RemoveIfThere(last))
                fail(ErrorText());
            checksum.reset();
            content += StartContent(size_t(size), startValues).mid(content.size());
            if (!SaveForOwner(m_path, content, &error))
                fail(error);
        }
        putChecksum(content);
    }

    m_file = open(QFile::encodeName(m_path).constData(), O_RDWR | O_CLOEXEC);
    m_memory.resize(static_cast<size_t>(size));
    if (m_file < 0 || pread(m_file, m_memory.data(), m_memory.size(), 0) != size)
        fail(ErrorText());
    // The file's CRC is made of its blocks' own: each carried on through the bytes after it.
    m_blockCrcs.resize((m_memory.size() + kBlockBytes - 1) / kBlockBytes);
    uint32_t whole = 0xFFFFFFFFU;
    for (size_t block = 0; block < m_blockCrcs.size(); ++block) {
        const std::span<const uint8_t> bytes = std::span(m_memory).subspan(
            block * kBlockBytes, std::min(kBlockBytes, m_memory.size() - block * kBlockBytes));
        m_blockCrcs[block] = CrcRegister(0, bytes);
        whole = CrcAfterBlock(whole, bytes.size()) ^ m_blockCrcs[block];
    }
    m_writtenCrc = ~whole;
    m_committedCrc = m_writtenCrc;
    // The checksum is of the file as it now is before the journal that may have made it so goes.
    if (QFile::exists(m_journalPath) && !QFile::remove(m_journalPath))
        fail(QCoreApplication::translate("Kestrum", "its journal can't be removed"));
    m_journal = open(QFile::encodeName(m_journalPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_journal < 0 || !SyncFolder(dataFolder))
        fail(ErrorText());
    m_writer = std::jthread([this](const std::stop_token& stop) { WriteProc(stop); });
}

CRetentiveFile::~CRetentiveFile()
{
    {
        const std::lock_guard lock(m_mutex);
        m_writer.request_stop();
        m_wake.notify_all();
    }
    if (m_writer.joinable())
        m_writer.join();
    if (m_file >= 0)
        close(m_file);
    if (m_journal >= 0)
        close(m_journal);
    if (m_checksum >= 0)
        close(m_checksum);
}

void CRetentiveFile::Serve(CRegister& area)
{
    area.Attach(m_memory);
    area.TrackChanges(kBlockBytes);
    m_area = &area;
}

void CRetentiveFile::Keep(Milliseconds now)
{
    if (!m_area || (m_lastKept && now - *m_lastKept < kKeepPeriod))
        return;
    m_lastKept = now;
    CRegister::Changes changes = m_area->TakeChanges();
    const std::lock_guard lock(m_mutex);
    ++m_handedOver;
    if (!changes.empty())
        m_pending.push_back(std::move(changes));
    else if (m_pending.empty() && !m_writing)
        m_kept = m_handedOver;
    // After a failure, the next second tries again, changes or none.
    if (!m_pending.empty()) {
        m_failed = false;
        m_wake.notify_all();
    }
}

void CRetentiveFile::Flush()
{
    if (!m_area)
        return;
    CRegister::Changes changes = m_area->TakeChanges();
    std::unique_lock lock(m_mutex);
    if (!changes.empty())
        m_pending.push_back(std::move(changes));
    m_failed = false;
    m_wake.notify_all();
    m_done.wait(lock, [this] { return (m_pending.empty() && !m_writing) || m_failed; });
}

uint64_t CRetentiveFile::KeepSoon()
{
    if (!m_area)
        return 0;
    m_lastKept.reset();
    const std::lock_guard lock(m_mutex);
    return m_handedOver + 1;
}

void CRetentiveFile::WaitKept(uint64_t handOver)
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_kept >= handOver || m_failed; });
}

void CRetentiveFile::WriteProc(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [&] { return stop.stop_requested() || (!m_pending.empty() && !m_failed); });
        if (m_pending.empty() || m_failed)
            break;
        std::deque<CRegister::Changes> batch = std::exchange(m_pending, {});
        const uint64_t handedOver = m_handedOver;
        m_writing = true;
        lock.unlock();
        QString error;
        const bool written = Commit(batch, error);
        if (!written)
            m_log.WriteOnce(QCoreApplication::translate("Kestrum", "The retentive registers can't be kept in %1: %2")
                                .arg(m_path, error));
        lock.lock();
        m_writing = false;
        if (!written) {
            // Kept for the next try, in their order before whatever came since.
            m_pending.insert(m_pending.begin(), std::make_move_iterator(batch.begin()),
                             std::make_move_iterator(batch.end()));
            m_failed = true;
        } else {
            // The hand-overs since this batch was taken that brought nothing more are kept with it.
            m_kept = m_pending.empty() ? m_handedOver : handedOver;
        }
        m_done.notify_all();
    }
}

void CRetentiveFile::Apply(size_t offset, std::span<const uint8_t> bytes)
{
    // A CRC is linear: the new one differs from the old by the CRC register of what changed, carried on through the
    // bytes that follow up to the end of the file. Of a block, what changed gives the XOR of its old and new registers.
    Q_ASSERT(offset % kBlockBytes == 0);
    uint32_t change = 0;
    for (size_t at = 0; at < bytes.size(); at += kBlockBytes) {
        const std::span<const uint8_t> block = bytes.subspan(at, std::min(kBlockBytes, bytes.size() - at));
        uint32_t& kept = m_blockCrcs[(offset + at) / kBlockBytes];
        const uint32_t now = CrcRegister(0, block);
        change = CrcAfterBlock(change, block.size()) ^ kept ^ now;
        kept = now;
    }
    m_writtenCrc ^= CrcAfterZeros(change, m_memory.size() - offset - bytes.size());
}

bool CRetentiveFile::Commit(const std::deque<CRegister::Changes>& batch, QString& error)
{
    // The journal is whole on the disk before the file is touched, so that a cut while the file is written is mended
    // at the next start; one cut while the journal is written leaves the file as the last one made it, and the
    // checksum of that in PFW.sum. The journal names the checksum of the file that it makes, for a cut before PFW.sum
    // has it too, and of the file that it is written over, so that a start replays it onto that file only. After a
    // commit that failed, that is the file as the last one that was done left it, with some of the runs that this
    // journal holds again.
    QByteArray journal(kJournalMark, 4);
    AppendU32(journal, static_cast<uint32_t>(m_memory.size()));
    AppendU32(journal, 0);
    AppendU32(journal, m_committedCrc);
    AppendU32(journal, 0);
    uint32_t runs = 0;
    for (const CRegister::Changes& changes : batch) {
        for (const auto& [offset, bytes] : changes) {
            AppendU32(journal, static_cast<uint32_t>(offset));
            AppendU32(journal, static_cast<uint32_t>(bytes.size()));
            journal.append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
            Apply(offset, bytes);
            ++runs;
        }
    }
    qToLittleEndian(runs, journal.data() + 8);
    qToLittleEndian(m_writtenCrc, journal.data() + 16);
    AppendU32(journal, RetainedCrc(journal));

    bool written = WriteAt(m_journal, journal, 0) && fdatasync(m_journal) == 0;
    for (const CRegister::Changes& changes : batch) {
        for (const auto& [offset, bytes] : changes) {
            written =
                written
                && WriteAt(m_file, {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())},
                           static_cast<off_t>(offset));
        }
    }
    written = written && fdatasync(m_file) == 0
              && WriteAt(m_checksum, ChecksumRecord({uint32_t(m_memory.size()), m_writtenCrc}), 0)
              && fdatasync(m_checksum) == 0;
    if (written)
        m_committedCrc = m_writtenCrc;
    else
        error = ErrorText();
    return written;
}

} // namespace kestrum

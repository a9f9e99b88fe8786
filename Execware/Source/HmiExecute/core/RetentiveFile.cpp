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

namespace kestrum {
namespace {

/// A change lands in the journal with the whole block that holds it.
constexpr size_t kBlockBytes = 64;
/// With the time of a pass and of the write, what is on the disk is at most a second old.
constexpr Milliseconds kKeepPeriod{900};
constexpr char kJournalMark[] = "PFWJ";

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

uint32_t Crc32(QByteArrayView bytes)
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
    uint32_t crc = 0xFFFFFFFFU;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ crc >> 8;
    return ~crc;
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

/// The runs of a whole journal for a file of that size; nothing when the journal is torn or of another file.
std::optional<std::vector<std::pair<uint32_t, QByteArrayView>>> ReadJournal(const QByteArray& journal, qint64 fileSize)
{
    constexpr qsizetype kHead = 12;
    if (journal.size() < kHead + 4 || !journal.startsWith(kJournalMark))
        return std::nullopt;
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<uint32_t>(journal.constData() + at); };
    if (u32(4) != fileSize)
        return std::nullopt;
    std::vector<std::pair<uint32_t, QByteArrayView>> runs;
    qsizetype at = kHead;
    for (uint32_t run = u32(8); run > 0; --run) {
        if (journal.size() - at < 8 + 4)
            return std::nullopt;
        const uint32_t offset = u32(at);
        const uint32_t length = u32(at + 4);
        at += 8;
        if (length > journal.size() - at - 4 || offset > fileSize || length > fileSize - offset)
            return std::nullopt;
        runs.emplace_back(offset, QByteArrayView(journal).sliced(at, length));
        at += length;
    }
    if (journal.size() - at < 4 || u32(at) != Crc32(QByteArrayView(journal).first(at)))
        return std::nullopt;
    return runs;
}

} // namespace

CRetentiveFile::CRetentiveFile(const QString& dataFolder, size_t words,
                               const std::vector<CRunData::PfwRange>& startValues, COperateLog& log)
    : m_path(dataFolder + '/' + kRetainedRegistersFile), m_journalPath(dataFolder + '/' + kRetainedJournalFile),
      m_log(log)
{
    const auto fail = [this](const QString& why) {
        throw CLoadError(
            QCoreApplication::translate("Kestrum", "The retentive registers can't be kept in %1: %2").arg(m_path, why));
    };

    // A journal that was written whole may not have reached the file. Without the file, it is of another run.
    QString error;
    if (QFile::exists(m_path)) {
        const QByteArray journal = ReadWholeFile(m_journalPath).value_or(QByteArray());
        if (const auto runs = ReadJournal(journal, QFileInfo(m_path).size()); runs && !runs->empty()) {
            const int file = open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CLOEXEC);
            bool replayed = file >= 0;
            for (const auto& [offset, bytes] : *runs)
                replayed = replayed && WriteAt(file, bytes, offset);
            replayed = replayed && fdatasync(file) == 0;
            if (file >= 0)
                close(file);
            if (!replayed)
                fail(ErrorText());
        }
    }
    if (QFile::exists(m_journalPath) && !QFile::remove(m_journalPath))
        fail(QCoreApplication::translate("Kestrum", "its journal can't be removed"));

    const auto size = static_cast<qint64>(words * sizeof(uint16_t));
    const qint64 present = QFileInfo(m_path).size();
    m_isFresh = present == 0;
    if (present < size) {
        // The file is written whole before it is used: a kill now mustn't leave half of the start values behind.
        const auto retained = m_isFresh ? QByteArray() : ReadWholeFile(m_path, &error);
        if (!retained || !SafeSave(m_path, *retained + StartContent(size, startValues).mid(retained->size()), &error))
            fail(error);
        // It holds the operators' passwords.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }

    m_file = open(QFile::encodeName(m_path).constData(), O_RDWR | O_CLOEXEC);
    m_memory.resize(static_cast<size_t>(size));
    if (m_file < 0 || pread(m_file, m_memory.data(), m_memory.size(), 0) != size)
        fail(ErrorText());
    m_journal = open(QFile::encodeName(m_journalPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_journal < 0)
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
    if (!changes.empty())
        m_pending.push_back(std::move(changes));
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

void CRetentiveFile::WriteProc(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [&] { return stop.stop_requested() || (!m_pending.empty() && !m_failed); });
        if (m_pending.empty() || m_failed)
            break;
        std::deque<CRegister::Changes> batch = std::exchange(m_pending, {});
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
        }
        m_done.notify_all();
    }
}

bool CRetentiveFile::Commit(const std::deque<CRegister::Changes>& batch, QString& error)
{
    // The journal is whole on the disk before the file is touched, so that a cut while the file is written is mended
    // at the next start; one cut while the journal is written leaves the file as the last one made it.
    QByteArray journal(kJournalMark, 4);
    AppendU32(journal, static_cast<uint32_t>(m_memory.size()));
    AppendU32(journal, 0);
    uint32_t runs = 0;
    for (const CRegister::Changes& changes : batch) {
        for (const auto& [offset, bytes] : changes) {
            AppendU32(journal, static_cast<uint32_t>(offset));
            AppendU32(journal, static_cast<uint32_t>(bytes.size()));
            journal.append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
            ++runs;
        }
    }
    qToLittleEndian(runs, journal.data() + 8);
    AppendU32(journal, Crc32(journal));

    bool written = WriteAt(m_journal, journal, 0) && fdatasync(m_journal) == 0;
    for (const CRegister::Changes& changes : batch) {
        for (const auto& [offset, bytes] : changes) {
            written =
                written
                && WriteAt(m_file, {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())},
                           static_cast<off_t>(offset));
        }
    }
    written = written && fdatasync(m_file) == 0;
    if (!written)
        error = ErrorText();
    return written;
}

} // namespace kestrum

#include "HmiExecute/parts/kit/StorageFile.h"

#include "HmiExecute/core/HmiEnvir.h"
#include "HmiExecute/core/RetentiveFile.h"
#include "HmiExecute/core/RunContext.h"
#include "Platform/CodePage.h"
#include "Platform/SafeSave.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <set>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrum {

namespace {

/// Whether a step below the device's folder is a link that leads out of it, or nowhere. The folder itself may be a
/// link, to where the device is.
bool LeavesThroughLink(const QString& device, const QStringList& steps)
{
    const QString root = QFileInfo(device).canonicalFilePath();
    QString path = device;
    for (const QString& step : steps) {
        path += '/' + step;
        const QFileInfo info(path);
        if (info.isSymLink()) {
            const QString target = info.canonicalFilePath();
            if (target.isEmpty() || root.isEmpty() || !(target + '/').startsWith(root + '/'))
                return true;
        } else if (!info.exists()) {
            return false;
        }
    }
    return false;
}

/// A name for the log. Where its bytes are no text, those above ASCII are shown as "\xFF", so that names of
/// different bytes read differently.
QString ShownName(QByteArrayView name)
{
    if (const std::optional<QString> text = FromCodePageExactly(name))
        return *text;
    QString shown;
    for (const char byte : name)
        shown += uchar(byte) < 0x80 ? QString(QChar(byte))
                                    : "\\x" + QString::number(uchar(byte), 16).toUpper().rightJustified(2, '0');
    return shown;
}

} // namespace

StorageFile FindStorageFile(const QString& dataFolder, int deviceId, QByteArrayView name, const QString& addition)
{
    QString shown = ShownName(name) + addition;
    const auto refuse = [&](const char* why) {
        return StorageFile{{},
                           QCoreApplication::translate("Kestrum", "The file name \"%1\" is refused: %2.")
                               .arg(shown.replace(QRegularExpression("[\\x00-\\x1f\\x7f]"), "?"),
                                    QCoreApplication::translate("Kestrum", why))};
    };
    if (name.isEmpty())
        return refuse("it is empty");
    const std::optional<QString> converted = FromCodePageExactly(name);
    if (!converted)
        return refuse("it holds bytes that the code page can't read");
    QString text = *converted;
    if (std::ranges::any_of(text, [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }))
        return refuse("it holds a control character");
    if (text.front() == '/' || text.front() == '\\')
        return refuse("it is absolute");
    if (text.contains(':'))
        return refuse("it names a drive");
    const qsizetype folderEnd = std::max(text.lastIndexOf('/'), text.lastIndexOf('\\'));
    // Such as "x/" or "x\.", which would otherwise name the file "x" once the empty step is dropped.
    if (const QStringView last = QStringView(text).sliced(folderEnd + 1); last.isEmpty() || last == u".")
        return refuse("it names a folder");
    const qsizetype suffix = text.lastIndexOf('.');
    text.insert(suffix > folderEnd + 1 ? suffix : text.size(), addition);
    shown = text;
    QStringList steps;
    for (const QString& step : text.split(QRegularExpression("[/\\\\]"), Qt::SkipEmptyParts)) {
        if (step == "..")
            return refuse("it leaves its folder");
        if (step != ".")
            steps.append(step);
    }
    if (steps.isEmpty())
        return refuse("it names no file");
    const QString device = QString("%1/Storage/%2").arg(dataFolder).arg(deviceId);
    if (LeavesThroughLink(device, steps))
        return refuse("it leaves its folder");
    return {device + '/' + steps.join('/'), {}};
}

namespace {

struct NumberedName
{
    QString folder;
    QString base;
    QString suffix;

    QString Of(size_t number) const { return folder + '/' + base + QString::number(number) + suffix; }
    bool operator==(const NumberedName&) const = default;
};

NumberedName NumberedNameOf(const QString& file)
{
    const QFileInfo info(file);
    return {info.path(), info.completeBaseName(), info.suffix().isEmpty() ? QString() : '.' + info.suffix()};
}

/// The number that an entry's name gives, base, digits and suffix, or 0 when it gives none.
size_t NumberOfEntry(QByteArrayView entryName, QByteArrayView base, QByteArrayView suffix)
{
    constexpr int kMostDigits = 9;
    if (!entryName.startsWith(base) || !entryName.endsWith(suffix) || entryName.size() <= base.size() + suffix.size())
        return 0;
    const QByteArrayView digits = entryName.sliced(base.size(), entryName.size() - base.size() - suffix.size());
    // A number is written without leading zeros, so "data01" is no name of number 1.
    if (digits.size() > kMostDigits || digits.front() == '0')
        return 0;
    size_t number = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return 0;
        number = number * 10 + size_t(digit - '0');
    }
    return number;
}

/// The numbers taken in a folder: those up to a few times as many as there are in a row of bits, the rare far ones
/// apart, so that one file of a large number holds no memory for all the numbers below it.
class CTakenNumbers
{
public:
    void Take(size_t number)
    {
        if (number >= m_near.size() && number > 4 * (m_count + 1024)) {
            m_count += m_far.insert(number).second ? 1 : 0;
            return;
        }
        if (number >= m_near.size()) {
            m_near.resize(std::max(number + 1, m_near.size() * 2), false);
            for (auto far = m_far.begin(); far != m_far.end() && *far < m_near.size(); far = m_far.erase(far))
                m_near[*far] = true;
        }
        m_count += m_near[number] ? 0 : 1;
        m_near[number] = true;
    }
    void Free(size_t number)
    {
        if (number < m_near.size()) {
            m_count -= m_near[number] ? 1 : 0;
            m_near[number] = false;
        } else {
            m_count -= m_far.erase(number);
        }
    }
    bool IsTaken(size_t number) const { return number < m_near.size() ? bool(m_near[number]) : m_far.contains(number); }

private:
    std::vector<bool> m_near;
    std::set<size_t> m_far;
    size_t m_count = 0;
};

/// What a folder's numbered names took when it was read, kept up to date from then on by the system's notes of each
/// entry made, removed or moved in it (inotify), so that the next number is found without reading the folder again.
/// A folder whose notes were lost, that went away, or whose path names another folder now is read again.
class CNumberedFolders
{
public:
    static CNumberedFolders& Instance()
    {
        // Never destroyed, so that an export that runs while the program ends finds it still there.
        static auto* const folders = new CNumberedFolders;
        return *folders;
    }

    /// Makes the file of the first free number of the name.
    bool Create(QFile& file, const NumberedName& name, QIODevice::OpenMode mode)
    {
        const std::lock_guard lock(m_mutex);
        ReadNotes();
        CTakenNumbers listed;
        CTakenNumbers& taken = TakenOf(name, listed);
        for (size_t number = 1; number <= size_t(INT_MAX); ++number) {
            if (taken.IsTaken(number))
                continue;
            file.setFileName(name.Of(number));
            errno = 0;
            // Making it is what takes the number: one that another writer made meanwhile is passed over.
            if (file.open(mode | QIODevice::NewOnly)) {
                taken.Take(number);
                return true;
            }
            if (errno != EEXIST)
                return false;
            taken.Take(number);
        }
        return false;
    }

private:
    struct Folder
    {
        NumberedName name;
        QByteArray base;
        QByteArray suffix;
        int watch = -1;
        dev_t device = 0;
        ino_t inode = 0;
        CTakenNumbers taken;
    };

    static constexpr size_t kMostFolders = 16;
    static constexpr uint32_t kChanges =
        IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

    CNumberedFolders() : m_notes(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

    static bool Identify(const QString& folder, dev_t& device, ino_t& inode)
    {
        struct stat status
        {};
        if (::stat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
            return false;
        device = status.st_dev;
        inode = status.st_ino;
        return true;
    }

    /// Reads the entries of the folder, of any kind, into `taken`, in one pass.
    static void List(const Folder& folder, CTakenNumbers& taken)
    {
        DIR* entries = ::opendir(QFile::encodeName(folder.name.folder).constData());
        if (!entries)
            return;
        while (const dirent* entry = ::readdir(entries)) {
            if (const size_t number = NumberOfEntry(entry->d_name, folder.base, folder.suffix))
                taken.Take(number);
        }
        ::closedir(entries);
    }

    /// The numbers of the name's folder: those kept, or else those of a fresh reading, kept from now on where the
    /// system takes notes of the folder, else put into `listed` for this once.
    CTakenNumbers& TakenOf(const NumberedName& name, CTakenNumbers& listed)
    {
        auto kept = std::ranges::find(m_folders, name, &Folder::name);
        if (kept != m_folders.end()) {
            dev_t device = 0;
            ino_t inode = 0;
            if (kept->watch >= 0 && Identify(name.folder, device, inode) && device == kept->device
                && inode == kept->inode)
                return kept->taken;
            Forget(kept);
        }
        Folder folder{name, QFile::encodeName(name.base), QFile::encodeName(name.suffix)};
        // The notes start before the reading, so that nothing the reading missed goes unnoted.
        folder.watch = m_notes < 0 ? -1 : ::inotify_add_watch(m_notes, QFile::encodeName(name.folder), kChanges);
        if (folder.watch < 0 || !Identify(name.folder, folder.device, folder.inode)) {
            if (folder.watch >= 0 && std::ranges::find(m_folders, folder.watch, &Folder::watch) == m_folders.end())
                ::inotify_rm_watch(m_notes, folder.watch);
            List(folder, listed);
            return listed;
        }
        List(folder, folder.taken);
        if (m_folders.size() == kMostFolders)
            Forget(m_folders.begin());
        m_folders.push_back(std::move(folder));
        // What changed while it was read.
        ReadNotes();
        if (m_folders.empty() || !(m_folders.back().name == name)) {
            List(Folder{name, QFile::encodeName(name.base), QFile::encodeName(name.suffix)}, listed);
            return listed;
        }
        return m_folders.back().taken;
    }

    void Forget(std::vector<Folder>::iterator folder)
    {
        const int watch = folder->watch;
        m_folders.erase(folder);
        if (watch >= 0 && std::ranges::find(m_folders, watch, &Folder::watch) == m_folders.end())
            ::inotify_rm_watch(m_notes, watch);
    }

    /// Brings the kept folders up to date with the system's notes since the last reading of them.
    void ReadNotes()
    {
        if (m_notes < 0)
            return;
        alignas(inotify_event) char notes[16 * 1024];
        for (;;) {
            const ssize_t length = ::read(m_notes, notes, sizeof notes);
            if (length < 0 && errno == EINTR)
                continue;
            if (length <= 0)
                return;
            for (ssize_t at = 0; at < length;) {
                const auto* note = reinterpret_cast<const inotify_event*>(notes + at);
                at += ssize_t(sizeof(inotify_event) + note->len);
                Apply(*note);
            }
        }
    }

    void Apply(const inotify_event& note)
    {
        if (note.mask & IN_Q_OVERFLOW) {
            while (!m_folders.empty())
                Forget(m_folders.begin());
            return;
        }
        const bool made = note.mask & (IN_CREATE | IN_MOVED_TO);
        const bool gone = note.mask & (IN_DELETE | IN_MOVED_FROM);
        if (!made && !gone) {
            // The folder itself was removed or moved, or its notes ended: it is read again when next asked for.
            std::erase_if(m_folders, [&note](const Folder& folder) { return folder.watch == note.wd; });
            ::inotify_rm_watch(m_notes, note.wd);
            return;
        }
        for (Folder& folder : m_folders) {
            if (folder.watch != note.wd || note.len == 0)
                continue;
            if (const size_t number =
                    NumberOfEntry(QByteArrayView(static_cast<const char*>(note.name)), folder.base, folder.suffix))
                made ? folder.taken.Take(number) : folder.taken.Free(number);
        }
    }

    std::mutex m_mutex;
    const int m_notes;
    std::vector<Folder> m_folders;
};

} // namespace

bool CreateNextFreeStorageFile(QFile& file, const QString& name, QIODevice::OpenMode mode)
{
    return CNumberedFolders::Instance().Create(file, NumberedNameOf(name), mode);
}

bool CStorageFileWriter::Open(const QString& path, bool numbered)
{
    errno = 0;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return Fail(errno ? errno : ENOTDIR);
    m_file.setFileName(path);
    constexpr QIODevice::OpenMode kMode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (numbered) {
        errno = 0;
        if (!CreateNextFreeStorageFile(m_file, path, kMode))
            return Fail(errno ? errno : EEXIST);
        m_made = true;
        return true;
    }
    m_made = !m_file.exists();
    errno = 0;
    if (!m_file.open(kMode | QIODevice::Append)) {
        m_made = false;
        return Fail(errno ? errno : EACCES);
    }
    m_oldSize = m_file.size();
    return true;
}

bool CStorageFileWriter::Write(QByteArrayView bytes)
{
    if (!m_failure.isEmpty() || !m_file.isOpen())
        return false;
    // Unbuffered, so that a full disk is seen here: first as a short write, then as its cause.
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(m_file.handle(), bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Fail(written < 0 ? errno : ENOSPC);
        bytes = bytes.sliced(written);
    }
    return true;
}

bool CStorageFileWriter::Sync()
{
    if (m_failure.isEmpty() && m_file.isOpen()) {
        // A file that can't be synced, such as a pipe, is written when it has been handed over.
        if (fdatasync(m_file.handle()) != 0 && errno != EINVAL)
            Fail(errno);
        else if (m_made && !SyncFolder(QFileInfo(m_file.fileName()).absolutePath()) && errno != EINVAL)
            Fail(errno ? errno : EIO);
    }
    return (m_failure.isEmpty() && m_file.isOpen()) || Finish();
}

bool CStorageFileWriter::Finish(bool onDisk)
{
    if (onDisk && !Sync())
        return false;
    const bool succeeded = m_failure.isEmpty() && m_file.isOpen();
    if (!succeeded && m_file.isOpen()) {
        if (m_made)
            m_file.remove();
        else
            m_file.resize(m_oldSize);
    }
    m_file.close();
    return succeeded;
}

void FinishOnceKept(CRunContext& run, CStorageFileWriter& file)
{
    CRetentiveFile& retained = run.Envir().Retentive();
    const uint64_t handOver = retained.KeepSoon();
    if (run.Wait([&] { return retained.IsHandedOver(handOver); }))
        run.OutsideAtServer([&] { retained.WaitKept(handOver); });
    run.OutsideAtServer([&] { file.Finish(); });
}

bool CStorageFileWriter::Fail(int error)
{
    if (m_failure.isEmpty())
        m_failure = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

} // namespace kestrum

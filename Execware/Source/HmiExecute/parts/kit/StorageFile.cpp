#include "HmiExecute/parts/kit/StorageFile.h"

#include "Platform/CodePage.h"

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

    QString Of(int number) const { return folder + '/' + base + QString::number(number) + suffix; }
};

NumberedName NumberedNameOf(const QString& file)
{
    const QFileInfo info(file);
    return {info.path(), info.completeBaseName(), info.suffix().isEmpty() ? QString() : '.' + info.suffix()};
}

/// The numbers whose names are in the folder, of any kind of entry, read in one pass over the folder.
std::vector<bool> TakenNumbers(const NumberedName& name)
{
    constexpr int kMostDigits = 9;
    std::vector<bool> taken;
    DIR* folder = ::opendir(QFile::encodeName(name.folder).constData());
    if (!folder)
        return taken;
    const QByteArray base = QFile::encodeName(name.base);
    const QByteArray suffix = QFile::encodeName(name.suffix);
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArrayView entryName(entry->d_name);
        if (!entryName.startsWith(base) || !entryName.endsWith(suffix)
            || entryName.size() <= base.size() + suffix.size())
            continue;
        const QByteArrayView digits = entryName.sliced(base.size(), entryName.size() - base.size() - suffix.size());
        // A number is written without leading zeros, so "data01" is no name of number 1.
        if (digits.size() > kMostDigits || digits.front() == '0')
            continue;
        size_t number = 0;
        const bool isNumber = std::ranges::all_of(digits, [&number](char digit) {
            number = number * 10 + size_t(digit - '0');
            return digit >= '0' && digit <= '9';
        });
        if (!isNumber)
            continue;
        if (number >= taken.size())
            taken.resize(std::max(number + 1, taken.size() * 2), false);
        taken[number] = true;
    }
    ::closedir(folder);
    return taken;
}

} // namespace

bool CreateNextFreeStorageFile(QFile& file, const QString& name, QIODevice::OpenMode mode)
{
    const NumberedName numbered = NumberedNameOf(name);
    std::vector<bool> taken = TakenNumbers(numbered);
    for (size_t number = 1; number <= size_t(INT_MAX); ++number) {
        if (number < taken.size() && taken[number])
            continue;
        file.setFileName(numbered.Of(int(number)));
        errno = 0;
        // Making it is what takes the number: one that another writer made meanwhile is passed over.
        if (file.open(mode | QIODevice::NewOnly))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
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

bool CStorageFileWriter::Finish()
{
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

bool CStorageFileWriter::Fail(int error)
{
    if (m_failure.isEmpty())
        m_failure = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

} // namespace kestrum

/*
 * Reads and edits ini files through one parsed copy for each path. A lookup calls Read(), which
 * parses again if the file's stamp differs from the cached one: Decode() turns bytes into lines,
 * Index() turns lines into sections and entries. A change works on the lines instead: the setter
 * copies them, alters the copy and hands it to Write() with the Content it came from. Setters hold
 * profileMutex from their Read() to the end of Write(), so that the line numbers they use still
 * fit.
 */
#include "Platform/Profile.h"

#include "Platform/NumberText.h"
#include "Platform/SafeSave.h"

#include <QFile>
#include <QHash>
#include <QStringConverter>

#include <mutex>
#include <sys/stat.h>
#include <tuple>

namespace {

// Limits what String() returns. The parsed entry keeps the full text, and SetString() compares
// with that.
constexpr qsizetype kLongestProfileValue = 260;

/// What tells one state of a file from the next: inode, size and time of change. All zero for a missing file.
using FileStamp = std::tuple<ino_t, off_t, time_t, long>;

// The time is that of the last status change, which moves with the permissions as well as the
// content, so a file that becomes readable is parsed again.
FileStamp StampOf(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path), &status) != 0)
        return {};
    return {status.st_ino, status.st_size, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

bool IsRemark(const QString& trimmedLine)
{
    return trimmedLine.isEmpty() || trimmedLine.startsWith(';');
}

bool IsQuoted(const QString& text)
{
    return text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
}

// Recursive because the setters lock it and then call Read(), which locks it again in the same
// thread.
std::recursive_mutex profileMutex;

} // namespace

// One state of the file, constant once parsed. A caller that holds the shared pointer can go on
// using it, and what Find() points to, while another thread puts a newer state in the cache.
struct CProfile::Content
{
    struct Entry
    {
        qsizetype line = 0;
        QString value;
    };

    struct Section
    {
        qsizetype firstLine = 0;
        // The last line that is neither blank nor a comment. With the header at 4, keys at 5 and 6
        // and a blank at 7 it is 6, and a new key goes in at 7.
        qsizetype lastLine = 0;
        QStringList keys;
        QHash<QString, Entry> entries;
    };

    Content(const QString& path, FileStamp fileStamp);

    const Section* Find(const QString& section) const
    {
        const auto found = sections.constFind(section.toLower());
        return found == sections.cend() ? nullptr : &*found;
    }

    const Entry* Find(const QString& section, const QString& key) const
    {
        const Section* within = Find(section);
        if (!within)
            return nullptr;
        const auto found = within->entries.constFind(key.toLower());
        return found == within->entries.cend() ? nullptr : &*found;
    }

    FileStamp stamp;
    // Stays true for a missing file, which Write() may create. False keeps Write() from replacing
    // a file whose content couldn't be read.
    bool readable = true;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    bool hasByteOrderMark = false;
    QString lineEnd = "\n";
    QStringList lines;
    QStringList sectionNames;
    QHash<QString, Section> sections;

private:
    void Decode(const QByteArray& bytes);
    void Index();
};

CProfile::Content::Content(const QString& path, FileStamp fileStamp) : stamp(fileStamp)
{
    if (stamp == FileStamp{})
        return;
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    readable = bytes.has_value();
    Decode(bytes.value_or(QByteArray()));
    Index();
}

void CProfile::Content::Decode(const QByteArray& bytes)
{
    const auto marked = QStringConverter::encodingForData(bytes);
    hasByteOrderMark = marked.has_value();
    encoding = marked.value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    QString text = decoder(bytes);
    if (decoder.hasError() && !marked) {
        // Latin-1 gives every byte back unchanged when the file is written.
        encoding = QStringConverter::Latin1;
        text = QString::fromLatin1(bytes);
    }
    if (text.contains("\r\n"))
        lineEnd = "\r\n";
    lines = text.remove('\r').split('\n');
    // "a=1\n" splits into "a=1" and an empty piece, which is dropped because Write() ends the last
    // line itself.
    if (lines.last().isEmpty())
        lines.removeLast();
}

void CProfile::Content::Index()
{
    Section* section = nullptr;
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString line = lines[number].trimmed();
        if (line.startsWith('[')) {
            const QString name = line.mid(1).section(']', 0, 0).trimmed();
            // Stays null under a repeated header, so the lines there are passed over up to the
            // next new name, as are those ahead of the first header.
            section = nullptr;
            if (!Find(name)) {
                sectionNames.append(name);
                section = &*sections.insert(name.toLower(), {number, number});
            }
        } else if (section && !IsRemark(line)) {
            // Set before the checks below, so that lines without "=" and repeated keys still lie
            // within the section for Lines() and RemoveSection().
            section->lastLine = number;
            const qsizetype equals = line.indexOf('=');
            const QString key = line.left(equals).trimmed();
            if (equals < 0 || section->entries.contains(key.toLower()))
                continue;
            const QString value = line.mid(equals + 1).trimmed();
            section->keys.append(key);
            section->entries.insert(key.toLower(), {number, IsQuoted(value) ? value.mid(1).chopped(1) : value});
        }
    }
}

std::shared_ptr<const CProfile::Content> CProfile::Read() const
{
    static QHash<QString, std::shared_ptr<const Content>> parsed;

    // Taken before the file is read: if the file changes in between, the copy carries the old
    // stamp and the next call parses again.
    const FileStamp stamp = StampOf(m_path);
    const std::scoped_lock lock(profileMutex);
    std::shared_ptr<const Content>& content = parsed[m_path];
    if (!content || content->stamp != stamp)
        content = std::make_shared<const Content>(m_path, stamp);
    return content;
}

bool CProfile::Write(const Content& before, const QStringList& lines) const
{
    using Flag = QStringConverter::Flag;
    QStringEncoder encoder(before.encoding, before.hasByteOrderMark ? Flag::WriteBom : Flag::Default);
    const QByteArray bytes = encoder(lines.join(before.lineEnd) + before.lineEnd);
    // An 8-bit file would get "?" for the characters that it can't hold.
    const bool saved = before.readable && !encoder.hasError() && SafeSave(m_path, bytes);
    // Reading at once keeps a second write in the same clock tick from passing for the first.
    Read();
    return saved;
}

bool CProfile::Exists() const
{
    return QFile::exists(m_path);
}

bool CProfile::Has(const QString& section, const QString& key) const
{
    return Read()->Find(section, key) != nullptr;
}

QString CProfile::String(const QString& section, const QString& key, const QString& fallback) const
{
    const auto content = Read();
    const Content::Entry* entry = content->Find(section, key);
    return entry ? entry->value.left(kLongestProfileValue) : fallback;
}

int CProfile::Int(const QString& section, const QString& key, int fallback) const
{
    const QString text = String(section, key);
    if (text.isEmpty())
        return fallback;
    return static_cast<int>(LeadingInteger(text, text.startsWith("0x", Qt::CaseInsensitive) ? 16 : 10));
}

int CProfile::Count(const QString& section, const QString& key, int fallback) const
{
    // In a file of 40 lines, 100000 gives 40 and -3 gives 0. A fallback above 40 raises the limit
    // to itself.
    return std::clamp(Int(section, key, fallback), 0, std::max(fallback, int(Read()->lines.size())));
}

QStringList CProfile::Sections() const
{
    return Read()->sectionNames;
}

QStringList CProfile::Keys(const QString& section) const
{
    const auto content = Read();
    const Content::Section* found = content->Find(section);
    return found ? found->keys : QStringList();
}

QStringList CProfile::Lines(const QString& section) const
{
    QStringList lines;
    const auto content = Read();
    if (const Content::Section* found = content->Find(section)) {
        for (qsizetype number = found->firstLine + 1; number <= found->lastLine; ++number) {
            if (const QString line = content->lines[number].trimmed(); !IsRemark(line))
                lines.append(line);
        }
    }
    return lines;
}

bool CProfile::SetString(const QString& section, const QString& key, const QString& value) const
{
    // Index() trims a value and takes one pair of quotes off, so a value with outer blanks or
    // quotes of its own gets an extra pair to come back unchanged.
    const bool needsQuotes = value != value.trimmed() || IsQuoted(value);
    QString line = key + '=' + (needsQuotes ? '"' + value + '"' : value);
    // A line break would split the entry into two lines of the file.
    line.replace('\n', ' ').replace('\r', ' ');

    const std::scoped_lock lock(profileMutex);
    const auto content = Read();
    QStringList lines = content->lines;
    if (const Content::Entry* entry = content->Find(section, key)) {
        if (entry->value == value)
            return true;
        lines[entry->line] = line;
    } else if (const Content::Section* found = content->Find(section)) {
        lines.insert(found->lastLine + 1, line);
    } else {
        lines << '[' + section + ']' << line;
    }
    return Write(*content, lines);
}

bool CProfile::SetInt(const QString& section, const QString& key, int value) const
{
    return SetString(section, key, QString::number(value));
}

bool CProfile::Remove(const QString& section, const QString& key) const
{
    const std::scoped_lock lock(profileMutex);
    const auto content = Read();
    const Content::Entry* entry = content->Find(section, key);
    // With the key at index 5 of 8 lines, 0 to 4 and 6 to 7 remain. A key that isn't there counts
    // as removed, and nothing is written.
    return !entry || Write(*content, content->lines.first(entry->line) + content->lines.mid(entry->line + 1));
}

bool CProfile::RemoveSection(const QString& section) const
{
    const std::scoped_lock lock(profileMutex);
    const auto content = Read();
    const Content::Section* found = content->Find(section);
    // Blank lines and comments after lastLine stay, since they may belong to the header that
    // follows.
    return !found || Write(*content, content->lines.first(found->firstLine) + content->lines.mid(found->lastLine + 1));
}

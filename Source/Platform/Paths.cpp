/*
 * Maps names written for a case-insensitive system to files on this one, and chooses where program
 * files may be written. Both ResolveInside and WritableProgramPath build on ResolvePath, which
 * corrects a name one step at a time.
 */
#include "Platform/Paths.h"

#include "Platform/Folders.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

namespace {

QString untouchedFolder;

QString WithSlashes(QString name)
{
    return name.replace('\\', '/');
}

QString WithOurEnding(const QString& name)
{
    if (name.endsWith(".dll", Qt::CaseInsensitive))
        return name.chopped(4) + ".so";
    return name.endsWith(".exe", Qt::CaseInsensitive) ? name.chopped(4) : name;
}

// An exact match wins over one that differs in case. The slash added to the folder makes an empty
// one mean the root.
QString SpellingIn(const QString& folder, const QString& name)
{
    if (!QFileInfo::exists(folder + '/' + name)) {
        for (const QString& entry : QDir(folder + '/').entryList(QDir::AllEntries | QDir::Hidden)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        }
    }
    return name;
}

bool IsForbiddenInName(QChar character)
{
    return character == '/' || character == '\\' || character < ' ';
}

void CopyWritable(const QString& from, const QString& to)
{
    if (QFileInfo(from).isDir()) {
        QDir().mkpath(to);
        for (const QString& entry : QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            CopyWritable(from + '/' + entry, to + '/' + entry);
    } else if (QFile::copy(from, to)) {
        // The copy takes over the permissions of its source, which may be read-only. QFile::copy
        // refuses to overwrite, so existing files stay as they are.
        QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
    }
}

} // namespace

QString ResolvePath(const QString& folder, const QString& name)
{
    const QString wanted = WithOurEnding(WithSlashes(name));
    QString path = wanted.startsWith('/') ? QString() : folder;
    // Each step is looked up in the path corrected so far: "Lib\Foo.DLL" becomes "Lib/Foo.so",
    // then "Lib" is matched in the folder and "Foo.so" within the match.
    for (const QString& step : wanted.split('/', Qt::SkipEmptyParts))
        path += '/' + SpellingIn(path, step);
    return QDir::cleanPath(path);
}

QString ResolveInside(const QString& folder, const QString& name)
{
    const QString relative = QDir::cleanPath(WithOurEnding(WithSlashes(name)));
    // An absolute name splits into an empty first part, which is refused; "a/../b" has already
    // become "b" and passes.
    if (!std::ranges::all_of(relative.split('/'), IsPlainName))
        return {};
    return ResolvePath(folder, QDir::cleanPath(WithSlashes(name)));
}

bool IsPlainName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && std::ranges::none_of(name, IsForbiddenInName);
}

QString ToPlainName(const QString& text)
{
    QString name = text;
    std::ranges::replace_if(name, IsForbiddenInName, QChar('_'));
    // An empty text gives "_" and ".." gives "_..".
    return IsPlainName(name) ? name : '_' + name;
}

QString ProgramPath(const QString& name)
{
    return ResolvePath(ProgramFolder(), name);
}

QString WritableProgramPath(const QString& name)
{
    const QString installed = ProgramPath(name);
    QFileInfo existing(installed);
    // For something not created yet, the nearest existing folder above it decides.
    while (!existing.exists())
        existing.setFile(existing.absolutePath());
    if (ProgramFolder() != untouchedFolder && existing.isWritable()
        && (existing.isDir() || QFileInfo(existing.absolutePath()).isWritable()))
        return installed;

    // A folder of its own keeps these apart from the user's files of nearly the same name.
    const QString own = ResolvePath(UserDataFolder() + "/Program", name);
    // Copied only once, so later calls keep the user's changes. If nothing is installed under that
    // name, only the parent folder is made.
    if (!QFileInfo::exists(own)) {
        QDir().mkpath(QFileInfo(own).absolutePath());
        CopyWritable(installed, own);
    }
    return own;
}

void TreatAsReadOnly(const QString& programFolder)
{
    // Compared as text with ProgramFolder(), so it must be spelled the same way.
    untouchedFolder = programFolder;
}

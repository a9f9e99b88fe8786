/*
 * Gives the fuzz targets what they share: a message log, scratch files, one project kept between
 * inputs, and the installation's files as seeds. ReusedProject replaces or empties that project,
 * while CurrentProject returns it untouched, so code that looks at what an input left must call
 * the latter. UseProject puts a project through drawing, storing and compiling, and hands what
 * must not happen to FuzzCheck.
 */
#include "Fuzz/Targets/TargetKit.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "Platform/Paths.h"
#include "PlavEx/project/ProjectFile.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

namespace fuzz {

CMessageLog& Messages()
{
    static CMessageLog log;
    return log;
}

QString PutScratchFile(const QString& name, const QByteArray& bytes)
{
    // Made again where a test has emptied the temporary folder.
    static std::optional<QTemporaryDir> folder;
    if (!folder || !QFileInfo::exists(folder->path()))
        folder.emplace();
    const QString path = folder->filePath(name);
    // Anew, so that what caches a file by its time and size sees the change.
    QFile::remove(path);
    // The destructor flushes and closes the file on return, before the caller can open the path.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Can't write %s", qPrintable(path));
    return path;
}

namespace {

std::optional<CTestProject>& TheProject()
{
    static std::optional<CTestProject> project;
    return project;
}

} // namespace

CTestProject& CurrentProject()
{
    if (!TheProject())
        TheProject().emplace();
    return *TheProject();
}

CTestProject& ReusedProject()
{
    constexpr int kUsesOfAProject = 50;
    std::optional<CTestProject>& project = TheProject();
    static int uses = 0;
    // Calls 1, 51, 101 and so on make a new project and destroy the old one, so no reference may
    // be kept from one input to the next. The test for an empty optional covers a constructor that
    // threw, as the count has moved on by then.
    if (uses++ % kUsesOfAProject == 0 || !project) {
        project.reset();
        project.emplace();
    }
    project->ClearUndoHistory();
    project->GetUserScreens().RemoveAllChildren();
    project->MarkSavedAll();
    return *project;
}

void UseProject(CHstyProject& project)
{
    // Neither cleared between pages nor looked at: drawing counts only for the faults it may
    // raise.
    static QImage canvas(110, 80, QImage::Format_RGB32);
    QPainter painter(&canvas);
    for (const CPicList* list : project.GetPicLists()) {
        for (const CHstyPic* page : list->GetPages())
            project.DrawPageWithGlobal(*page, painter);
    }
    painter.end();
    try {
        CProjectFile::Store(project);
    } catch (const CArchiveException& error) {
        FuzzCheck(false, "A project that was read can't be stored: " + error.GetErrorMessage());
    }
    for (const RunMode mode : {RunMode::Offline, RunMode::Online}) {
        // Inside the loop, so that a refusal offline still lets the online compile run.
        try {
            BuildRunData(project, mode);
        } catch (const CArchiveException& refusal) {
            FuzzCheck(!refusal.GetErrorMessage().isEmpty(), "A compile refused without a word");
        }
    }
}

QByteArrayList InstalledFiles(const QString& folder, const QString& pattern)
{
    QByteArrayList files;
    const QDir installed(ProgramPath(folder));
    for (const QString& name : installed.entryList({pattern}, QDir::Files, QDir::Name)) {
        QFile file(installed.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.append(file.readAll());
    }
    return files;
}

QByteArrayList ExampleFiles()
{
    return InstalledFiles("Examples", "*.plx");
}

std::vector<std::unique_ptr<CHstyProject>> OpenExamples()
{
    std::vector<std::unique_ptr<CHstyProject>> examples;
    const QDir installed(ProgramPath("Examples"));
    for (const QString& name : installed.entryList({"*.plx"}, QDir::Files, QDir::Name)) {
        auto project = std::make_unique<CHstyProject>();
        // An example that doesn't open is left out, so an index here need not match one in
        // ExampleFiles.
        if (project->Open(installed.filePath(name)))
            examples.push_back(std::move(project));
    }
    return examples;
}

} // namespace fuzz

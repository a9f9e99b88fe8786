// What the editor reads: project files, templates, subtrees, clipboards and event lists.

#include "Fuzz/Targets/TargetKit.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/project/EventCsv.h"
#include "PlavEx/project/HstyUnit.h"
#include "PlavEx/project/ProjectCipher.h"
#include "PlavEx/project/ProjectFile.h"
#include "PlavEx/tree/TreeCommand.h"
#include "PlavEx/tree/UndoScope.h"
#include "ProjectSupport/OldProjectFile.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

namespace fuzz {
namespace {

constexpr char kPageFormat[] = "PlavExFuzzedPage";
/// Where a paste puts parts: a little to the lower right of where they were copied.
constexpr int kPasteOffset = 10;

/// Opens the file as File > Open does, agreeing to the backup of an old project; uses it if it opens.
void OpenProjectFile(const QByteArray& bytes, bool (CHstyProject::*open)(const QString&))
{
    const QString path = PutScratchFile("fuzzed.plx", bytes);
    // Earlier texts must go first, or the check below would take them for this file's refusal.
    Messages().Take();
    Messages().answers = {Answer::Yes};
    CHstyProject project;
    const bool opened = (project.*open)(path);
    FuzzCheck(opened || !Messages().texts.isEmpty(), "A project refused without a word");
    // A file that raises no question leaves the answer unused; it must not reach a question of a
    // later input.
    Messages().answers.clear();
    if (opened)
        UseProject(project);
}

/// The parts of the clipboard, as the paste reads them: those before any damage.
UnitList ReadClipboardParts(const QByteArray& bytes, CHstyProject& project)
{
    UnitList parts;
    try {
        // The list is filled in place, so the parts read before an exception are still there to
        // return.
        ReadPartList(bytes, project, parts);
    } catch (const CArchiveException&) {
    }
    return parts;
}

QByteArray ClipboardPartsOf(const CUnit& part)
{
    CTArchive ar(kPortableContext);
    // A list of one part, in the form that ReadPartList is fed by FeedParts.
    ar << kSchemaVersion << int32_t{1};
    StoreWithContext(ar, part);
    return ar.GetBufferBytes();
}

CHstyNode& MacroFunction(CTestProject& project)
{
    CMacroFuncList& macros = project.GetMacros();
    // Adds a function only where there is none, so repeated calls on the reused project give the
    // same first function and don't pile up new ones.
    if (macros.Children<CHstyNode>().empty())
        macros.OnTreeCommand(TreeCommand::AddFunction);
    return *macros.Children<CHstyNode>().at(0);
}

/// The page exported as a subtree, after the byte that chooses what it is imported into.
std::optional<QByteArray> SubtreeSeed(CHstyPic& page, char kind)
{
    const QString path = PutScratchFile("seed.stp", {});
    QFile file(path);
    // The export writes over the empty scratch file before it is opened for reading, so the order
    // of the two conditions matters.
    if (!page.ExportToFile(path) || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return kind + file.readAll();
}

} // namespace

void FeedProject(const QByteArray& bytes)
{
    OpenProjectFile(bytes, &CHstyProject::Open);
}

QByteArrayList ProjectSeeds()
{
    QByteArrayList seeds = ExampleFiles();
    ForEachToolProject([&seeds](CTestProject& project) { seeds.append(CProjectFile::Store(project)); });
    return seeds;
}

void FeedEncryptedProject(const QByteArray& bytes)
{
    // The same way in as FeedProject; only the seeds differ, so it is up to Open to tell an
    // encrypted file from a plain one.
    OpenProjectFile(bytes, &CHstyProject::Open);
}

QByteArrayList EncryptedProjectSeeds()
{
    QByteArrayList seeds;
    for (const QByteArray& example : ExampleFiles())
        seeds.append(EncryptProject(example));
    return seeds;
}

void FeedOldProject(const QByteArray& bytes)
{
    // Open goes on to fetch the present system pages, which takes ten times as long as the reading; what isn't an
    // old project at all is opened as a user would.
    static const QByteArray kHead = OldProjectOfVersion50().first(sizeof "velmo_display_file");
    OpenProjectFile(bytes, bytes.startsWith(kHead) ? &CHstyProject::LoadFromFile : &CHstyProject::Open);
}

QByteArrayList OldProjectSeeds()
{
    return {OldProjectOfVersion50()};
}

void FeedTemplate(const QByteArray& bytes)
{
    CTestProject& project = ReusedProject();
    // The check below counts texts, so one left by an earlier input would make a proper refusal
    // look like two.
    Messages().Take();
    UnitPtr part = LoadUnitTemplate(PutScratchFile("fuzzed.vot", bytes), project);
    FuzzCheck(part || Messages().texts.size() == 1, "A template refused without exactly one word");
    if (!part)
        return;
    project.Screen().AddNewUnit(std::move(part));
    UseProject(project);
}

QByteArrayList TemplateSeeds()
{
    QByteArrayList seeds = InstalledFiles("Templates", "*.vot");
    ForEachToolProject([&seeds](CTestProject& project) {
        for (const CHstyUnit* node : project.Screen().GetPartNodes()) {
            const QString path = PutScratchFile("seed.vot", {});
            QFile file(path);
            // The file object is made before the template is saved but opened only afterwards, so
            // it reads the saved bytes.
            if (SaveTemplateFile(*node->GetPart(), path) && file.open(QIODevice::ReadOnly))
                seeds.append(file.readAll());
        }
    });
    return seeds;
}

void FeedSubtree(const QByteArray& bytes)
{
    // The first byte chooses what the file is imported into: a window or a screen.
    if (bytes.isEmpty())
        return;
    CTestProject& project = ReusedProject();
    // SubtreeSeeds relies on this order: 0 is the window, 1 the screen. Other bytes wrap round, so
    // 5 also means the screen.
    CHstyPic* const kinds[] = {&project.Window(1), &project.Screen()};
    CHstyPic& page = *kinds[uint8_t(bytes[0]) % std::size(kinds)];
    const QString path = PutScratchFile("fuzzed.stp", bytes.sliced(1));
    Messages().Take();
    bool imported = false;
    {
        // The scope ends with this block, before the message check and before the project is used.
        const CUndoScope scope(&page);
        imported = page.ImportFromFile(path);
    }
    FuzzCheck(imported || Messages().texts.size() == 1, "A subtree refused without exactly one word");
    if (imported)
        UseProject(project);
}

QByteArrayList SubtreeSeeds()
{
    QByteArrayList seeds;
    // Installed subtrees go in as windows, hence the leading zero byte.
    for (const QByteArray& window : InstalledFiles("Templates", "*.stp"))
        seeds.append('\0' + window);
    ForEachToolProject([&seeds](CTestProject& project) {
        if (const std::optional<QByteArray> seed = SubtreeSeed(project.Screen(), 1))
            seeds.append(*seed);
    });
    for (const auto& example : OpenExamples()) {
        for (const CPicList* list : {&example->GetUserScreens(), &example->GetUserWindows()}) {
            // Must agree with the order of kinds in FeedSubtree.
            const char kind = list == &example->GetUserScreens() ? 1 : 0;
            for (CHstyPic* page : list->GetPages()) {
                if (const std::optional<QByteArray> seed = SubtreeSeed(*page, kind))
                    seeds.append(*seed);
            }
        }
    }
    return seeds;
}

void FeedParts(const QByteArray& bytes)
{
    CTestProject& project = ReusedProject();
    CHstyScreen& screen = project.Screen();
    // A damaged list still pastes the parts before the damage. Each part is moved out of the list
    // into the screen, which leaves the list's entry empty.
    for (UnitPtr& part : ReadClipboardParts(bytes, project)) {
        part->MoveBy(kPasteOffset, kPasteOffset);
        part->OnDevicesChanged(FitFlags::None);
        // Clamped after the offset, since the shift can push a part near the edge out of the
        // screen.
        screen.AddNewUnit(std::move(part)).ClampPartInto(screen.GetBounds());
    }
    UseProject(project);
}

QByteArrayList PartsSeeds()
{
    QByteArrayList seeds;
    CTestProject& project = ReusedProject();
    for (const QByteArray& file : InstalledFiles("Templates", "*.vot")) {
        // The template goes through the reused project only to become a part; it isn't added to a
        // page, and the seed is its clipboard form.
        if (const UnitPtr part = LoadUnitTemplate(PutScratchFile("seed.vot", file), project))
            seeds.append(ClipboardPartsOf(*part));
    }
    for (const auto& example : OpenExamples()) {
        for (const CPicList* list : example->GetPicLists()) {
            for (const CHstyPic* page : list->GetPages()) {
                for (const CHstyUnit* node : page->GetPartNodes())
                    seeds.append(ClipboardPartsOf(*node->GetPart()));
            }
        }
    }
    ForEachToolProject([&seeds](CTestProject& tools) {
        for (const CHstyUnit* node : tools.Screen().GetPartNodes())
            seeds.append(ClipboardPartsOf(*node->GetPart()));
    });
    return seeds;
}

void FeedPage(const QByteArray& bytes)
{
    // The first byte chooses what is pasted: a screen, a window or a macro function.
    if (bytes.isEmpty())
        return;
    CTestProject& project = ReusedProject();
    // The order differs from FeedSubtree's: here 0 is the screen, 1 the window and 2 the macro
    // function. PageSeeds writes its first bytes to match, so the two kinds of seeds can't be
    // swapped.
    CHstyNode* const kinds[] = {&project.Screen(), &project.Window(1), &MacroFunction(project)};
    CHstyNode& kind = *kinds[uint8_t(bytes[0]) % std::size(kinds)];

    auto data = std::make_unique<QMimeData>();
    data->setData(kPageFormat, bytes.sliced(1));
    // The clipboard takes ownership of the data, hence the release.
    QGuiApplication::clipboard()->setMimeData(data.release());
    Messages().Take();
    // The clipboard is loaded into a new node made from the chosen one, not into the chosen node,
    // so the reused project's own page isn't the target.
    const bool loaded = kind.CreateNew(&project).As<CHstyNode>()->LoadFromClipboard(kPageFormat);
    FuzzCheck(loaded || !Messages().texts.isEmpty(), "A page refused without a word");
}

QByteArrayList PageSeeds()
{
    QByteArrayList seeds;
    CTestProject& project = ReusedProject();
    const auto copied = [&seeds](CHstyNode& node, char kind) {
        // Copies through the real clipboard and reads the bytes back under the same format name
        // that FeedPage sets, so whatever the clipboard held is replaced.
        if (node.CopyToClipboard(kPageFormat))
            seeds.append(kind + QGuiApplication::clipboard()->mimeData()->data(kPageFormat));
    };
    for (const auto& example : OpenExamples()) {
        for (CHstyPic* screen : example->GetUserScreens().GetPages())
            copied(*screen, 0);
        for (CHstyPic* window : example->GetUserWindows().GetPages())
            copied(*window, 1);
    }
    CHstyNode& function = MacroFunction(project);
    copied(function, 2);
    return seeds;
}

void FeedEventCsv(const QByteArray& bytes)
{
    const QString path = PutScratchFile("fuzzed.csv", bytes);
    for (const bool withEdge : {false, true}) {
        const std::optional<std::vector<CEventItem>> items = ImportEventCsv(path, withEdge, ReusedProject());
        // Damaged content is no excuse: the file has just been written, so an import without a
        // result counts as a failure, while an empty list passes.
        FuzzCheck(items.has_value(), "An event list that exists can't be read");
        if (!items)
            continue;
        for (const CEventItem& item : *items)
            FuzzCheck(FormatAddress(*item.variable).has_value(), "An imported event has no address");
    }
}

QByteArrayList EventCsvSeeds()
{
    // Covers a bare quote inside an unquoted field, doubled quotes and a line break inside a
    // quoted one, a bit of a register, and a character of three UTF-8 bytes.
    return {"LOCAL.0.PSB[300],Valve 2\" open,Up Edge\r\n"
            "PLC.1.0x[20],\"Hot, \"\"very\"\"\r\nhot\",Down Edge\r\n"
            "PLC.1.4x[7].3,\xE9\x81\x8E,NONE\r\n"};
}

} // namespace fuzz

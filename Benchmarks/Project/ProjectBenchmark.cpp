#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"
#include "ProjectSupport/TestProject.h"

#include "Figures.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <list>
#include <malloc.h>

namespace {

constexpr int kSmallScreenCount = 20;
constexpr int kLargeScreenCount = 200;
constexpr int kPartsPerScreen = 100;
constexpr int kEditsPerPair = 1000;
constexpr int kSavesOnDisk = 5;

/// In turn a label, a number from the PLC, a lamp and a rectangle.
UnitPtr MakePart(CTestProject& project, int screen, int index)
{
    const Rect rect = Rect::FromSize(index % 10 * 80, index / 10 * 48, 70, 30);
    if (index % 4 == 3)
        return project.Make<CUnitPaintRect>(rect);
    if (index % 4 == 2) {
        auto lamp = project.Make<CUnitAlterIf>(rect);
        lamp->AddBranch(project.Make<CUnitPaintRect>(rect));
        lamp->AddBranch(project.Make<CUnitPaintRect>(rect));
        lamp->AttachContained(lamp->current.link, project.Psb(300 + index));
        return lamp;
    }
    auto text = project.Make<CUnitText>(rect);
    text->text.value = QString("%1.%2").arg(screen).arg(index);
    if (index % 4 == 1) {
        auto variable = project.Make<CUnitActVarRead>();
        variable->SetWordObject(kPlcLink);
        variable->address.value = screen * kPartsPerScreen + index;
        text->AttachContained(text->text.link, std::move(variable));
    }
    return text;
}

/// A project of that many screens, saved once, and what is timed on it.
class CPlant
{
public:
    explicit CPlant(int screens) : m_screens(screens)
    {
        for (int screen = 1; screen <= screens; ++screen) {
            for (int index = 0; index < kPartsPerScreen; ++index)
                m_project.Screen(screen).AddNewUnit(MakePart(m_project, screen, index));
        }
        // A project that was compiled has more to save.
        Compile();
        succeeded = m_project.Save(m_path);
    }

    /// The small project runs as often as makes the large one, so that each pair weighs alike.
    int Runs() const { return kLargeScreenCount / m_screens; }

    void Compile()
    {
        Repeat([&] { benchmark::DoNotOptimize(m_project.Compile(RunMode::Online)); });
    }
    /// Each save on a heap that keeps no free memory, so that its file's buffer takes fresh pages, as a single save in
    /// the editor does: memory that an earlier piece of work let go would serve one save's buffer but not the next.
    double Save()
    {
        SetActiveProject(&m_project);
        double ms = 0;
        for (int run = 0; run < Runs(); ++run) {
            malloc_trim(0);
            ms += figures::Milliseconds([&] { succeeded &= m_project.Save(m_path); });
        }
        return ms;
    }
    void SaveTo(const QString& path) { succeeded &= m_project.Save(path); }
    void Open()
    {
        Repeat([&] {
            CHstyProject& opened = m_opened.emplace_back();
            succeeded &= opened.Open(m_path) && opened.GetUserScreens().GetChildCount() == m_screens;
        });
    }
    /// Closes what was opened, which isn't timed.
    void Tidy()
    {
        m_opened.clear();
        SetActiveProject(&m_project);
    }
    void Undo()
    {
        CHstyUnit& node = *m_project.Screen(m_screens / 2).GetPartNodes().at(kPartsPerScreen / 2);
        for (int edit = 0; edit < kEditsPerPair; ++edit) {
            {
                const CUndoScope scope(&node);
                node.MovePartBy({1, 1});
            }
            succeeded &= m_project.GetUndoManager()->Undo();
        }
    }

    bool succeeded = true;

private:
    void Repeat(const std::function<void()>& work)
    {
        SetActiveProject(&m_project);
        for (int run = 0; run < Runs(); ++run)
            work();
    }

    const int m_screens;
    CTestProject m_project;
    const QTemporaryDir m_folder;
    const QString m_path = m_folder.filePath("plant.plx");
    std::list<CHstyProject> m_opened;
};

void ProjectScale(benchmark::State& state)
{
    // Left to itself the allocator would hand the small project's large buffers out again and again, but fresh pages
    // to the large one's. With its initial threshold fixed, both have theirs mapped afresh.
    constexpr int kInitialMapThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kInitialMapThreshold);

    // The scales are the editor's work, so the files lie in memory: on a disk, ten syncs of the small file against one
    // of the large file wait for whatever the machine's other programs wrote meanwhile, which differs from run to run.
    // The opens, which follow the saves, take fresh pages too.
    const QTemporaryDir onDisk;
    const figures::CTemporaryFilesInMemory inMemory;
    CPlant small(kSmallScreenCount);
    CPlant large(kLargeScreenCount);
    figures::CPairs compile, save, open, undo;
    for ([[maybe_unused]] const auto pair : state) {
        compile.Measure([&] { large.Compile(); }, [&] { small.Compile(); }, small.Runs());
        save.Time([&] { return large.Save(); }, [&] { return small.Save(); }, small.Runs());
        open.Measure([&] { large.Open(); }, [&] { small.Open(); }, small.Runs());
        large.Tidy();
        small.Tidy();
        undo.Measure([&] { large.Undo(); }, [&] { small.Undo(); });
    }
    // What a user waits for, on the disk.
    std::vector<double> saveOnDisk;
    for (int run = 0; run < kSavesOnDisk; ++run)
        saveOnDisk.push_back(figures::Milliseconds([&] { large.SaveTo(onDisk.filePath("plant.plx")); }));
    if (!small.succeeded || !large.succeeded)
        state.SkipWithError("the project could not be saved, opened or edited");
    figures::ReportSamples(state, "compile_ms", compile.WorkSamples());
    figures::Report(state, "compile_scale", compile);
    figures::ReportSamples(state, "save_ms", saveOnDisk);
    figures::Report(state, "save_scale", save);
    figures::ReportSamples(state, "open_ms", open.WorkSamples());
    figures::Report(state, "open_scale", open);
    figures::Report(state, "undo_scale", undo);
}

} // namespace

BENCHMARK(ProjectScale)->Iterations(25);

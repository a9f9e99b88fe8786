#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"
#include "ProjectSupport/TestProject.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <list>
#include <malloc.h>

namespace {

constexpr int kSmallScreenCount = 20;
constexpr int kLargeScreenCount = 200;
constexpr int kPartsPerScreen = 100;
constexpr int kRepeats = 5;
constexpr int kEditsPerRepeat = 1000;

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

/// The mean time of `runs` runs, in the repeat that the machine disturbed least. `tidy` isn't timed.
double BestMilliseconds(
    int runs, const std::function<void()>& work, const std::function<void()>& tidy = [] {})
{
    std::chrono::duration<double, std::milli> best = std::chrono::hours(1);
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        tidy();
        const auto start = std::chrono::steady_clock::now();
        for (int run = 0; run < runs; ++run)
            work();
        best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - start);
    }
    return best.count() / runs;
}

struct Times
{
    double compile = 0;
    double save = 0;
    double open = 0;
    double undo = 0;
    bool succeeded = true;
};

Times Measure(int screens)
{
    CTestProject project;
    for (int screen = 1; screen <= screens; ++screen) {
        for (int index = 0; index < kPartsPerScreen; ++index)
            project.Screen(screen).AddNewUnit(MakePart(project, screen, index));
    }
    const QTemporaryDir folder;
    const QString path = folder.filePath("plant.plx");

    // A small project is timed as often as makes a large one, so that other processes weigh on both alike.
    const int runs = kLargeScreenCount / screens;

    // Compiling comes first, since a project that was compiled has more to save.
    Times times;
    times.compile = BestMilliseconds(runs, [&] { benchmark::DoNotOptimize(project.Compile(RunMode::Online)); });
    times.save = BestMilliseconds(runs, [&] { times.succeeded &= project.Save(path); });
    std::list<CHstyProject> opened;
    times.open = BestMilliseconds(
        runs, [&] { times.succeeded &= opened.emplace_back().Open(path); }, [&] { opened.clear(); });
    times.succeeded = times.succeeded && opened.back().GetUserScreens().GetChildCount() == screens;

    CHstyUnit& node = *project.Screen(screens / 2).GetPartNodes().at(kPartsPerScreen / 2);
    times.undo = BestMilliseconds(kEditsPerRepeat, [&] {
        {
            const CUndoScope scope(&node);
            node.MovePartBy({1, 1});
        }
        times.succeeded &= project.GetUndoManager()->Undo();
    });
    return times;
}

void ProjectScale(benchmark::State& state)
{
    // Left to itself the allocator would hand the small project's file buffer out again and again, but fresh pages to
    // the large one. With its initial threshold fixed, both get fresh pages, as a single save in the editor does.
    constexpr int kInitialMapThreshold = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kInitialMapThreshold);

    for ([[maybe_unused]] const auto iteration : state) {
        const Times small = Measure(kSmallScreenCount);
        const Times large = Measure(kLargeScreenCount);
        if (!small.succeeded || !large.succeeded)
            state.SkipWithError("the project could not be saved, opened or edited");
        state.counters["compile_ms"] = large.compile;
        state.counters["compile_scale"] = large.compile / small.compile;
        state.counters["save_ms"] = large.save;
        state.counters["save_scale"] = large.save / small.save;
        state.counters["open_ms"] = large.open;
        state.counters["open_scale"] = large.open / small.open;
        state.counters["undo_scale"] = large.undo / small.undo;
    }
}

} // namespace

BENCHMARK(ProjectScale)->Iterations(1);

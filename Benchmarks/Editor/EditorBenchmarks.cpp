/*
 * Measures the editor from outside and from inside. One benchmark launches the real program as a
 * process of its own and watches it through /proc, which ties it to Linux; the other builds the
 * main window in this process and feeds it mouse events. Each leaves one counter in milliseconds.
 */
#include "Platform/Paths.h"
#include "PlavEx/editing/ViewTabs.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/project/NewProject.h"
#include "PlavEx/shell/MainFrame.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QThread>

#include <fstream>

namespace {

/// Whether the process's main thread waits in its event loop.
bool IsWaitingForEvents(qint64 process)
{
    // The kernel names here the function in which the thread sleeps. If the file can't be read,
    // the string stays empty and the answer is false.
    std::string waitingIn;
    std::ifstream("/proc/" + std::to_string(process) + "/wchan") >> waitingIn;
    return waitingIn.find("poll") != std::string::npos;
}

/// From the start of the real program until it has painted its window and falls idle.
void EditorStart(benchmark::State& state)
{
    // The fastest run counts, since other load on the machine can only lengthen a start.
    double fastest = std::numeric_limits<double>::max();
    for ([[maybe_unused]] auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QProcess editor;
        editor.start(ProgramPath("PlavEx"), {"-nologo"});
        editor.waitForStarted();
        // Looks every half millisecond; a start that never falls idle is given up after ten
        // seconds.
        while (!IsWaitingForEvents(editor.processId()) && !clock.hasExpired(10'000))
            QThread::usleep(500);
        fastest = std::min(fastest, clock.nsecsElapsed() / 1e6);
        // The time is already taken, so ending the program doesn't count.
        editor.kill();
        editor.waitForFinished();
    }
    state.counters["editor_start_ms"] = fastest;
}
BENCHMARK(EditorStart)->Iterations(5);

void DragFrame(benchmark::State& state)
{
    CMainFrame frame;
    frame.resize(1366, 768);
    frame.show();
    frame.ShowProject(CreateProject({"RH20", "RH700"}));
    CChildView& view = *frame.GetViews().GetActiveView();
    // Lays 40 parts to a row, 20 apart across and 19 down: index 41 lands at (20, 19). Index 0
    // covers (0, 0) to (18, 18), so the press at (9, 9) grabs it.
    for (int index = 0; index < 1000; ++index) {
        const InsertCommand kind = index % 2 ? InsertCommand::Text : InsertCommand::PaintEllipse;
        UnitPtr part = CUnitFactory::Instance().CreateByCommand(kind, *frame.GetProject());
        part->SetRect(Rect::FromSize(index % 40 * 20, index / 40 * 19, 18, 18));
        view.GetNode().AddNewUnit(std::move(part));
    }
    const auto send = [&](QEvent::Type type, QPoint point) {
        QMouseEvent event(type, view.ToDevice(point), view.ToDevice(point), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(&view, &event);
        // Runs what the event left pending, such as repaints, within the measured time.
        QApplication::processEvents();
    };
    QApplication::processEvents();
    send(QEvent::MouseButtonPress, {9, 9});
    if (!view.IsTracking())
        state.SkipWithError("the part was not grabbed");

    QElapsedTimer clock;
    clock.start();
    // Each move goes 3 further, so that no two are alike.
    for (int x = 9; [[maybe_unused]] auto _ : state)
        send(QEvent::MouseMove, {x += 3, 100});
    state.counters["drag_frame_ms"] = clock.nsecsElapsed() / 1e6 / state.iterations();
}
BENCHMARK(DragFrame)->Iterations(200);

} // namespace

#include "Support/Test.h"

#include "HmiExecute/window/HmiWnd.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "RuntimeSupport/Rig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <benchmark/benchmark.h>
#include <ctime>

namespace {

constexpr int kFirstWord = 300;
constexpr int kDigits = 5;
constexpr Rect kKeyBox{0, 450, 80, 480};

Rect NumberBox(int index)
{
    return Rect::FromSize(index % 17 * 47, index / 17 * 15, 47, 15);
}

/// Numbers, a key, and a part that sets PFW300 in the first pass.
QByteArray NumbersProject(int count)
{
    CTestProject project;
    for (int index = 0; index < count; ++index)
        AddNumber(project, project.Screen(1), NumberBox(index), project.Psw(kFirstWord + index));
    AddKey(project, project.Screen(1), kKeyBox, Writing(project.Psb<CUnitActVarWrite>(300), "1"));
    auto retained = project.Psw<CUnitActVarWrite>(300);
    retained->objectType = kObjectPfw;
    project.Screen(1).AddNewUnit(Writing(std::move(retained), "1"));
    return project.Compile();
}

double MillisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double Median(std::vector<double> samples)
{
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

/// One pass in which every number has changed, up to the picture that the window would paint.
double ChangingPass(kestrum::CRig& rig, int count, int round)
{
    for (int index = 0; index < count; ++index)
        rig.Psw().SetWord(kFirstWord + index, 10000 + (round * 7919 + index * 31) % 20000);
    return MillisecondsOf([&] { rig.Step(); });
}

void Pass(benchmark::State& state)
{
    constexpr int kMany = 500;
    constexpr int kFew = 50;
    kestrum::CRig many;
    kestrum::CRig few;
    many.Start(NumbersProject(kMany));
    few.Start(NumbersProject(kFew));

    // The floor blits the project's own glyphs, ready-made.
    std::vector<QImage> glyphs;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const kestrum::MonoBits bits = many.Runtime().Envir().GetFont(0)->GetCharBitmap(digit);
        kestrum::CCanvas glyph({bits.width, bits.height});
        glyph.DrawMono({}, bits, kWhite, kBlack);
        glyphs.push_back(glyph.Image().copy());
    }
    QImage image(many.Picture().size(), QImage::Format_RGB32);
    const auto floor = [&] {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (int glyph = 0; glyph < kMany * kDigits; ++glyph) {
            const QPoint offset(glyph % kDigits * glyphs[0].width(), 0);
            painter.drawImage(NumberBox(glyph / kDigits).TopLeft() + offset, glyphs[glyph * 7 % 10]);
        }
    };

    std::vector<double> manyTimes, fewTimes, floorTimes;
    for (auto _ : state) {
        const int round = static_cast<int>(manyTimes.size());
        manyTimes.push_back(ChangingPass(many, kMany, round));
        fewTimes.push_back(ChangingPass(few, kFew, round));
        floorTimes.push_back(MillisecondsOf(floor));
    }
    state.counters["pass_ms"] = Median(manyTimes);
    state.counters["pass_vs_floor"] = Median(manyTimes) / Median(floorTimes);
    state.counters["pass_scale"] = Median(manyTimes) / Median(fewTimes);
}
BENCHMARK(Pass)->Iterations(300);

/// Counts the paint events of a widget.
class CPaintCounter : public QObject
{
public:
    int count = 0;

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

/// From the mouse button to the painted window, with the real threads.
void TouchToPixel(benchmark::State& state)
{
    const QTemporaryDir folder;
    PutFile(folder.filePath("RunData.vom"), NumbersProject(500));
    kestrum::COperateLog log(folder.path());
    CPaintCounter paints;
    kestrum::CHmiWnd window({folder.path(), kestrum::CRig::RuntimeFolder()}, log);
    window.installEventFilter(&paints);
    window.show();

    std::vector<double> times;
    for (auto _ : state) {
        QTest::qWait(47);
        times.push_back(MillisecondsOf([&] {
            const int before = paints.count;
            QTest::mousePress(&window, Qt::LeftButton, {}, kKeyBox.Center(), 0);
            for (const QDeadlineTimer limit(1000); paints.count == before && !limit.hasExpired();)
                QCoreApplication::processEvents();
        }));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, kKeyBox.Center(), 0);
    }
    state.counters["touch_to_pixel_ms"] = Median(times);
}
BENCHMARK(TouchToPixel)->Iterations(21);

double ProcessorSeconds(pid_t process)
{
    clockid_t clock{};
    timespec time{};
    clock_getcpuclockid(process, &clock);
    clock_gettime(clock, &time);
    return time.tv_sec + time.tv_nsec / 1e9;
}

double ResidentMegabytes(pid_t process)
{
    const QByteArray status = FileBytes(QString("/proc/%1/status").arg(process));
    return status.mid(status.indexOf("VmRSS:")).simplified().split(' ').value(1).toDouble() / 1024;
}

/// The installed program on a small project. It has started when its first pass has run.
void Program(benchmark::State& state)
{
    const QByteArray runData = NumbersProject(20);
    std::vector<double> starts, sizes, loads;
    for (auto _ : state) {
        kestrum::CKestrumProcess program(runData);
        starts.push_back(MillisecondsOf([&] {
            program.start();
            while (program.PfwWord(300) == 0 && !program.waitForFinished(1)
                   && program.state() != QProcess::NotRunning) {
            }
        }));
        if (program.PfwWord(300) == 0)
            return state.SkipWithError("Kestrum didn't run the project");

        QTest::qSleep(300);
        const auto process = static_cast<pid_t>(program.processId());
        const double before = ProcessorSeconds(process);
        const double waited = MillisecondsOf([] { QTest::qSleep(1000); }) / 1000;
        loads.push_back(100 * (ProcessorSeconds(process) - before) / waited);
        sizes.push_back(ResidentMegabytes(process));
    }
    state.counters["runtime_start_ms"] = Median(starts);
    state.counters["runtime_rss_mb"] = Median(sizes);
    state.counters["runtime_idle_cpu_percent"] = Median(loads);
}
BENCHMARK(Program)->Iterations(3);

} // namespace

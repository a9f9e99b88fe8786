#include "Support/Test.h"

#include "Figures.h"
#include "FirstSwitch.h"
#include "Floor.h"
#include "Programs.h"
#include "ShownProject.h"

#include "HmiExecute/window/HmiWnd.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/text/TextRendering.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "ProjectSupport/GridProject.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "RuntimeSupport/Rig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstring>
#include <ctime>

namespace {

using kestrum::CPaintWatch;
using kestrum::CShownProject;
using kestrum::CVirtualDisplay;
using kestrum::ProcessorSeconds;
using kestrum::ResidentMegabytes;

constexpr int kFirstWord = 300;
constexpr Rect kKeyBox{0, 450, 80, 480};
/// Where each screen of a larger project shows a colour other than that of the next.
constexpr Rect kMarkBox{700, 450, 800, 480};
/// The boxes of 17 columns and 30 rows lie side by side above the key; more numbers lie over them.
constexpr int kBoxesOnScreen = 17 * 30;
constexpr int kSmallProject = 20;
constexpr int kLargeScreenCount = 200;
constexpr int kNumbersPerLargeScreen = 100;

Rect NumberBox(int index)
{
    index %= kBoxesOnScreen;
    return Rect::FromSize(index % 17 * 47, index / 17 * 15, 47, 15);
}

/// Screens of numbers and a key, and a part that sets PFW300 in the first pass. With one screen the key sets a bit;
/// with more, it leads to the next screen.
QByteArray NumbersProject(int count, int screens = 1)
{
    CTestProject project;
    for (int number = 1; number <= screens; ++number) {
        CHstyScreen& screen = project.Screen(number);
        for (int index = 0; index < count; ++index)
            AddNumber(project, screen, NumberBox(index), project.Psw(kFirstWord + index));
        if (screens == 1) {
            AddKey(project, screen, kKeyBox, Writing(project.Psb<CUnitActVarWrite>(300), "1"));
            continue;
        }
        auto jump = project.Make<CUnitActJump>();
        jump->operand.value = number % screens + 1;
        AddKey(project, screen, kKeyBox, std::move(jump));
        project.Add<CUnitPaintRect>(screen, kMarkBox).SetSolidFill(number % 2 ? Rgb(200, 0, 0) : Rgb(0, 0, 200));
    }
    auto retained = project.Psw<CUnitActVarWrite>(300);
    retained->objectType = kObjectPfw;
    project.Screen(1).AddNewUnit(Writing(std::move(retained), "1"));
    return project.Compile();
}

using figures::Median;

double MillisecondsOf(const std::function<void()>& work)
{
    return figures::Milliseconds(work);
}

/// The text of a whole number as the displays here show it: without leading zeros.
std::string_view DigitsOf(int value, std::array<char, 12>& room)
{
    const auto end = std::to_chars(room.data(), room.data() + room.size(), value).ptr;
    return {room.data(), size_t(end - room.data())};
}

/// The key's label as the editor renders it into the project, in its colours.
QImage KeyLabel()
{
    CTestProject project;
    const auto label = project.Make<CUnitText>(kKeyBox);
    label->text.value = "Off";
    const CUnitText::LangSet entry = label->GetLanguage(0);
    const QImage bits = RenderTextBits(entry.text, entry.font, label->hAlign.value);
    QImage image(bits.size(), QImage::Format_RGB32);
    for (int y = 0; y < bits.height(); ++y) {
        for (int x = 0; x < bits.width(); ++x)
            image.setPixel(x, y, ToQRgb(bits.pixelIndex(x, y) ? label->foreColor.value : label->backColor.value));
    }
    return image;
}

/// What a pass of the numbers' screen is measured against: each number's box filled with the background and the
/// glyphs of its value, white on black, in the order of the numbers, then the key's label.
class CNumbersFloor
{
public:
    CNumbersFloor(kestrum::CRig& rig, int count)
        : m_floor(rig.Picture().size(), kWhite), m_glyphs(*rig.Runtime().Envir().GetFont(0), kWhite, kBlack)
    {
        for (int index = 0; index < count; ++index)
            m_boxes.push_back(NumberBox(index));
    }

    /// The values are those of the numbers, in their order. With `topmost`, only the last number of each box, the
    /// one that the others lie under: the same pixels.
    void Draw(const std::vector<int>& values, bool topmost = false)
    {
        std::array<char, 12> room{};
        const size_t first = topmost && m_boxes.size() > kBoxesOnScreen ? m_boxes.size() - kBoxesOnScreen : 0;
        for (size_t index = first; index < m_boxes.size(); ++index) {
            const Rect& box = m_boxes[index];
            const std::string_view digits = DigitsOf(values[index], room);
            m_floor.Fill(box, kWhite);
            m_floor.Text(box.TopLeft(), digits, m_glyphs);
        }
        m_floor.Painter().drawImage(kKeyBox.TopLeft(), m_keyLabel);
        m_floor.Note(Rect::FromSize(kKeyBox.TopLeft(), m_keyLabel.size()));
        m_floor.Publish();
    }

    const QImage& Shown() const { return m_floor.Shown(); }

private:
    kestrum::CFloor m_floor;
    const kestrum::CFloorGlyphs m_glyphs;
    const QImage m_keyLabel = KeyLabel();
    std::vector<Rect> m_boxes;
};

/// A project of that many numbers, and its floor.
class CPassBench
{
public:
    explicit CPassBench(int count) : m_count(count), m_values(count)
    {
        m_rig.Start(NumbersProject(count));
        m_floor.emplace(m_rig, count);
    }

    /// One pass in which every number has changed, up to the picture that the window would paint, and the floor.
    /// Then, where numbers lie over others, another such pass over drawing only the topmost of each box.
    void Measure(int round)
    {
        Change(round);
        overFloor.Measure([&] { m_rig.Step(); }, [&] { m_floor->Draw(m_values); });
        kestrum::CheckPixels(overFloor, m_rig, m_floor->Shown());
        if (m_count <= kBoxesOnScreen)
            return;
        Change(round, 1);
        overVisible.Measure([&] { m_rig.Step(); }, [&] { m_floor->Draw(m_values, true); });
        kestrum::CheckPixels(overVisible, m_rig, m_floor->Shown());
    }

    figures::CPairs overFloor;
    figures::CPairs overVisible;

private:
    /// Every value other than in the pass before.
    void Change(int round, int shift = 0)
    {
        for (int index = 0; index < m_count; ++index) {
            m_values[index] = 10000 + (round * 7919 + index * 31 + shift) % 20000;
            m_rig.Psw().SetWord(kFirstWord + index, uint16_t(m_values[index]));
        }
    }

    const int m_count;
    std::vector<int> m_values;
    kestrum::CRig m_rig;
    std::optional<CNumbersFloor> m_floor;
};

void Pass(benchmark::State& state)
{
    CPassBench many(500);
    CPassBench few(50);
    CPassBench most(5000);
    for (int round = 0; auto _ : state) {
        for (CPassBench* bench : {&many, &few, &most})
            bench->Measure(round);
        ++round;
    }
    figures::CPairs scale;
    for (int pair = 0; pair < many.overFloor.Count(); ++pair)
        scale.Add(many.overFloor.WorkAt(pair), few.overFloor.WorkAt(pair));
    state.counters["pass_ms"] = many.overFloor.WorkMs();
    figures::Report(state, "pass_vs_floor", many.overFloor);
    figures::Report(state, "pass_50_vs_floor", few.overFloor);
    figures::Report(state, "pass_scale", scale);
    state.counters["pass_5000_ms"] = most.overFloor.WorkMs();
    figures::Report(state, "pass_5000_vs_floor", most.overFloor);
    figures::Report(state, "pass_5000_vs_visible", most.overVisible);
}
BENCHMARK(Pass)->Iterations(300);

/// What a pass of the grid's screen is measured against: of the grid's part on the screen, the titles' boxes and
/// glyphs, each cell's box and the glyphs of its value, black on white, and the lines between the rows and columns.
class CGridFloor
{
public:
    CGridFloor(kestrum::CRig& rig, const GridShape& shape)
        : m_shape(shape), m_floor(rig.Picture().size(), kWhite),
          m_glyphs(*rig.Runtime().Envir().GetFont(0), kBlack, kWhite)
    {
        const Rect screen = Rect::FromQRect(QRect(QPoint(), rig.Picture().size()));
        for (int column = 0; column < shape.columns; ++column) {
            if (CellBox(column, -1).Intersects(screen))
                m_columns = column + 1;
        }
        for (int row = 0; row < shape.rows; ++row) {
            if (CellBox(0, row).Intersects(screen))
                m_rows = row + 1;
        }
        for (int line = 0; line <= m_rows; ++line)
            m_lines.push_back(Rect::FromSize(shape.left, shape.top + line * GridShape::kCellHeight,
                                             shape.columns * GridShape::kCellWidth, 1));
        // A coordinate of the panel reaches 4,095: the lines between the columns of a taller grid are cut there.
        const int height = std::min((shape.rows + 1) * GridShape::kCellHeight, 4095 - shape.top);
        for (int line = 0; line <= m_columns; ++line)
            m_lines.push_back(Rect::FromSize(shape.left + line * GridShape::kCellWidth, shape.top, 1, height));
    }

    /// The values are those of the grid's cells, a row after the other.
    void Draw(const std::vector<int>& values)
    {
        std::array<char, 12> room{};
        for (int column = 0; column < m_columns; ++column) {
            const Rect box = CellBox(column, -1);
            const std::string title = "C" + std::to_string(column + 1);
            m_floor.Fill(box, kWhite);
            m_floor.Text(kestrum::AlignedIn(box, {m_glyphs.Width(title), m_glyphs.Height()}, 1, 1), title, m_glyphs);
        }
        for (int row = 0; row < m_rows; ++row) {
            for (int column = 0; column < m_columns; ++column) {
                const Rect box = CellBox(column, row);
                const std::string_view digits = DigitsOf(values[row * m_shape.columns + column], room);
                const Rect room{box.left, box.top, box.right - kRightMargin, box.bottom};
                m_floor.Fill(box, kWhite);
                m_floor.Text(kestrum::AlignedIn(room, {m_glyphs.Width(digits), m_glyphs.Height()}, 2, 1), digits,
                             m_glyphs);
            }
        }
        for (const Rect& line : m_lines)
            m_floor.Fill(line, kBlack);
        m_floor.Publish();
    }

    const QImage& Shown() const { return m_floor.Shown(); }

private:
    /// Where the cells' values end, short of their right edge.
    static constexpr int kRightMargin = 3;

    /// From the line above it; the titles' row is -1.
    Rect CellBox(int column, int row) const
    {
        return Rect::FromSize(m_shape.left + column * GridShape::kCellWidth,
                              m_shape.top + (row + 1) * GridShape::kCellHeight, GridShape::kCellWidth,
                              GridShape::kCellHeight);
    }

    const GridShape m_shape;
    kestrum::CFloor m_floor;
    const kestrum::CFloorGlyphs m_glyphs;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<Rect> m_lines;
};

/// A data grid whose every value changes at each pass, and its floor.
class CGridBench
{
public:
    explicit CGridBench(const GridShape& shape) : m_shape(shape), m_values(shape.Cells())
    {
        m_rig.Start(GridProject(shape));
        m_floor.emplace(m_rig, shape);
    }

    void Measure(int round)
    {
        Change(round);
        overFloor.Measure([&] { m_rig.Step(); }, [&] { m_floor->Draw(m_values); });
        kestrum::CheckPixels(overFloor, m_rig, m_floor->Shown());
    }

    /// The same with new values, the pass and the floor each after writes that push the caches' contents out.
    void MeasureCold(int round)
    {
        Change(round);
        coldOverFloor.Time(
            [&] {
                PushOutCaches();
                return figures::Milliseconds([&] { m_rig.Step(); });
            },
            [&] {
                PushOutCaches();
                return figures::Milliseconds([&] { m_floor->Draw(m_values); });
            });
        kestrum::CheckPixels(coldOverFloor, m_rig, m_floor->Shown());
    }

    figures::CPairs overFloor;
    figures::CPairs coldOverFloor;

private:
    /// Every value of the grid, differently at each round.
    void Change(int round)
    {
        for (int cell = 0; cell < m_shape.Cells(); ++cell) {
            const auto word = uint16_t((round * 7919 + cell * 31) % 60000);
            m_rig.Psw().SetWord(GridShape::kFirstRegister + cell, word);
            // A column of words shows them signed.
            m_values[cell] = int16_t(word);
        }
    }

    /// Writes 64 MB, more than the caches hold, so that what follows finds none of its memory there.
    static void PushOutCaches()
    {
        static std::vector<uint8_t> bytes(64 << 20);
        static uint8_t value = 0;
        std::memset(bytes.data(), ++value, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
        benchmark::ClobberMemory();
    }

    const GridShape m_shape;
    std::vector<int> m_values;
    kestrum::CRig m_rig;
    std::optional<CGridFloor> m_floor;
};

void Grid(benchmark::State& state)
{
    CGridBench small({.columns = 16, .rows = 25});
    CGridBench large({.columns = 16, .rows = 250});
    CGridBench extended({.columns = 16, .rows = 250, .extended = true});
    CGridBench largest({.columns = 16, .rows = 2047});
    for (int round = 0; auto _ : state) {
        for (CGridBench* bench : {&small, &large, &extended, &largest})
            bench->Measure(round);
        ++round;
    }
    // Cold, after the warm ones, which stay as they were measured.
    for (int round = 0; round < int(state.iterations()); ++round) {
        for (CGridBench* bench : {&small, &large, &extended, &largest})
            bench->MeasureCold(100000 + round);
    }
    figures::Report(state, "grid_400_cold_vs_floor", small.coldOverFloor);
    figures::Report(state, "grid_4000_cold_vs_floor", large.coldOverFloor);
    figures::Report(state, "grid_ex_4000_cold_vs_floor", extended.coldOverFloor);
    figures::Report(state, "grid_32752_cold_vs_floor", largest.coldOverFloor);
    state.counters["grid_4000_ms"] = large.overFloor.WorkMs();
    figures::Report(state, "grid_400_vs_floor", small.overFloor);
    figures::Report(state, "grid_4000_vs_floor", large.overFloor);
    figures::Report(state, "grid_ex_4000_vs_floor", extended.overFloor);
    state.counters["grid_32752_ms"] = largest.overFloor.WorkMs();
    figures::Report(state, "grid_32752_vs_floor", largest.overFloor);
}
BENCHMARK(Grid)->Iterations(101);

/// The first switch to a grid of 16 x 2,047 cells, and the one after a value of it changed while away.
void GridFirstSwitch(benchmark::State& state)
{
    const bool switched = kestrum::ReportFirstSwitch(
        state, "first_switch_grid_ms", GridProject({.columns = 16, .rows = 2047, .behindKey = true}),
        {GridShape::kKeyBox.Center(), GridShape::kKeyBox.Center()}, [](kestrum::CRig&) {},
        [](kestrum::CRig& rig) { rig.Psw().SetWord(GridShape::kFirstRegister, 4711); });
    if (!switched)
        return state.SkipWithError("a key didn't lead to its screen in the pass of its touch");
    for (auto _ : state) {
    }
}
BENCHMARK(GridFirstSwitch)->Iterations(1);

/// From the mouse button to the painted window in which the key shows that it is down.
void TouchToPixel(benchmark::State& state)
{
    CShownProject shown(NumbersProject(500));
    kestrum::CHmiWnd& window = *shown.window;
    const auto pictureNow = [&] {
        QImage copy;
        window.Runtime().WithPicture([&](const QImage& picture) { copy = picture.copy(); });
        return copy;
    };

    // The pixel of the key's label that changes first.
    const QImage released = pictureNow();
    QTest::mousePress(&window, Qt::LeftButton, {}, kKeyBox.Center(), 0);
    QTest::qWait(200);
    const QImage pressed = pictureNow();
    QTest::mouseRelease(&window, Qt::LeftButton, {}, kKeyBox.Center(), 0);
    std::optional<QPoint> probe;
    for (int y = kKeyBox.top; y < kKeyBox.bottom && !probe; ++y) {
        for (int x = kKeyBox.left; x < kKeyBox.right && !probe; ++x) {
            if (released.pixel(x, y) != pressed.pixel(x, y))
                probe = QPoint(x, y);
        }
    }
    if (!probe)
        return state.SkipWithError("the key looks the same when it is down");

    std::vector<double> times;
    for (auto _ : state) {
        QTest::qWait(47);
        bool painted = false;
        times.push_back(MillisecondsOf([&] {
            QTest::mousePress(&window, Qt::LeftButton, {}, kKeyBox.Center(), 0);
            painted = shown.watch->AwaitChange(*probe, released.pixel(*probe));
        }));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, kKeyBox.Center(), 0);
        if (!painted)
            return state.SkipWithError("the pressed key wasn't painted");
    }
    figures::ReportSamples(state, "touch_to_pixel_ms", times);
}
BENCHMARK(TouchToPixel)->Iterations(21);

/// From a key that leads to the next screen, of 200 screens of 100 numbers, to that screen painted.
void ScreenSwitch(benchmark::State& state)
{
    CShownProject shown(NumbersProject(kNumbersPerLargeScreen, kLargeScreenCount));
    kestrum::CHmiWnd& window = *shown.window;
    const QPoint mark = kMarkBox.Center();
    std::vector<double> times;
    for (auto _ : state) {
        QTest::qWait(47);
        const QRgb before = shown.watch->PixelAt(mark);
        bool painted = false;
        times.push_back(MillisecondsOf([&] {
            QTest::mousePress(&window, Qt::LeftButton, {}, kKeyBox.Center(), 0);
            painted = shown.watch->AwaitChange(mark, before);
        }));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, kKeyBox.Center(), 0);
        if (!painted)
            return state.SkipWithError("the next screen wasn't painted");
    }
    figures::ReportSamples(state, "screen_switch_ms", times);
}
BENCHMARK(ScreenSwitch)->Iterations(21);

struct ProgramRun
{
    double startMs = 0;
    double residentMb = 0;
    double idlePercent = 0;
};

/// Starts the program until its first pass has run, and gives the milliseconds that took; nothing when it didn't
/// run the project.
std::optional<double> StartMs(kestrum::CKestrumProcess& program)
{
    const double startMs = MillisecondsOf([&] {
        program.start();
        while (program.PfwWord(300) == 0 && program.state() != QProcess::NotRunning && !program.waitForFinished(0))
            QThread::usleep(100);
    });
    if (program.PfwWord(300) == 0)
        return std::nullopt;
    return startMs;
}

/// A project for the installed program, and the display of its window; none without one.
struct ProgramOn
{
    const QByteArray* runData = nullptr;
    QString display;
};

/// The installed programs, each started in turn, and then what each uses once started, over the same second: a
/// program that has started and waits for nothing to change hardly weighs on the others.
std::optional<std::vector<ProgramRun>> RunPrograms(const std::vector<ProgramOn>& projects)
{
    std::vector<std::unique_ptr<kestrum::CKestrumProcess>> programs;
    std::vector<ProgramRun> runs(projects.size());
    for (size_t index = 0; index < projects.size(); ++index) {
        kestrum::CKestrumProcess& program =
            *programs.emplace_back(std::make_unique<kestrum::CKestrumProcess>(*projects[index].runData));
        if (!projects[index].display.isEmpty()) {
            QProcessEnvironment environment = program.processEnvironment();
            environment.insert("QT_QPA_PLATFORM", "xcb");
            environment.insert("DISPLAY", projects[index].display);
            program.setProcessEnvironment(environment);
        }
        const std::optional<double> startMs = StartMs(program);
        if (!startMs)
            return std::nullopt;
        runs[index].startMs = *startMs;
    }

    QTest::qSleep(300);
    const auto process = [&](size_t index) { return static_cast<pid_t>(programs[index]->processId()); };
    std::vector<double> before;
    for (size_t index = 0; index < programs.size(); ++index)
        before.push_back(ProcessorSeconds(process(index)));
    const double waited = MillisecondsOf([] { QTest::qSleep(1000); }) / 1000;
    for (size_t index = 0; index < programs.size(); ++index) {
        runs[index].idlePercent = 100 * (ProcessorSeconds(process(index)) - before[index]) / waited;
        runs[index].residentMb = ResidentMegabytes(process(index));
    }
    return runs;
}

/// The start with the large project over that with the small one. Each pair is the median of five starts of either,
/// the first of each two in turn, so that a burst of other load on the machine, which often outlasts one start, weighs
/// on neither. A start syncs the retentive words to their file: the data folders lie in memory, so that no start waits
/// for what the machine's other programs wrote to the disk.
figures::CPairs StartScale(const QByteArray& small, const QByteArray& large, int pairCount = 21)
{
    constexpr int kStarts = 5;
    const auto start = [](const QByteArray& runData) {
        kestrum::CKestrumProcess program(runData);
        return StartMs(program).value_or(0);
    };
    // The program and its libraries come from the disk once.
    start(small);
    start(large);
    figures::CPairs pairs;
    for (int pair = 0; pair < pairCount; ++pair) {
        std::vector<double> largeMs, smallMs;
        for (int turn = 0; turn < kStarts; ++turn) {
            if ((pair + turn) % 2) {
                smallMs.push_back(start(small));
                largeMs.push_back(start(large));
            } else {
                largeMs.push_back(start(large));
                smallMs.push_back(start(small));
            }
        }
        pairs.Add(Median(largeMs), Median(smallMs));
    }
    return pairs;
}

/// The small and the large project in turn, so that other load on the machine weighs on both alike.
void Program(benchmark::State& state)
{
    const figures::CTemporaryFilesInMemory inMemory;
    const QByteArray small = NumbersProject(kSmallProject);
    const QByteArray large = NumbersProject(kNumbersPerLargeScreen, kLargeScreenCount);
    const figures::CPairs startScale = StartScale(small, large);
    const figures::CPairs gridStart = StartScale(small, GridProject({.columns = 16, .rows = 2047, .passMark = 300}), 7);
    for (const figures::CPairs* pairs : {&startScale, &gridStart}) {
        for (int pair = 0; pair < pairs->Count(); ++pair) {
            if (pairs->WorkAt(pair) == 0 || pairs->FloorAt(pair) == 0)
                return state.SkipWithError("Kestrum didn't run the project");
        }
    }
    const CVirtualDisplay display;
    std::vector<ProgramRun> smallRuns, largeRuns, windowRuns;
    for (auto _ : state) {
        const std::optional<std::vector<ProgramRun>> runs = RunPrograms({{&small}, {&large}, {&small, display.name}});
        if (!runs)
            return state.SkipWithError("Kestrum didn't run the project");
        smallRuns.push_back(runs->at(0));
        largeRuns.push_back(runs->at(1));
        windowRuns.push_back(runs->at(2));
    }
    const auto report = [&](const std::string& name, const std::vector<ProgramRun>& runs, double ProgramRun::*figure) {
        std::vector<double> values;
        std::ranges::transform(runs, std::back_inserter(values), figure);
        figures::ReportSamples(state, name, values);
    };
    figures::ReportSamples(state, "runtime_start_ms", startScale.FloorSamples());
    report("runtime_rss_mb", smallRuns, &ProgramRun::residentMb);
    report("runtime_idle_cpu_percent", smallRuns, &ProgramRun::idlePercent);
    figures::ReportSamples(state, "runtime_start_large_ms", startScale.WorkSamples());
    report("runtime_rss_large_mb", largeRuns, &ProgramRun::residentMb);
    figures::Report(state, "runtime_start_large_vs_small", startScale);
    figures::ReportSamples(state, "runtime_start_grid_ms", gridStart.WorkSamples());
    report("runtime_start_window_ms", windowRuns, &ProgramRun::startMs);
    report("runtime_rss_window_mb", windowRuns, &ProgramRun::residentMb);
    report("runtime_idle_cpu_window_percent", windowRuns, &ProgramRun::idlePercent);
}
BENCHMARK(Program)->Iterations(15);

} // namespace

#include "Support/Test.h"

#include "Figures.h"
#include "FirstSwitch.h"
#include "Floor.h"

#include "HmiExecute/parts/charts/Plot.h"
#include "Platform/Figures.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/SampleRing.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "Programs.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/KestrumProcess.h"
#include "RuntimeSupport/TrendProject.h"
#include "ShownProject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>

namespace kestrum {
namespace {

constexpr int kTrends = 8;
constexpr int kLines = 8;
constexpr int kRecordWords = kLines + 6;
constexpr int kFirstRing = 2000;
constexpr Rect kTouchKey{0, 450, 80, 480};
constexpr Rect kJumpKey{100, 450, 180, 480};
/// Red on the trends' screen, blue on that of the numbers.
constexpr Rect kMarkBox{700, 450, 800, 480};

using figures::Milliseconds;

/// The words of the rings.
int RingWords(int records)
{
    return kTrends * (4 + (records + 1) * kRecordWords) + kFirstRing;
}

TrendShape Shape(int trend, int records, bool retentive = false)
{
    TrendShape shape{.box = Rect::FromSize(trend % 4 * 200 + 2, trend / 4 * 222 + 2, 195, 215),
                     .capacity = records,
                     .first = kFirstRing + trend * (4 + (records + 1) * kRecordWords),
                     .retentive = retentive,
                     .span = records};
    for (int line = 0; line < kLines; ++line) {
        shape.lines.push_back({Rgb(line * 30, 200 - line * 25, line % 2 * 255),
                               TrendStyle::Fold,
                               {.dataType = SampleSize::Word, .format = OperandFormat::Unsigned, .maximum = 1000}});
    }
    return shape;
}

/// A slow wave of each line, with noise on it.
TrendRecord RecordAt(int64_t number)
{
    TrendRecord record{.seconds = static_cast<int>(number % 86400)};
    for (int line = 0; line < kLines; ++line) {
        const double wave = 500 + 350 * std::sin(static_cast<double>(number) / 900 + line);
        const auto noise = static_cast<int>((number * 2654435761U + line * 40503U) >> 9 & 127) - 64;
        record.values.push_back(static_cast<uint32_t>(wave + noise));
    }
    return record;
}

/// The registers that the samplers take into their records.
constexpr int kSampledWord = 400;

/// A sampling part as the toolbar makes it, which takes the registers from kSampledWord into the trend's ring once a
/// second.
UnitPtr Sampler(CTestProject& project, const TrendShape& shape)
{
    UnitPtr sampler = LoadUnitTemplate(int(PartKind::RealTrendPick), project);
    if (!sampler)
        throw std::runtime_error("The sampling part's template is missing");
    ring::CSampler rings(*sampler);
    const std::unique_ptr<CUnitActVarRead> base = project.Psw(shape.first);
    base->objectType = shape.retentive ? kObjectPfw : kObjectPsw;
    rings.Place(*base);
    rings.SetCapacity(shape.capacity);
    std::vector<std::unique_ptr<CUnitActVar>> sampled;
    for (int line = 0; line < kLines; ++line)
        sampled.push_back(project.Psw(kSampledWord + line));
    ring::SetSampledMembers(rings.Record(), std::move(sampled));
    rings.UpdateRecordLength();
    return sampler;
}

/// How the trends' project is laid out.
struct TrendsLayout
{
    /// The trends are on screen 2, and screen 1 has nothing but the key to them.
    bool behindKey = false;
    /// The rings lie in PFW, and the first pass sets PFW300.
    bool retentive = false;
    /// Each ring has a sampling part that takes a record into it once a second.
    bool sampled = false;
};

/// Screen 1: eight trends, a key that shows when it is down, and a key to screen 2, which has 100 numbers and a key
/// back.
QByteArray TrendsProject(int records, TrendsLayout layout = {})
{
    CTestProject project;
    MemorySizes memory = project.GetMemorySizes();
    (layout.retentive ? memory.pfwNumber : memory.pswInvisible) += RingWords(records);
    project.SetMemorySizes(memory);

    CHstyScreen& trends = project.Screen(layout.behindKey ? 2 : 1);
    for (int trend = 0; trend < kTrends; ++trend) {
        AddTimeTrend(project, trends, Shape(trend, records, layout.retentive));
        if (layout.sampled)
            trends.AddNewUnit(Sampler(project, Shape(trend, records, layout.retentive)));
    }
    if (layout.retentive) {
        auto started = project.Psw<CUnitActVarWrite>(300);
        started->objectType = kObjectPfw;
        trends.AddNewUnit(Writing(std::move(started), "1"));
    }
    AddKey(project, trends, kTouchKey, Writing(project.Psb<CUnitActVarWrite>(300), "1"));
    CHstyScreen& numbers = project.Screen(layout.behindKey ? 1 : 2);
    for (int index = 0; index < (layout.behindKey ? 0 : 100); ++index)
        AddNumber(project, numbers, Rect::FromSize(index % 10 * 60, index / 10 * 20, 60, 20), project.Psw(300 + index));
    for (auto [page, to, color] : {std::tuple(&trends, numbers.GetNumber(), Rgb(200, 0, 0)),
                                   std::tuple(&numbers, trends.GetNumber(), Rgb(0, 0, 200))}) {
        auto jump = project.Make<CUnitActJump>();
        jump->operand.value = to;
        AddKey(project, *page, kJumpKey, std::move(jump));
        project.Add<CUnitPaintRect>(*page, kMarkBox).SetSolidFill(color);
    }
    return project.Compile();
}

/// Fills every ring, and then adds a record to each at every call of Add.
class CRings
{
public:
    CRings(CRegister& psw, int records) : m_psw(psw), m_records(records)
    {
        while (m_next <= records)
            Add();
    }

    void Add()
    {
        for (int trend = 0; trend < kTrends; ++trend)
            WriteTrendRecord(m_psw, Shape(trend, m_records), m_next, RecordAt(m_next));
        ++m_next;
    }

    int64_t Newest() const { return m_next - 1; }

private:
    CRegister& m_psw;
    const int m_records;
    int64_t m_next = 1;
};

/// The trends' floor: the least work for the pass's pixels when one record a ring came, the window at the head. It
/// keeps the pixels of each record of the windows (16 bytes a record) and, for each line and each pixel column of its
/// plot, the stretch that the line covers there, with the pairs of records that give its top and its bottom. A new
/// record moves every column on by one pair: the pair that came is added, and a column is walked again only when the
/// pair that left gave its top or its bottom. It fills those stretches as the pass does, over the plots' frames,
/// backgrounds and grids, which it copies as they are drawn on the screen with empty rings, and copies each plot as
/// the pass keeps it.
class CTrendFloor
{
public:
    explicit CTrendFloor(int records) : m_records(records), m_floor({800, 480}, kWhite)
    {
        CRig empty;
        empty.Start(TrendsProject(records));
        empty.Step();
        m_backdrop = empty.Picture();
        for (int trend = 0; trend < kTrends; ++trend) {
            Trend& kept = m_trends.emplace_back();
            kept.shape = Shape(trend, records);
            kept.plot = Plot(kept.shape);
            const Rect& box = kept.shape.box;
            kept.reach = {box.left, box.top, box.right + 1, box.bottom + 1};
            // The row of each value, ready-made.
            kept.rows.resize(1 << 16);
            for (int value = 0; value < std::ssize(kept.rows); ++value)
                kept.rows[value] =
                    static_cast<int16_t>(PixelOf(value, {.high = 1000}, kept.plot.bottom, kept.plot.top));
            // The records that each pixel column holds follow from their places in the window, which stay.
            const int64_t intervals = m_records - 1;
            for (int64_t index = 0; index < m_records; ++index) {
                const int x =
                    kept.plot.left + static_cast<int>(static_cast<double>(kept.plot.Width() * index) / intervals + 0.5);
                if (kept.columns.empty() || kept.columns.back().x != x)
                    kept.columns.push_back({x, index, 0});
                ++kept.columns.back().count;
            }
            // A pass takes each column's pair that came and that which left, so each column holds one at least.
            if (std::ranges::any_of(kept.columns, [](const Column& column) { return column.count < 2; }))
                throw std::logic_error("the trends' floor needs more records than pixel columns");
        }
    }

    /// Drops what the records gave, as a start leaves the pass without it.
    void Forget()
    {
        for (Trend& trend : m_trends) {
            trend.pixels = {};
            trend.stretches = {};
            trend.dense = {};
            trend.plotCopy = {};
        }
        m_ring = {};
    }

    /// The first look: reads each record of the windows once, works out every column, and draws the whole screen.
    void Build(const CRegister& psw, int64_t newest)
    {
        const QRect screen = m_backdrop.rect();
        m_floor.Painter().drawImage(screen.topLeft(), m_backdrop);
        m_floor.Note(Rect::FromQRect(screen));
        for (Trend& trend : m_trends) {
            const int slotCount = trend.shape.capacity + 1;
            // What the records give is held from the first look on.
            trend.pixels.resize(size_t(slotCount) * kLines);
            trend.stretches.resize(trend.columns.size() * kLines);
            trend.dense.resize(kLines);
            for (std::vector<DenseColumn>& line : trend.dense)
                line.resize(trend.columns.size());
            // The window's records a few pages at a time, in their slots' order round the ring, so that their
            // words are read once and their bytes needn't be held at once.
            constexpr int64_t kRecordsAtOnce = 2048;
            m_ring.resize(size_t(kRecordsAtOnce) * kRecordWords);
            const int64_t first = newest - m_records + 1;
            for (int64_t number = first, slot = first % slotCount; number <= newest;) {
                const int64_t count = std::min({kRecordsAtOnce, newest + 1 - number, slotCount - slot});
                psw.Read(trend.shape.Slot(slot),
                         {reinterpret_cast<uint8_t*>(m_ring.data()), size_t(count) * kRecordWords * sizeof(uint16_t)});
                for (int64_t at = 0; at < count; ++at)
                    TakePixels(trend, slot + at, m_ring.data() + at * kRecordWords);
                number += count;
                slot = slot + count == slotCount ? 0 : slot + count;
            }
            for (int64_t column = 0, slot = (first + trend.columns.front().from) % slotCount;
                 column < std::ssize(trend.columns); ++column) {
                WalkLines(trend, slot, first, size_t(column));
                slot = Wrapped(slot + trend.columns[size_t(column)].count, slotCount);
            }
            DrawLines(trend, first);
        }
        m_newest = newest;
        m_floor.Publish();
    }

    /// A pass after one record came into each ring; a build when that isn't what happened.
    void Draw(const CRegister& psw, int64_t newest)
    {
        if (newest != m_newest + 1) {
            Build(psw, newest);
            return;
        }
        QPainter& painter = m_floor.Painter();
        const int64_t first = newest - m_records + 1;
        for (Trend& trend : m_trends) {
            const int64_t slotCount = trend.shape.capacity + 1;
            std::array<uint16_t, kLines> values{};
            psw.Read(trend.shape.Slot(newest), {reinterpret_cast<uint8_t*>(values.data()), sizeof values});
            TakePixels(trend, newest % slotCount, values.data());
            // The slot of each column's first record, stepped on from column to column.
            int64_t slot = (first + trend.columns.front().from) % slotCount;
            for (size_t column = 0; column < trend.columns.size(); ++column) {
                const Column& at = trend.columns[column];
                const int64_t left = first - 1 + at.from;
                const int64_t came = left + at.count - 1;
                const int64_t cameSlot = Wrapped(slot + at.count - 2, slotCount);
                const int16_t* cameFrom = trend.pixels.data() + cameSlot * kLines;
                const int16_t* cameTo = trend.pixels.data() + Wrapped(cameSlot + 1, slotCount) * kLines;
                Stretch* stretches = trend.stretches.data() + column * kLines;
                for (int line = 0; line < kLines; ++line) {
                    Stretch& stretch = stretches[line];
                    if ((stretch.topPair == left) | (stretch.bottomPair == left))
                        Walk(stretch, trend, slot, left + 1, at.count - 1, line);
                    else
                        Extend(stretch, cameFrom[line], cameTo[line], came);
                }
                slot = Wrapped(slot + at.count, slotCount);
            }
            const QRect reach = trend.reach.ToQRect();
            painter.drawImage(reach.topLeft(), m_backdrop, reach);
            DrawLines(trend, first);
        }
        m_newest = newest;
        m_floor.Publish();
    }

    const QImage& Shown() const { return m_floor.Shown(); }

private:
    /// The records of a pixel column: `count` from the window's record `from` on.
    struct Column
    {
        int x = 0;
        int64_t from = 0;
        int64_t count = 0;
    };
    /// What a line covers in a column, without the last pixel of its last pair, and the first record of the latest
    /// pair that gives its top and of that which gives its bottom.
    struct Stretch
    {
        int top = std::numeric_limits<int>::max();
        int bottom = std::numeric_limits<int>::min();
        int64_t topPair = -1;
        int64_t bottomPair = -1;
    };
    struct Trend
    {
        TrendShape shape;
        Rect plot;
        Rect reach;
        std::vector<int16_t> rows;
        std::vector<int16_t> pixels; ///< Of each slot's record, a line's beside the other.
        std::vector<Column> columns;
        std::vector<Stretch> stretches; ///< Of each column, one a line.
        std::vector<std::vector<DenseColumn>> dense;
        QImage plotCopy;
    };

    static Rect Plot(const TrendShape& shape)
    {
        return {shape.box.left + 5, shape.box.top, shape.box.right, shape.box.bottom - 5};
    }

    void TakePixels(Trend& trend, int64_t slot, const uint16_t* values) const
    {
        int16_t* pixels = trend.pixels.data() + slot * kLines;
        for (int line = 0; line < kLines; ++line)
            pixels[line] = trend.rows[values[line]];
    }

    /// A slot less than twice the ring's slots, brought into the ring.
    static int64_t Wrapped(int64_t slot, int64_t slotCount) { return slot >= slotCount ? slot - slotCount : slot; }

    /// Takes the line from the pixel `from` of the record `pair` to the pixel `to` of the next into the stretch,
    /// without a branch on whether the line rises or falls, which the noise of the values would keep mispredicting.
    static void Extend(Stretch& stretch, int from, int to, int64_t pair)
    {
        // Without its last pixel: the top of a line that falls, the bottom of one that rises.
        const int top = std::min(from, to + 1);
        const int bottom = std::max(from, to - 1);
        const bool isTop = (from != to) & (top <= stretch.top);
        const bool isBottom = (from != to) & (bottom >= stretch.bottom);
        stretch.top = isTop ? top : stretch.top;
        stretch.topPair = isTop ? pair : stretch.topPair;
        stretch.bottom = isBottom ? bottom : stretch.bottom;
        stretch.bottomPair = isBottom ? pair : stretch.bottomPair;
    }

    /// Works a line's stretch out again from the `pairs` pairs of records from `pair` on, the first in `slot`.
    static void Walk(Stretch& stretch, const Trend& trend, int64_t slot, int64_t pair, int64_t pairs, int line)
    {
        const int64_t slotCount = trend.shape.capacity + 1;
        const int16_t* pixels = trend.pixels.data() + line;
        stretch = {};
        int from = pixels[slot * kLines];
        for (const int64_t end = pair + pairs; pair < end; ++pair) {
            slot = slot + 1 == slotCount ? 0 : slot + 1;
            const int to = pixels[slot * kLines];
            Extend(stretch, from, to, pair);
            from = to;
        }
    }

    /// The same for all lines of a column at once, slot after slot: the first look's.
    static void WalkLines(Trend& trend, int64_t slot, int64_t first, size_t column)
    {
        const Column& at = trend.columns[column];
        const int64_t slotCount = trend.shape.capacity + 1;
        Stretch* stretches = trend.stretches.data() + column * kLines;
        std::fill_n(stretches, kLines, Stretch{});
        for (int64_t pair = first + at.from; pair < first + at.from + at.count - 1; ++pair) {
            const int16_t* from = trend.pixels.data() + slot * kLines;
            slot = slot + 1 == slotCount ? 0 : slot + 1;
            const int16_t* to = trend.pixels.data() + slot * kLines;
            for (int line = 0; line < kLines; ++line)
                Extend(stretches[line], from[line], to[line], pair);
        }
    }

    /// As the pass does, on the plot's pixels of the floor's picture, which it then keeps a copy of.
    void DrawLines(Trend& trend, int64_t first)
    {
        const Rect& plot = trend.plot;
        const int64_t slotCount = trend.shape.capacity + 1;
        int64_t slot = (first + trend.columns.front().from) % slotCount;
        for (size_t column = 0; column < trend.columns.size(); ++column) {
            const Column& at = trend.columns[column];
            const int16_t* firstPixels = trend.pixels.data() + slot * kLines;
            const int16_t* lastPixels = trend.pixels.data() + Wrapped(slot + at.count - 1, slotCount) * kLines;
            slot = Wrapped(slot + at.count, slotCount);
            for (int line = 0; line < kLines; ++line) {
                const Stretch& stretch = trend.stretches[column * kLines + line];
                DenseColumn& dense = trend.dense[line][column];
                dense.x = at.x - plot.left;
                dense.top = stretch.top <= stretch.bottom ? stretch.top - plot.top : 0;
                dense.bottom = stretch.top <= stretch.bottom ? stretch.bottom - plot.top : -1;
                dense.first = firstPixels[line] - plot.top;
                dense.last = lastPixels[line] - plot.top;
            }
        }
        QImage& canvas = m_floor.Canvas();
        QImage onPlot(canvas.bits() + plot.top * canvas.bytesPerLine() + plot.left * sizeof(QRgb), plot.Width(),
                      plot.Height(), canvas.bytesPerLine(), canvas.format());
        QPainter& painter = m_floor.Painter();
        painter.save();
        painter.translate(plot.left, plot.top);
        painter.setClipRect(QRect(QPoint(), plot.Size()));
        for (int line = 0; line < kLines; ++line)
            DrawDenseColumns(onPlot, painter, trend.dense[line], trend.shape.lines[line].color);
        painter.restore();
        // The pass keeps a copy of the plot as it drew it.
        if (trend.plotCopy.size() != plot.Size())
            trend.plotCopy = QImage(plot.Size(), canvas.format());
        const size_t rowBytes = size_t(plot.Width()) * sizeof(QRgb);
        for (int y = 0; y < plot.Height(); ++y)
            std::memcpy(trend.plotCopy.scanLine(y), onPlot.constScanLine(y), rowBytes);
        m_floor.Note(trend.reach);
    }

    const int64_t m_records;
    CFloor m_floor;
    QImage m_backdrop;
    std::vector<Trend> m_trends;
    std::vector<uint16_t> m_ring;
    int64_t m_newest = -1;
};

/// A pass in which every ring has a new record, against the floor, in turn; the floor's picture must be the pass's at
/// every round. The pass's memory traffic grows with the rings, which makes it feel that of the machine's other
/// programs, which changes from one second to the next: the pairs of each size last about a second.
void TrendPass(benchmark::State& state)
{
    constexpr int kWarmUpRounds = 5;
    constexpr int kRounds = 201;
    // Those of the largest and the smallest rings, for the quiet passes.
    std::map<int, std::unique_ptr<CRig>> kept;
    for (const int records : {65534, 10000, 1000}) {
        auto owned = std::make_unique<CRig>();
        CRig& rig = *owned;
        rig.Start(TrendsProject(records));
        CRings rings(rig.Psw(), records);
        rig.Step();
        CTrendFloor floor(records);
        floor.Build(rig.Psw(), rings.Newest());
        // The first of either draws into memory that isn't in the caches yet.
        for (int round = 0; round < kWarmUpRounds; ++round) {
            rings.Add();
            rig.Step();
            floor.Draw(rig.Psw(), rings.Newest());
        }
        figures::CPairs pairs;
        for (int round = 0; round < kRounds; ++round) {
            rings.Add();
            pairs.Measure([&] { rig.Step(); }, [&] { floor.Draw(rig.Psw(), rings.Newest()); });
            CheckPixels(pairs, rig, floor.Shown());
        }
        const std::string name = "trends_" + std::to_string(records);
        figures::Report(state, name + "_vs_floor", pairs);
        state.counters[name + "_ms"] = pairs.WorkMs();
        if (records != 10000) {
            kept[records] = std::move(owned);
            continue;
        }
        // Then passes in which nothing came.
        std::vector<double> quiet;
        for (int round = 0; round < kRounds; ++round)
            quiet.push_back(Milliseconds([&] { rig.Step(); }));
        figures::ReportSamples(state, "trends_quiet_ms", quiet);
    }
    // A pass in which nothing came costs the same whatever the size of the rings.
    figures::CPairs quiet;
    for (int round = 0; round < kRounds; ++round)
        quiet.Measure([&] { kept[65534]->Step(); }, [&] { kept[1000]->Step(); });
    figures::Report(state, "trends_quiet_65534_vs_1000", quiet);
    for (auto _ : state) {
    }
}
BENCHMARK(TrendPass)->Iterations(1);

double ProcessSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

/// The window on the trends at 10,000 records, with the real threads; a record comes into every ring each second.
void TrendWindow(benchmark::State& state)
{
    constexpr int kRecords = 10000;
    CShownProject shown(TrendsProject(kRecords));
    CHmiWnd& window = *shown.window;
    CRings rings(window.Runtime().Envir().Regs().psw, kRecords);
    QTest::qWait(300);

    // Nothing new to draw.
    std::vector<double> idle;
    for (int round = 0; round < 5; ++round) {
        const double before = ProcessSeconds();
        const double waited = Milliseconds([] { QTest::qWait(400); }) / 1000;
        idle.push_back(100 * (ProcessSeconds() - before) / waited);
    }
    figures::ReportSamples(state, "trends_idle_cpu_percent", idle);

    // The pixel of the key that changes first when it is down.
    const auto pictureNow = [&] {
        QImage copy;
        window.Runtime().WithPicture([&](const QImage& picture) { copy = picture.copy(); });
        return copy;
    };
    const QImage released = pictureNow();
    QTest::mousePress(&window, Qt::LeftButton, {}, kTouchKey.Center(), 0);
    QTest::qWait(200);
    const QImage pressed = pictureNow();
    QTest::mouseRelease(&window, Qt::LeftButton, {}, kTouchKey.Center(), 0);
    QPoint probe(-1, -1);
    for (int y = kTouchKey.top; y < kTouchKey.bottom && probe.x() < 0; ++y) {
        for (int x = kTouchKey.left; x < kTouchKey.right && probe.x() < 0; ++x) {
            if (released.pixel(x, y) != pressed.pixel(x, y))
                probe = {x, y};
        }
    }
    if (probe.x() < 0)
        return state.SkipWithError("the key looks the same when it is down");

    QTimer sampling;
    QObject::connect(&sampling, &QTimer::timeout, [&] { rings.Add(); });
    sampling.start(1000);
    const QPoint key = kTouchKey.Center();
    std::vector<double> touches;
    for (int touch = 0; touch < 15; ++touch) {
        QTest::qWait(97);
        const QRgb before = released.pixel(probe);
        bool painted = false;
        touches.push_back(Milliseconds([&] {
            QTest::mousePress(&window, Qt::LeftButton, {}, key, 0);
            painted = shown.watch->AwaitChange(probe, before);
        }));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, key, 0);
        if (!painted)
            return state.SkipWithError("the pressed key wasn't painted");
    }
    state.counters["trends_touch_to_pixel_ms"] = *std::ranges::max_element(touches);

    // To the numbers and back, each painted.
    std::vector<double> there;
    std::vector<double> back;
    for (int round = 0; round < 10; ++round) {
        for (auto* times : {&there, &back}) {
            QTest::qWait(97);
            const QRgb before = shown.watch->PixelAt(kMarkBox.Center());
            bool painted = false;
            times->push_back(Milliseconds([&] {
                QTest::mousePress(&window, Qt::LeftButton, {}, kJumpKey.Center(), 0);
                painted = shown.watch->AwaitChange(kMarkBox.Center(), before);
            }));
            QTest::mouseRelease(&window, Qt::LeftButton, {}, kJumpKey.Center(), 0);
            if (!painted)
                return state.SkipWithError("the next screen wasn't painted");
        }
    }
    figures::ReportSamples(state, "trends_switch_ms", figures::Median(there) > figures::Median(back) ? there : back);
    state.counters["trends_switch_worst_ms"] = std::max(std::ranges::max(there), std::ranges::max(back));
    for (auto _ : state) {
    }
}
BENCHMARK(TrendWindow)->Iterations(1);

/// The retentive words of full rings of the trends.
QByteArray FullRetentiveRings(int records)
{
    CRegister pfw(CRegister::kWordArea);
    pfw.Allocate(size_t(RingWords(records)));
    const CRings rings(pfw, records);
    QByteArray words(qsizetype(pfw.ByteCount()), 0);
    pfw.Read(0, {reinterpret_cast<uint8_t*>(words.data()), size_t(words.size())});
    return words;
}

/// Starts the installed program with these retentive words, on the display when one is given, and waits until its
/// first pass has run; false when it didn't run the project.
bool StartWithRetained(CKestrumProcess& program, const QByteArray& retained, const QString& display = {})
{
    if (!display.isEmpty()) {
        QProcessEnvironment environment = program.processEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", display);
        program.setProcessEnvironment(environment);
    }
    QDir().mkpath(program.DataFolder());
    QFile file(program.DataFolder() + "/PFW.dat");
    if (!file.open(QIODevice::WriteOnly) || file.write(retained) != retained.size())
        return false;
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    program.start();
    QElapsedTimer started;
    started.start();
    while (program.PfwWord(300) == 0 && program.state() != QProcess::NotRunning && started.elapsed() < 20'000)
        QThread::msleep(5);
    return program.PfwWord(300) != 0;
}

/// The load of the installed program over a minute, started in a window on the trends, while a sampling part takes a
/// record into every ring each second: the figure `name`, its spread that of the minute's tenths, and the machine's
/// load as it began (`load`). False when the rings didn't go on from the records that it started with.
bool ReportRecording(benchmark::State& state, CKestrumProcess& program, int records, const std::string& name,
                     const std::string& load)
{
    static constexpr int kRecordingSeconds = 60;
    const auto process = static_cast<pid_t>(program.processId());
    state.counters[load] = QString(FileBytes("/proc/loadavg")).section(' ', 0, 0).toDouble();
    const double before = ProcessorSeconds(process);
    std::vector<double> tenths;
    double waited = 0;
    while (tenths.size() < 10) {
        const double from = ProcessorSeconds(process);
        const double seconds = Milliseconds([] { QThread::msleep(kRecordingSeconds * 100); }) / 1000;
        tenths.push_back(100 * (ProcessorSeconds(process) - from) / seconds);
        waited += seconds;
    }
    state.counters[name] = 100 * (ProcessorSeconds(process) - before) / waited;
    state.counters[name + "_spread"] = figures::Spread(tenths);
    // The ring went on from the records that it started with: its head moved, and its tail left the first slot.
    const auto pointer = [&](int word) { return program.PfwWord(word) | uint32_t{program.PfwWord(word + 1)} << 16; };
    const TrendShape first = Shape(0, records, true);
    return pointer(first.first) != uint32_t(first.Slot(records)) && pointer(first.first + 2) != uint32_t(first.Slot(0));
}

/// The installed program on the trends at 10,000 records, every ring full from the retentive words that it starts
/// with: its memory once it has drawn them. Then in a window, while a sampling part takes a record into every ring
/// each second: its load over a minute.
void TrendProgram(benchmark::State& state)
{
    constexpr int kRecords = 10000;
    const figures::CTemporaryFilesInMemory inMemory;
    const QByteArray retained = FullRetentiveRings(kRecords);
    const QByteArray runData = TrendsProject(kRecords, {.retentive = true});
    std::vector<double> resident;
    for (auto _ : state) {
        CKestrumProcess program(runData);
        if (!StartWithRetained(program, retained))
            return state.SkipWithError("Kestrum didn't run the project");
        QThread::msleep(1000);
        resident.push_back(ResidentMegabytes(static_cast<pid_t>(program.processId())));
    }
    figures::ReportSamples(state, "runtime_rss_trends_mb", resident);

    const CVirtualDisplay display;
    CKestrumProcess program(TrendsProject(kRecords, {.retentive = true, .sampled = true}));
    if (!StartWithRetained(program, retained, display.name))
        return state.SkipWithError("Kestrum didn't run the project in a window");
    QThread::msleep(1000);
    if (!ReportRecording(state, program, kRecords, "trends_recording_cpu_percent", "trends_recording_load"))
        return state.SkipWithError("the rings didn't go on from their records");
}
BENCHMARK(TrendProgram)->Iterations(3);

/// The same in a window at 65,534 records: its memory once it has drawn them, and its load over a minute of recording.
void TrendProgramLargest(benchmark::State& state)
{
    constexpr int kRecords = 65534;
    const figures::CTemporaryFilesInMemory inMemory;
    const CVirtualDisplay display;
    CKestrumProcess program(TrendsProject(kRecords, {.retentive = true, .sampled = true}));
    if (!StartWithRetained(program, FullRetentiveRings(kRecords), display.name))
        return state.SkipWithError("Kestrum didn't run the project in a window");
    QThread::msleep(1000);
    state.counters["runtime_rss_trends_65534_mb"] = ResidentMegabytes(static_cast<pid_t>(program.processId()));
    if (!ReportRecording(state, program, kRecords, "trends_recording_cpu_percent_65534", "trends_recording_load_65534"))
        return state.SkipWithError("the rings didn't go on from their records");
    for (auto _ : state) {
    }
}
BENCHMARK(TrendProgramLargest)->Iterations(1);

/// The first switch to the trends at 10,000 records, each ring full, and the one after a record came while away.
void TrendsFirstSwitch(benchmark::State& state)
{
    constexpr int kRecords = 10000;
    std::optional<CRings> rings;
    const bool switched = ReportFirstSwitch(
        state, "first_switch_trends_ms", TrendsProject(kRecords, {.behindKey = true}),
        {kJumpKey.Center(), kJumpKey.Center()}, [&](CRig& rig) { rings.emplace(rig.Psw(), kRecords); },
        [&](CRig&) { rings->Add(); });
    if (!switched)
        return state.SkipWithError("a key didn't lead to its screen in the pass of its touch");
    for (auto _ : state) {
    }
}
BENCHMARK(TrendsFirstSwitch)->Iterations(1);

/// The first switch to the trends at 65,534 records, each ring full, over the floor's first look, which reads each
/// record of the windows once and draws the whole screen, right after it on the same registers (11 starts), each
/// holding the memory of what the records give afresh; the floor's picture must be the pass's.
void TrendsFirstSwitchLargest(benchmark::State& state)
{
    constexpr int kRecords = 65534;
    constexpr int kStarts = 11;
    CTrendFloor floor(kRecords);
    CRig rig;
    PutFile(rig.DataFolder() + "/RunData.vom", TrendsProject(kRecords, {.behindKey = true}));
    figures::CPairs pairs;
    for (int start = 0; start < kStarts; ++start) {
        rig.Load();
        rig.Step();
        const CRings rings(rig.Psw(), kRecords);
        rig.Step();
        const double work = Milliseconds([&] {
            rig.Runtime().Press(kJumpKey.Center());
            rig.Step();
        });
        if (rig.CurrentScreen() != 2)
            return state.SkipWithError("the key didn't lead to the trends in the pass of its touch");
        // Each first look holds its memory afresh, as the pass's does after its start.
        floor.Forget();
        const double floorMs = Milliseconds([&] { floor.Build(rig.Psw(), rings.Newest()); });
        pairs.Add(work, floorMs);
        CheckPixels(pairs, rig, floor.Shown());
        rig.Runtime().Release();
        rig.Step();
    }
    figures::Report(state, "first_switch_trends_65534_vs_floor", pairs);
    state.counters["first_switch_trends_65534_ms"] = pairs.WorkMs();
    for (auto _ : state) {
    }
}
BENCHMARK(TrendsFirstSwitchLargest)->Iterations(1);

} // namespace
} // namespace kestrum

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/RigTest.h"
#include "RuntimeSupport/TrendProject.h"

#include <QImage>

#include <cmath>
#include <span>

namespace kestrum {
namespace {

constexpr Rect kBox{40, 40, 460, 300};

TrendShape::Line Words(ColorRef color, TrendStyle style, uint32_t low, uint32_t high)
{
    return {color,
            style,
            {.dataType = SampleSize::Word, .format = OperandFormat::Unsigned, .maximum = high, .minimum = low}};
}
TrendShape::Line Floats(ColorRef color, float low, float high)
{
    return {color,
            TrendStyle::Fold,
            {.dataType = SampleSize::DWord,
             .format = OperandFormat::Float,
             .maximum = std::bit_cast<uint32_t>(high),
             .minimum = std::bit_cast<uint32_t>(low)}};
}

/// Noise, a slow wave of floats that leaves the range at its crests, steps that stay flat for a while, a line that
/// jumps beyond both edges, and dots along a wave.
TrendRecord RecordAt(int64_t number, int seconds)
{
    const auto noise = static_cast<uint32_t>((number * 2654435761U) >> 7 & 1023);
    const float wave = std::sin(static_cast<float>(number) / 97.0F) * 1.2F;
    const auto step = static_cast<uint32_t>(number / 37 % 9 * 110);
    const uint32_t jump = number / 150 % 2 ? 0 : 1000;
    const auto dot = static_cast<uint32_t>(500 + 300 * std::sin(static_cast<float>(number) / 53.0F));
    return {{noise, std::bit_cast<uint32_t>(wave), step, jump, dot}, seconds};
}

/// The pixels of time trends with many records to a pixel column, against pictures made by drawing every record.
class TrendPicturesTest : public CRigTest
{
protected:
    QImage Run(const TrendShape& shape, int64_t records, const std::function<int(int64_t)>& secondsOf)
    {
        CTestProject project;
        AddTimeTrend(project, project.Screen(1), shape);
        Start(project.Compile());
        if (!shape.isTable)
            ClearTrendRing(Psw(), shape);
        for (int64_t number = shape.isTable ? 0 : 1; number <= records; ++number)
            WriteTrendRecord(Psw(), shape, number, RecordAt(number, secondsOf(number)));
        Step();
        return Picture().copy(kBox.ToQRect().adjusted(-10, -10, 10, 10));
    }

    /// The plot of a first pass, and one after each of the commands, of a fresh rig on the ring's registers as they
    /// stand.
    QImage FirstPass(const QByteArray& compiled, const TrendShape& shape, std::span<const uint32_t> commands = {})
    {
        CRig fresh;
        PutFile(fresh.DataFolder() + "/RunData.vom", compiled);
        fresh.Load();
        const int64_t ringWords = 4 + int64_t{shape.capacity + 1} * shape.RecordWords();
        for (int64_t word = shape.first; word < shape.first + ringWords; ++word)
            fresh.Psw().SetWord(word, Psw().GetWord(word));
        fresh.Step();
        for (const uint32_t code : commands) {
            fresh.Psw().SetDWord(CWatchedGroup::kCommandWord, code);
            fresh.Psb().SetBit(CWatchedGroup::kCommandBit, true);
            fresh.Step();
        }
        return fresh.Picture().copy(shape.box.ToQRect());
    }
};

struct PictureCase
{
    const char* name;
    TrendShape shape;
    int64_t records;
    std::function<int(int64_t)> secondsOf;
};

const std::vector<TrendShape::Line> kLines{
    Words(Rgb(255, 0, 0), TrendStyle::Fold, 0, 1023), Floats(Rgb(0, 0, 255), -1, 1),
    Words(Rgb(0, 140, 0), TrendStyle::Fold, 0, 1000), Words(Rgb(200, 0, 200), TrendStyle::Fold, 100, 900),
    Words(Rgb(0, 0, 0), TrendStyle::Dot, 0, 1023),
};

TrendShape Shape(bool hasGrid, int capacity, int span, std::vector<TrendShape::Line> lines = kLines)
{
    return {
        .box = kBox, .hasGrid = hasGrid, .capacity = capacity, .first = 2000, .span = span, .lines = std::move(lines)};
}

TrendShape Triggered()
{
    TrendShape shape = Shape(true, 3000, 2400);
    shape.sampling = SamplingMode::Triggered;
    return shape;
}

TrendShape Table()
{
    TrendShape shape = Shape(false, 2500, 3000);
    shape.isTable = true;
    return shape;
}

TrendShape Columns()
{
    TrendShape shape = Shape(true, 1500, 1500, {kLines[0], kLines[1]});
    shape.lines[0].style = TrendStyle::Column;
    return shape;
}

const auto kEverySecond = [](int64_t number) { return static_cast<int>(number); };

const PictureCase kPictureCases[] = {
    {"trend-full-ring", Shape(true, 4000, 4000), 4000 + 1733, kEverySecond},
    {"trend-part-filled", Shape(false, 4000, 4000), 1210, kEverySecond},
    {"trend-wrapping-window", Shape(true, 700, 520), 700 + 333, kEverySecond},
    {"trend-triggered", Triggered(), 3000 + 411, [](int64_t number) { return static_cast<int>(number * 3 / 4); }},
    {"trend-table", Table(), 2500, [](int64_t number) { return 1 + static_cast<int>(number % 3); }},
    {"trend-columns", Columns(), 1500 + 90, kEverySecond},
};

TEST_F(TrendPicturesTest, LinesDotsAndColumnsKeepTheirPixels)
{
    for (const PictureCase& test : kPictureCases) {
        SCOPED_TRACE(test.name);
        const QImage shown = Run(test.shape, test.records, test.secondsOf);
        SaveScreenshot(shown, test.name);
        const QImage reference(QString(RUNTIME_PICTURES "/%1.png").arg(test.name));
        if (reference.size() != shown.size()) {
            ADD_FAILURE() << "no reference picture of that size";
            continue;
        }
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != reference.pixel(x, y);
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(TrendPicturesTest, ARecordWrittenAgainIsDrawnAgainThoughTheHeadStays)
{
    // Without a grid and with one.
    for (const PictureCase& test : {kPictureCases[1], kPictureCases[2]}) {
        SCOPED_TRACE(test.name);
        const QImage before = Run(test.shape, test.records, test.secondsOf);
        TrendRecord changed = RecordAt(test.records, test.secondsOf(test.records));
        changed.values = {0, 0, 0, 0, 0};
        WriteTrendRecord(Psw(), test.shape, test.records, changed);
        Step();
        const QImage after = Picture().copy(kBox.ToQRect().adjusted(-10, -10, 10, 10));
        EXPECT_NE(after, before);
        Step();
        EXPECT_EQ(Picture().copy(kBox.ToQRect().adjusted(-10, -10, 10, 10)), after) << "kept as it was drawn";
    }
}

TEST_F(TrendPicturesTest, APlotWithAGridThatMovesOrResizesIsDrawnWhereItIsAsIfAfresh)
{
    // Its background, grid and border are drawn once for where it lies, and copied while it stays there.
    constexpr int kLeftWord = 100;
    constexpr int kWidthWord = 101;
    const TrendShape shape = Shape(true, 700, 520, {kLines[0], kLines[2]});
    CTestProject project;
    CUnitTimeChart& chart = AddTimeTrend(project, project.Screen(1), shape);
    chart.AttachContained(chart.x.link, project.Psw(kLeftWord));
    chart.AttachContained(chart.width.link, project.Psw(kWidthWord));
    const QByteArray compiled = project.Compile();
    // A pass for each place, with a new record.
    const auto run = [&](CRig& rig, std::initializer_list<std::pair<int, int>> places) {
        rig.Start(compiled);
        ClearTrendRing(rig.Psw(), shape);
        int64_t next = 1;
        for (; next <= 900; ++next)
            WriteTrendRecord(rig.Psw(), shape, next, RecordAt(next, static_cast<int>(next)));
        for (const auto& [left, width] : places) {
            rig.Psw().SetWord(kLeftWord, uint16_t(left));
            rig.Psw().SetWord(kWidthWord, uint16_t(width));
            WriteTrendRecord(rig.Psw(), shape, next, RecordAt(next, static_cast<int>(next)));
            ++next;
            rig.Step();
        }
        return rig.Picture();
    };
    for (const auto& [from, to] : {std::pair{std::pair{40, 420}, std::pair{120, 420}}, {{40, 420}, {40, 300}}}) {
        CRig fresh;
        const QImage there = run(fresh, {to, to, to});
        CRig moved;
        EXPECT_EQ(run(moved, {from, from, to}), there) << to.first << ", " << to.second;
    }
}

TEST_F(TrendPicturesTest, PassAfterPassALineIsDrawnAsIfAfresh)
{
    // Lines only, four of them worked out together and one alone, on a ring whose window wraps round its end. A rig
    // that starts on the same registers and is given the same commands, and whose trend reads its records through a
    // sum, so that it draws its lines through the points of all of them at every pass, shows what each pass must show.
    constexpr int kCapacity = 2100;
    constexpr int kSpan = 1700;
    TrendShape shape =
        Shape(true, kCapacity, kSpan,
              {kLines[0], kLines[1], kLines[2], kLines[3], Words(Rgb(0, 150, 150), TrendStyle::Fold, 0, 1023)});
    shape.first = 4000;
    const auto compile = [&](bool readsThroughSum) {
        CTestProject project;
        CWatchedGroup watched(project);
        watched.PostCommands();
        TrendShape read = shape;
        read.readsThroughSum = readsThroughSum;
        AddTimeTrend(project, project.Screen(1), read);
        return project.Compile();
    };
    const QByteArray compiled = compile(false);
    const QByteArray everyRecord = compile(true);

    Start(compiled);
    ClearTrendRing(Psw(), shape);
    std::vector<uint32_t> commands;
    const auto command = [&](uint32_t code) {
        Psw().SetDWord(CWatchedGroup::kCommandWord, code);
        Psb().SetBit(CWatchedGroup::kCommandBit, true);
        commands.push_back(code);
    };
    int64_t next = 1;
    const auto add = [&](int64_t count) {
        for (; count > 0; --count, ++next)
            WriteTrendRecord(Psw(), shape, next, RecordAt(next, static_cast<int>(next)));
    };
    const auto rewrite = [&](int64_t number) {
        TrendRecord record = RecordAt(number, static_cast<int>(number));
        record.values = {1023, std::bit_cast<uint32_t>(-0.5F), 0, 900, 20};
        // Where it lies, with the head and the tail as they were.
        const uint32_t head = Psw().GetDWord(shape.first);
        const uint32_t tail = Psw().GetDWord(shape.first + 2);
        WriteTrendRecord(Psw(), shape, number, record);
        Psw().SetDWord(shape.first, head);
        Psw().SetDWord(shape.first + 2, tail);
    };
    const std::pair<const char*, std::function<void()>> passes[] = {
        {"filled", [&] { add(kCapacity + 333); }},
        {"a new record", [&] { add(1); }},
        {"another", [&] { add(1); }},
        {"nothing new", [] {}},
        {"records in the window written again",
         [&] {
             rewrite(next - 1);
             rewrite(next - 200);
         }},
        {"the oldest record of the window written again with a new one",
         [&] {
             rewrite(next - 519);
             add(1);
         }},
        {"a scale moved", [&] { command(0x10182); }},
        {"a new record on it", [&] { add(1); }},
        {"a scale hidden", [&] { command(0x1018A); }},
        {"a new record without it", [&] { add(1); }},
        {"shown again", [&] { command(0x10089); }},
        {"many records at once", [&] { add(kSpan / 3); }},
        {"a new record", [&] { add(1); }},
        // Last, as the window is given back in the same place at the end.
        {"scrolled back", [&] { command(0x10001); }},
        {"forward again", [&] { command(0x10003); }},
        {"a record behind the window written again", [&] { rewrite(next - kSpan - 50); }},
        {"scrolled back onto it", [&] { command(0x10001); }},
    };
    QImage shown;
    for (const auto& [name, change] : passes) {
        SCOPED_TRACE(name);
        change();
        Step();
        shown = Picture().copy(kBox.ToQRect());
        ASSERT_EQ(shown, FirstPass(everyRecord, shape, commands));
    }
    SaveScreenshot(shown, "trend-pass-after-pass");
}

TEST_F(TrendPicturesTest, TwoLinesOnAWrappingRingAreDrawnRecordAfterRecordAsIfAfresh)
{
    // Two lines, fewer than are worked out together, one of them far beyond the plot at most records, record after
    // record as the oldest slots of a window that wraps round the ring are written again. On the third ring one line's
    // range is so narrow that its pixels lie tens of thousands of rows beyond the plot; the last is still filling, so
    // that its window holds one record more at each pass that one came.
    struct Ring
    {
        const char* name;
        int capacity;
        int span;
        int64_t filled;
        std::vector<TrendShape::Line> lines{kLines[0], kLines[2]};
    };
    for (const Ring& ring : {Ring{"long", 2100, 1700, 2100 + 333}, Ring{"short", 700, 520, 900},
                             Ring{"far", 700, 520, 900, {kLines[0], Words(Rgb(0, 140, 0), TrendStyle::Fold, 0, 3)}},
                             Ring{"filling", 700, 520, 300}}) {
        SCOPED_TRACE(ring.name);
        TrendShape shape = Shape(true, ring.capacity, ring.span, ring.lines);
        shape.box = {20, 20, 380, 300};
        const auto compile = [&](bool readsThroughSum) {
            CTestProject project;
            TrendShape read = shape;
            read.readsThroughSum = readsThroughSum;
            AddTimeTrend(project, project.Screen(1), read);
            return project.Compile();
        };
        const QByteArray everyRecord = compile(true);

        Start(compile(false));
        ClearTrendRing(Psw(), shape);
        int64_t next = 1;
        for (int pass = 0; pass < 12; ++pass) {
            const int64_t records = pass == 0 ? ring.filled : pass % 3 == 2 ? 0 : 1;
            for (int64_t count = 0; count < records; ++count, ++next)
                WriteTrendRecord(Psw(), shape, next, RecordAt(next, static_cast<int>(next)));
            SCOPED_TRACE(next - 1);
            Step();
            ASSERT_EQ(Picture().copy(shape.box.ToQRect()), FirstPass(everyRecord, shape));
        }
    }
}

TEST_F(TrendPicturesTest, TrendsWhoseScalesOrPlotsDifferOnlyALittleEachFindTheirOwnRows)
{
    // Beside a trend of two lines of one scale, another whose plot shares its bottom but not its top, its top but not
    // its bottom, whose second line reaches less high, or reads its words as signed; against the same trends reading
    // their records through a sum, which work out every pixel anew. The second word of a record takes every value.
    const TrendShape::Line line = Words(Rgb(0, 140, 0), TrendStyle::Fold, 0, 1023);
    TrendShape::Line signedLine = line;
    signedLine.scale.format = OperandFormat::Dec;
    struct Beside
    {
        const char* name;
        Rect box;
        TrendShape::Line second;
    };
    const Beside besides[] = {
        {"a lower top", {420, 80, 780, 300}, line},
        {"a higher bottom", {420, 20, 780, 240}, line},
        {"a lower maximum", {420, 20, 780, 300}, Words(Rgb(0, 140, 0), TrendStyle::Fold, 0, 1000)},
        {"signed words", {420, 20, 780, 300}, signedLine},
    };
    for (const Beside& beside : besides) {
        SCOPED_TRACE(beside.name);
        TrendShape left = Shape(true, 2100, 1700, {kLines[0], line});
        left.box = {20, 20, 380, 300};
        TrendShape right = Shape(true, 2100, 1700, {kLines[0], beside.second});
        right.box = beside.box;
        right.first = 30000;
        const std::vector<TrendShape> shapes{left, right};
        const auto compile = [&](bool readsThroughSum) {
            CTestProject project;
            for (TrendShape read : shapes) {
                read.readsThroughSum = readsThroughSum;
                AddTimeTrend(project, project.Screen(1), read);
            }
            return project.Compile();
        };
        Start(compile(false));
        for (const TrendShape& shape : shapes) {
            ClearTrendRing(Psw(), shape);
            for (int64_t number = 1; number <= 2100 + 333; ++number)
                WriteTrendRecord(Psw(), shape, number, RecordAt(number, static_cast<int>(number)));
        }
        // The first pass on the full rings, which works out the pixels of all the records of the windows at once.
        const auto firstPass = [&](const QByteArray& compiled) {
            CRig fresh;
            PutFile(fresh.DataFolder() + "/RunData.vom", compiled);
            fresh.Load();
            for (const TrendShape& shape : shapes) {
                const int words = 4 + (shape.capacity + 1) * shape.RecordWords();
                for (int word = shape.first; word < shape.first + words; ++word)
                    fresh.Psw().SetWord(word, Psw().GetWord(word));
            }
            fresh.Step();
            return fresh.Picture();
        };
        ASSERT_EQ(firstPass(compile(false)), firstPass(compile(true)));
    }
}

TEST_F(TrendPicturesTest, ATrendLeftAsItStandsShowsWhatAFirstPassShowsWhateverComesAndGoesAroundIt)
{
    // Two trends side by side, with a grid and without, under a box and over another, which show while PSB301 and
    // PSB302 are on; the trends while PSB303 is. Last, while PSB304 is on, the end of the program, which ends the pass.
    constexpr int kBelow = 301;
    constexpr int kAbove = 302;
    constexpr int kTrends = 303;
    constexpr int kEnd = 304;
    const std::vector<TrendShape::Line> lines{kLines[0], kLines[1], kLines[2], kLines[3]};
    TrendShape gridded = Shape(true, 2100, 1700, lines);
    gridded.box = {20, 20, 380, 300};
    TrendShape bare = Shape(false, 2100, 1700, lines);
    bare.box = {420, 20, 780, 300};
    bare.first = 30000;
    const std::vector<TrendShape> shapes{gridded, bare};
    CTestProject project;
    const auto whileOn = [&](int bit) -> CUnit& {
        auto& branch = project.Add<CUnitAlterIf>(project.Screen(1));
        branch.AttachContained(branch.current.link, project.Psb(bit));
        return branch;
    };
    whileOn(kBelow).AddChild(ColouredBox(project, {100, 100, 700, 200}, Rgb(255, 0, 0)));
    CUnit& trends = whileOn(kTrends).AddChild(project.Make<CUnitGroup>());
    for (const TrendShape& shape : shapes)
        trends.AddChild(MakeTimeTrend(project, shape));
    whileOn(kAbove).AddChild(ColouredBox(project, {200, 250, 600, 330}, Rgb(0, 0, 255)));
    auto end = project.Make<CUnitActJump>();
    end->operand.value = 65535;
    whileOn(kEnd).AddChild(std::move(end));
    const QByteArray compiled = project.Compile();

    Start(compiled);
    for (const TrendShape& shape : shapes)
        ClearTrendRing(Psw(), shape);
    Psb().SetBit(kTrends, true);
    int64_t next = 1;
    const auto add = [&](int64_t count) {
        for (; count > 0; --count, ++next) {
            for (const TrendShape& shape : shapes)
                WriteTrendRecord(Psw(), shape, next, RecordAt(next, static_cast<int>(next)));
        }
    };
    const auto set = [&](int bit, bool on) { return [&, bit, on] { Psb().SetBit(bit, on); }; };
    const auto both = [](auto first, auto second) { return [=] { first(), second(); }; };
    const auto nothing = [] {};
    const std::pair<const char*, std::function<void()>> passes[] = {
        {"filled", [&] { add(2100 + 333); }},
        {"nothing new", nothing},
        {"a new record", [&] { add(1); }},
        {"nothing new after it", nothing},
        {"the box below", set(kBelow, true)},
        {"nothing new over it", nothing},
        {"a new record over it", [&] { add(1); }},
        {"the box below gone", set(kBelow, false)},
        {"the box above", set(kAbove, true)},
        {"nothing new under it", nothing},
        {"a new record under it", [&] { add(1); }},
        {"the box above gone", set(kAbove, false)},
        {"nothing new again", nothing},
        {"the box below with a new record", both(set(kBelow, true), [&] { add(1); })},
        {"the box below gone again", set(kBelow, false)},
        {"nothing new once more", nothing},
        {"the trends gone", set(kTrends, false)},
        {"nothing new without them", nothing},
        {"the trends back", set(kTrends, true)},
        {"nothing new with them", nothing},
        {"a new record in a pass that ends", both(set(kEnd, true), [&] { add(1); })},
        {"nothing new in the pass after it", set(kEnd, false)},
    };
    for (const auto& [name, change] : passes) {
        SCOPED_TRACE(name);
        change();
        const int shown = pictureChanges;
        Step();
        if (Psb().GetBit(kEnd)) {
            ASSERT_EQ(pictureChanges, shown);
            continue;
        }

        // A first pass over the same records and bits.
        CRig fresh;
        PutFile(fresh.DataFolder() + "/RunData.vom", compiled);
        fresh.Load();
        for (const TrendShape& shape : shapes) {
            const int words = 4 + (shape.capacity + 1) * shape.RecordWords();
            for (int word = shape.first; word < shape.first + words; ++word)
                fresh.Psw().SetWord(word, Psw().GetWord(word));
        }
        for (const int bit : {kBelow, kAbove, kTrends})
            fresh.Psb().SetBit(bit, Psb().GetBit(bit));
        fresh.Step();
        ASSERT_EQ(Picture(), fresh.Picture());
    }
    SaveScreenshot(Picture(), "trends-left-as-they-stand");
}

} // namespace
} // namespace kestrum

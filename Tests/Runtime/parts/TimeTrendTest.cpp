#include "Runtime/parts/WatchTest.h"

#include "HmiExecute/core/Register.h"
#include "HmiExecute/parts/charts/trend/TrendBuffer.h"
#include "PlavEx/display/charts/UnitTimeChart.h"

#include <QImage>

#include <array>

namespace kestrum {
namespace {

/// A trend with a plot of 400 x 200 at (100, 100), three labels and three marks. A red line of words runs from 0 to
/// 100, a blue one of floats from -1 to 1. Its records begin at PSW1000.
class TimeTrendTest : public CWatchTest
{
protected:
    enum Kind { kPeriodic, kTriggered, kTable };
    enum Parameter { kFirstLabel = 5, kPointer = 8, kRedMarks = 12, kBlueMarks = 15 };
    static constexpr int kCapacity = 30;
    static constexpr int kRingWords = 9;
    static constexpr int kRing = 1000;

    /// The plot as a time trend from the toolbar holds it, with the block that reads the record at its pointer and,
    /// when it samples, the head and the tail of its ring.
    void Show(Kind kind, int span, TrendStyle redStyle = TrendStyle::Dot)
    {
        const bool hasGrid = kind != kTable;
        const bool sampled = kind != kTable;
        auto chart = m_project.Make<CUnitTimeChart>(hasGrid ? Rect{95, 100, 500, 305} : Rect{95, 90, 510, 305});
        chart->hasGrid = hasGrid;
        chart->timeGridCount = 4;
        chart->valueGridCount = 2;
        chart->gridColor = Rgb(150, 150, 150);
        chart->backColor = Rgb(255, 255, 220);
        chart->storageMode = sampled ? StorageMode::RotateOverwrite : StorageMode::FullStop;
        chart->samplingMode = kind == kTriggered ? SamplingMode::Triggered : SamplingMode::Periodic;
        chart->period = 2;
        chart->storageSize = kCapacity;
        chart->timeLabelFlags = 3;
        chart->baseAddress.value = kRing;
        chart->initialTime = span;
        const auto addLine = [&](ColorRef color, TrendStyle style, TrendScale scale) {
            tagTREND_INFO& line = chart->lines.emplace_back();
            line.color = color;
            line.style = style;
            line.scale = scale;
        };
        addLine(kRed, redStyle, {.dataType = SampleSize::Word, .format = OperandFormat::Unsigned, .maximum = 100});
        addLine(kBlue, TrendStyle::Fold,
                {.dataType = SampleSize::DWord,
                 .format = OperandFormat::Float,
                 .maximum = std::bit_cast<uint32_t>(1.0F),
                 .minimum = std::bit_cast<uint32_t>(-1.0F)});
        chart->SetTimeSections(2);
        chart->SetValueSections(2);

        auto record = m_project.Psw(0);
        record->SetMultiWordObject(kLocalLink);
        record->address.value = kRing;
        record->dataType = ::DataType::Regs;
        record->count = sampled ? kRingWords : 5;
        record->address.link.SetFpLink(chart.get(), &chart->currentAddress.link, ExPropType::Own);
        chart->AttachContained(chart->currentInfo.link, std::move(record));
        if (sampled) {
            for (auto [link, address] : {std::pair{&chart->head.link, kRing}, {&chart->tail.link, kRing + 2}}) {
                auto pointer = m_project.Psw(address);
                pointer->dataType = ::DataType::DWord;
                chart->AttachContained(*link, std::move(pointer));
            }
        }
        CWatchedGroup watched(m_project);
        watched.PostCommands();
        CUnitTimeChart& shown = watched.Add(std::move(chart));
        // Each property takes four words, where Param and TextParam look for it.
        for (int property = 0; property < shown.GetProperties().Count(); ++property)
            watched.Watch(shown, property, 4);
        Start(m_project.Compile());
        m_recorded = 0;
    }

    /// Samples at these seconds after noon, with the red value 50.
    void Record(std::initializer_list<int> seconds)
    {
        const auto bcd = [](int number) { return number / 10 * 16 + number % 10; };
        const auto slot = [](int number) { return 1004 + number % (kCapacity + 1) * kRingWords; };
        for (const int second : seconds) {
            const int wave = Field(std::sin(second / 3.0F) * 0.8F).value;
            SetWords(slot(++m_recorded),
                     {50, wave, wave >> 16, 0x2024, 5, 6, 0x12, bcd(second / 60), bcd(second % 60)});
        }
        SetWords(1000, {slot(m_recorded), 0, slot(std::max(m_recorded - kCapacity, 0))});
        Step();
    }

    QByteArray Labels()
    {
        return TextParam(kFirstLabel) + ' ' + TextParam(kFirstLabel + 1) + ' ' + TextParam(kFirstLabel + 2);
    }
    void Shoot(const QString& name) const { SaveScreenshot(Picture().copy(80, 80, 450, 240), name); }

    CTestProject m_project;
    int m_recorded = 0;
};

TEST_F(TimeTrendTest, PeriodicSamplesFillTheWindowWhichFollowsThemUnlessScrolled)
{
    Show(kPeriodic, 22);
    EXPECT_EQ(Labels(), "0 0 0");
    Record({});
    EXPECT_EQ(Extent(kBlue), Rect{});

    Record({0, 2, 4});
    EXPECT_EQ(Extent(kRed), (Rect{100, 200, 183, 203}));
    EXPECT_EQ(Labels(), "00:00 00:11 00:22");

    for (int second = 6; second <= 80; second += 2)
        Record({second});
    EXPECT_EQ(Labels(), "01:00 01:10 01:20");
    Shoot("trend-periodic");

    Command(0x10002);
    Record({82});
    EXPECT_EQ(Labels(), "00:44 00:54 01:04");
    Command(0x10002);
    Command(0x10002);
    EXPECT_EQ(Labels(), "00:24 00:34 00:44") << "the oldest that the ring still holds";
    Command(0x10009);
    EXPECT_EQ(Labels(), "01:02 01:12 01:22");

    // A tenth of six records is none, until pressing again has added up.
    Command(0x1401000A);
    const QByteArray narrowed = Labels();
    EXPECT_EQ(narrowed, "01:08 01:12 01:18");
    Command(0x10001);
    EXPECT_EQ(Labels(), narrowed);
    for (int press = 0; press < 6; ++press)
        Command(0x10001);
    EXPECT_EQ(Labels(), "01:06 01:10 01:16");
}

TEST_F(TimeTrendTest, TriggeredSamplesLieAtTheirTimes)
{
    Show(kTriggered, 40, TrendStyle::Column);
    Record({10, 11, 30});
    EXPECT_EQ(Labels(), "00:10 00:30 00:50");
    EXPECT_EQ(Extent(kRed), (Rect{100, 200, 303, 300}));

    Record({55, 58, 62, 70, 90});
    EXPECT_EQ(Labels(), "00:50 01:10 01:30");
    EXPECT_EQ(Extent(kRed).left, 147);
    EXPECT_EQ(Extent(kBlue).left, 100) << "the line comes in from the record before the window";
    Shoot("trend-triggered");
    Command(0x10001);
    EXPECT_EQ(Labels(), "00:30 00:50 01:10");
    Command(0x10004);
    Record({100});
    EXPECT_EQ(Labels(), "01:00 01:20 01:40");
}

TEST_F(TimeTrendTest, ATableAddsUpItsTimesAndEndsAtAZero)
{
    Show(kTable, 200);
    const int high = Field(0.5F).value >> 16;
    SetWords(1000, {25, 0, high, 0, 50, 75, 0, high, 1, 0, 99, 0, 0, 0, 0, 99, 0, 0, 0, 9});
    Command(0x10001);
    EXPECT_EQ(Labels(), "00:00 01:40 03:20");
    EXPECT_EQ(Extent(kRed), (Rect{200, 150, 323, 253}));
    EXPECT_EQ(Pixel(100, 200), kBlue);
    Shoot("trend-table");
    Command(0x10003);
    EXPECT_EQ(Labels(), "00:20 02:00 03:40");
    Command(0x1401000A);
    EXPECT_EQ(Labels(), "00:00 00:50 01:40");
    Command(0x0001000B);
    EXPECT_EQ(Labels(), "00:00 00:50 01:40");
}

TEST_F(TimeTrendTest, CommandsMoveAndHideEachScale)
{
    Show(kPeriodic, 22);
    Record({0, 2});
    const Rect unmoved = Extent(kRed);
    const std::array<int, 4> moves[] = {{0x10183, 100, 50, 0}, {0x10182, 180, 130, 80}, {0x1401018C, 155, 130, 105},
                                        {0x1018B, 100, 50, 0}, {0x10188, 140, 70, 0},   {0x10281, 140, 70, 0}};
    for (const auto& move : moves) {
        Command(move[0]);
        EXPECT_EQ((std::array{move[0], Param(kRedMarks), Param(kRedMarks + 1), Param(kRedMarks + 2)}), move);
        if (move[0] == 0x10182) {
            EXPECT_NE(Extent(kRed), unmoved) << "the dots follow their scale";
        }
    }
    EXPECT_FLOAT_EQ(std::bit_cast<float>(Param(kBlueMarks)), 1.2F);

    Command(0x1018A);
    EXPECT_EQ(Extent(kRed), Rect{});
    EXPECT_NE(Extent(kBlue), Rect{});
    Command(0x10089);
    EXPECT_NE(Extent(kRed), Rect{});
}

TEST(TrendBufferTest, WhatWasTakenOfARecordHoldsUntilItIsReadAgain)
{
    // Eight records of ten words. Each round writes some of them, keeps them, reads those written again, and takes
    // some; what was taken of a record must hold exactly while it hasn't been read again since, and nothing holds of
    // records kept afresh, here where the ring's span changes.
    constexpr int kPlaces = 8;
    constexpr int kWords = 10;
    CRegister area(CRegister::kWordArea);
    area.Allocate(200);
    TrendBuffer buffer;
    RecordSpan span{.first = 10, .last = 10 + (kPlaces - 1) * kWords, .step = kWords};
    std::array<bool, kPlaces> taken{};
    uint16_t value = 0;
    const auto round = [&](auto isWritten, auto isTakenNow, bool isAfresh) {
        std::array<bool, kPlaces> written{};
        for (int place = 0; place < kPlaces; ++place) {
            if (isWritten(place)) {
                area.SetWord(span.first + place * kWords + 3, ++value);
                written[place] = true;
            }
        }
        buffer.KeepRecords(&area, span, kWords);
        if (isAfresh) {
            EXPECT_TRUE(buffer.WrittenPlaces().empty());
            written = {};
            taken = {};
        }
        // Those read again: each written one, and any that shares a stretch of registers with one.
        for (const int64_t place : buffer.WrittenPlaces()) {
            written[place] = false;
            taken[place] = false;
        }
        ASSERT_EQ(std::ranges::count(written, true), 0);
        // A record can't be taken before it is read again.
        for (int place = 0; place < kPlaces; ++place) {
            if (!isTakenNow(place) && !buffer.IsKept(place))
                buffer.Take(place);
        }
        // From the fourth place on round the ring.
        buffer.KeepPlaces(3, kPlaces);
        for (int place = 0; place < kPlaces; ++place) {
            ASSERT_TRUE(buffer.IsKept(place)) << place;
            if (isTakenNow(place)) {
                buffer.Take(place);
                taken[place] = true;
            }
        }
        for (int place = 0; place < kPlaces; ++place)
            ASSERT_EQ(buffer.IsTaken(place), taken[place]) << "place " << place << ", value " << value;
    };

    buffer.KeepRecords(&area, span, kWords);
    for (int rounds = 0; rounds < 24; ++rounds) {
        const bool isAfresh = rounds == 12;
        if (isAfresh) {
            span.first += kWords;
            span.last += kWords;
        }
        round([&](int place) { return (place + rounds) % 5 == 0; },
              [&](int place) { return (place * 3 + rounds) % 4 == 0; }, isAfresh);
    }
}

} // namespace
} // namespace kestrum

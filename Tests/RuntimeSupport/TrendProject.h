#pragma once

#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Rig.h"

#include <bit>

namespace kestrum {

/// A time trend as the toolbar makes it, whose lines are words and double words of a ring or table in PSW.
struct TrendShape
{
    struct Line
    {
        ColorRef color = 0;
        TrendStyle style = TrendStyle::Fold;
        TrendScale scale;
    };

    Rect box;
    bool hasGrid = true;
    bool isTable = false;
    SamplingMode sampling = SamplingMode::Periodic;
    int capacity = 0;
    int first = 0;          ///< The word where the ring, or the table, begins.
    bool retentive = false; ///< Whether it lies in PFW, else in PSW.
    int span = 0;
    int period = 1;
    std::vector<Line> lines;
    /// The record block's address is the read pointer plus 0 rather than the pointer itself, so that the trend can't
    /// tell which records have changed: it reads every record of its window at every pass and draws its lines through
    /// their points.
    bool readsThroughSum = false;

    /// Words of the lines, and of the time: six in a ring, hours, minutes and seconds in a table.
    int ValueWords() const
    {
        int words = 0;
        for (const Line& line : lines)
            words += line.scale.dataType == SampleSize::DWord ? 2 : 1;
        return words;
    }
    int RecordWords() const { return ValueWords() + (isTable ? 3 : 6); }
    int Slot(int64_t number) const { return first + 4 + static_cast<int>(number % (capacity + 1)) * RecordWords(); }
};

/// The chart with its record block and, for a ring, its head and tail.
inline std::unique_ptr<CUnitTimeChart> MakeTimeTrend(CTestProject& project, const TrendShape& shape)
{
    auto chart = project.Make<CUnitTimeChart>(shape.box);
    chart->hasGrid = shape.hasGrid;
    chart->timeGridCount = 4;
    chart->valueGridCount = 3;
    chart->gridColor = Rgb(150, 150, 150);
    chart->backColor = Rgb(255, 255, 220);
    chart->storageMode = shape.isTable ? StorageMode::FullStop : StorageMode::RotateOverwrite;
    chart->samplingMode = shape.sampling;
    chart->period = shape.period;
    chart->storageSize = shape.capacity;
    chart->timeLabelFlags = shape.isTable ? 7 : 3;
    chart->baseAddress.value = shape.first;
    chart->initialTime = shape.span;
    for (const TrendShape::Line& line : shape.lines) {
        tagTREND_INFO& info = chart->lines.emplace_back();
        info.color = line.color;
        info.style = line.style;
        info.scale = line.scale;
    }
    chart->SetTimeSections(3);
    chart->SetValueSections(2);

    auto record = project.PswBlock(shape.first, shape.RecordWords());
    record->dataType = ::DataType::Regs;
    if (shape.retentive)
        record->objectType = kObjectPfw;
    if (shape.readsThroughSum) {
        auto sum = project.Make<CUnitActOpteGeneral>();
        sum->operand.link.SetFpLink(chart.get(), &chart->currentAddress.link, ExPropType::Own);
        sum->rightOperand.value = 0;
        record->AttachContained(record->address.link, std::move(sum));
    } else {
        record->address.link.SetFpLink(chart.get(), &chart->currentAddress.link, ExPropType::Own);
    }
    chart->AttachContained(chart->currentInfo.link, std::move(record));
    if (!shape.isTable) {
        for (auto [link, address] : {std::pair{&chart->head.link, shape.first}, {&chart->tail.link, shape.first + 2}}) {
            auto pointer = project.Psw(address);
            pointer->dataType = ::DataType::DWord;
            if (shape.retentive)
                pointer->objectType = kObjectPfw;
            chart->AttachContained(*link, std::move(pointer));
        }
    }
    return chart;
}

/// Adds the chart, its record block and, for a ring, its head and tail to a page.
inline CUnitTimeChart& AddTimeTrend(CTestProject& project, CHstyPic& page, const TrendShape& shape)
{
    return static_cast<CUnitTimeChart&>(*page.AddNewUnit(MakeTimeTrend(project, shape)).GetPart());
}

/// The value of each line in a record, and its time: seconds after midnight for a ring, since the record before
/// for a table.
struct TrendRecord
{
    std::vector<uint32_t> values;
    int seconds = 0;
};

/// Writes record `number` into its slot: from 1 in a ring, which then has the head moved to it and the tail behind the
/// oldest record that it still holds; from 0 in a table.
inline void WriteTrendRecord(CRegister& psw, const TrendShape& shape, int64_t number, const TrendRecord& record)
{
    const auto bcd = [](int value) { return value / 10 % 10 * 16 + value % 10; };
    int word = shape.isTable ? shape.first + static_cast<int>(number) * shape.RecordWords() : shape.Slot(number);
    for (size_t line = 0; line < shape.lines.size(); ++line) {
        if (shape.lines[line].scale.dataType == SampleSize::DWord) {
            psw.SetDWord(word, record.values[line]);
            word += 2;
        } else {
            psw.SetWord(word++, static_cast<uint16_t>(record.values[line]));
        }
    }
    const int seconds = record.seconds;
    if (shape.isTable) {
        for (const int field : {seconds / 3600, seconds / 60 % 60, seconds % 60})
            psw.SetWord(word++, static_cast<uint16_t>(field));
        return;
    }
    for (const int field : {0x2024, 5, 6, bcd(seconds / 3600), bcd(seconds / 60 % 60), bcd(seconds % 60)})
        psw.SetWord(word++, static_cast<uint16_t>(field));
    psw.SetDWord(shape.first, shape.Slot(number));
    psw.SetDWord(shape.first + 2, shape.Slot(std::max<int64_t>(number - shape.capacity, 0)));
}

/// An empty ring: head and tail on the first slot.
inline void ClearTrendRing(CRegister& psw, const TrendShape& shape)
{
    psw.SetDWord(shape.first, shape.Slot(0));
    psw.SetDWord(shape.first + 2, shape.Slot(0));
}

} // namespace kestrum

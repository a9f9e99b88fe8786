/*
 * Rebuilds the labels around a trend's chart and derives from the chart how long a record is and
 * how much room the whole group takes. A caller that edits a chart first saves the looks of its
 * value labels with ValueLabelLooks, then changes the chart, then hands the looks to Relayout.
 * Relayout drops all children but the chart and the first time label, makes the rest from the
 * marks and steps, and links each label to the mark that it shows. It sizes the record block and
 * the group last, since both depend on the finished lines and labels.
 */
#include "PlavEx/display/charts/TimeTrendLayout.h"

#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <bit>
#include <stdexcept>

namespace timetrend {

namespace {

constexpr int kLabelGap = 3;
constexpr int kTickRoom = 5;

/// "00:00:00" for hour, minute and second; the year takes four digits.
QString SampleText(uint32_t fields)
{
    // Runs from the year down to the second, so flags 0x21 give "0000:00". Without any of the six
    // bits a single "00" is left, so the text is never empty.
    QStringList parts;
    for (int bit = 5; bit >= 0; --bit) {
        if (fields & (1u << bit))
            parts << (bit == 5 ? "0000" : "00");
    }
    return parts.isEmpty() ? "00" : parts.join(':');
}

// CUnitTimeChart::PreviewOfValueMark recognises a mark by its address, so `mark` has to be the
// property inside the chart and not a copy of it.
void Follow(CUnitText& label, CUnitTimeChart& chart, const EXPROPERTY& mark)
{
    label.text.link.Reset();
    label.text.link.SetFpLink(&chart, &mark, ExPropType::Own);
}

// Copies the font, text colour and alignment only. The label is transparent whatever the style
// says, and its background colour isn't taken over.
std::unique_ptr<CUnitText> LabelLike(const CUnitText& style)
{
    auto label = std::make_unique<CUnitText>(style.GetOwner());
    label->font = style.font;
    label->foreColor.value = style.foreColor.value;
    label->transparent.value = true;
    label->hAlign.value = style.hAlign.value;
    label->vAlign.value = style.vAlign.value;
    return label;
}

} // namespace

void TakeValueLook(CUnitText& label, const CUnitText& look)
{
    label.font = look.font;
    label.foreColor.value = look.foreColor.value;
    label.backColor.value = look.backColor.value;
    label.transparent.value = look.transparent.value;
    label.hAlign.value = look.hAlign.value;
    label.vAlign.value = look.vAlign.value;
    label.SetDigits(look.digits.value, look.decimals.value);
    label.leadingZero.value = look.leadingZero.value;
}

namespace {

// The label needs its final text before this call, since its size is measured here. A text 40 wide
// centred on x = 100 starts at 80; y is the top edge.
void PlaceCentred(CUnitText& label, int x, int y)
{
    const QSize size = label.MeasureDisplayText();
    label.SetStoredRect(Rect::FromSize(x - size.width() / 2, y, size.width(), size.height()));
}

} // namespace

int TimeLabelCount(const CUnitTimeChart& chart)
{
    // Labels stand at mark 0 and then at every step. Six marks with a step of 2 give 5 / 2 + 1 = 3
    // labels, at marks 0, 2 and 4; a step of 0 turns the labels off.
    return chart.timeLabelStep > 0 ? (int(chart.timeMarks.size()) - 1) / chart.timeLabelStep + 1 : 0;
}

int ValueLabelCount(const CUnitTimeChart& chart)
{
    return chart.valueLabelStep > 0 ? (chart.GetValueMarkCount() - 1) / chart.valueLabelStep + 1 : 0;
}

std::vector<int> LineWords(const CUnitTimeChart& chart)
{
    return LineWords(chart.lines);
}

std::vector<int> LineWords(const std::vector<tagTREND_INFO>& lines)
{
    std::vector<int> words;
    // Carries over from line to line, so that a line without a scale repeats the size before it.
    // DWord, no scale, Word gives 2, 2, 1; lines ahead of the first scale count as one word.
    int size = 1;
    for (const tagTREND_INFO& line : lines) {
        if (line.scale)
            size = line.scale->dataType == SampleSize::DWord ? 2 : 1;
        words.push_back(size);
    }
    return words;
}

int RecordWords(const CUnitTimeChart& chart)
{
    return RecordWords(chart, chart.lines);
}

int RecordWords(const CUnitTimeChart& chart, const std::vector<tagTREND_INFO>& lines)
{
    // Only a ring has the fixed clock words; otherwise each field shown by the time labels takes
    // one. With flags 0x07, a Word line and a DWord line, a record has 3 + 1 + 2 = 6 words, and in
    // a ring 6 + 1 + 2 = 9.
    int words = chart.storageMode == StorageMode::RotateOverwrite ? kSampledClockWords
                                                                  : std::popcount(chart.timeLabelFlags & 0x3F);
    for (const int size : LineWords(lines))
        words += size;
    return words;
}

std::unique_ptr<CUnitText> NewValueLook(const CUnitText& firstTimeLabel, const TrendScale& scale)
{
    std::unique_ptr<CUnitText> look = LabelLike(firstTimeLabel);
    look->displayMode = TextMode::Number;
    look->dataFormat = scale.format;
    // A Float scale gets one decimal and more digits; the other formats show whole numbers.
    const bool real = scale.format == OperandFormat::Float;
    look->SetDigits(real ? 5 : 3, real ? 1 : 0);
    look->text.value = "000";
    return look;
}

std::vector<std::unique_ptr<CUnitText>> ValueLabelLooks(CUnit& trend)
{
    const CUnitTimeChart& chart = Chart(trend);
    std::vector<std::unique_ptr<CUnitText>> looks;
    const int perLine = ValueLabelCount(chart);
    int child = 1 + TimeLabelCount(chart);
    for (const tagTREND_INFO& line : chart.lines) {
        const auto* first = trend.GetChild<CUnitText>(child);
        if (!line.scale || !line.scale->showScale || perLine == 0 || !first) {
            // The empty entry keeps the result parallel to chart.lines. `child` stays where it is,
            // because a line without value labels has no children to step over.
            looks.emplace_back();
            continue;
        }
        // The look goes into a label of its own, because Relayout removes the old labels from the
        // group before it reads the looks.
        auto look = NewValueLook(*first, *line.scale);
        TakeValueLook(*look, *first);
        looks.push_back(std::move(look));
        child += perLine;
    }
    return looks;
}

CUnitTimeChart& Chart(CUnit& trend)
{
    if (auto* chart = trend.GetChild<CUnitTimeChart>(0))
        return *chart;
    throw std::out_of_range("A time trend begins with its chart");
}

CUnitActVar& RecordBlock(CUnitTimeChart& chart)
{
    if (auto* block = chart.currentInfo.link.GetContainUnit<CUnitActVar>())
        return *block;
    throw std::out_of_range("A time chart reads its records through a block");
}

void Relayout(CUnit& trend, const std::vector<const CUnitText*>& looks)
{
    CUnitTimeChart& chart = Chart(trend);
    auto* first = trend.GetChild<CUnitText>(1);
    if (!first)
        throw std::out_of_range("A time trend has its first time label");
    // The check above has shown that there are at least two children, so this can only shorten the
    // list.
    trend.children.resize(2);

    // These are the same insets that CUnitTimeChart::OnDraw uses for its ticks and arrows. If one
    // side changes alone, the labels no longer stand at their ticks.
    const Rect area = chart.GetStoredRect();
    const Rect plot{area.left + kTickRoom, chart.hasGrid ? area.top : area.top + 7,
                    chart.hasGrid ? area.right : area.right - 7, area.bottom - kTickRoom};

    // Time labels, under their marks.
    const int timeLabels = TimeLabelCount(chart);
    // At least 1, since label positions are divided by it and a single mark makes no section.
    const int sections = std::max(int(chart.timeMarks.size()) - 1, 1);
    first->displayMode = TextMode::Text;
    first->text.value = SampleText(chart.timeLabelFlags);
    first->visible = timeLabels > 0;
    first->control.value = timeLabels > 0;
    for (int index = 0; index < timeLabels; ++index) {
        // The first label is reused and serves as the pattern for the others, which is why it
        // stays in the group even when no time label is shown.
        CUnitText& label = index == 0 ? *first : trend.AddChild(LabelLike(*first));
        label.displayMode = TextMode::Text;
        label.text.value = first->text.value;
        // The editor shows a followed text as that many placeholders.
        label.SetDigits(int(first->text.value.size()), 0);
        const int mark = index * chart.timeLabelStep;
        // The digits and the link are set before the label is placed, since PlaceCentred measures
        // the text as displayed. On a plot 300 wide with six marks and a step of 2, the labels are
        // centred 0, 120 and 240 from its left.
        Follow(label, chart, chart.timeMarks.at(mark).link);
        PlaceCentred(label, plot.left + int(double(mark) * plot.Width() / sections), area.bottom + kLabelGap);
    }
    if (timeLabels == 0)
        first->text.link.Reset();

    // Value labels, at the left of the plot, one column for each line that shows its scale.
    const int valueLabels = ValueLabelCount(chart);
    const int valueSections = std::max(chart.GetValueMarkCount() - 1, 1);
    // The right edge of the next column; it moves left by each column's width and a gap.
    int column = area.left - kLabelGap;
    for (size_t lineIndex = 0; lineIndex < chart.lines.size(); ++lineIndex) {
        tagTREND_INFO& line = chart.lines[lineIndex];
        if (!line.scale || !line.scale->showScale || valueLabels == 0)
            continue;
        const CUnitText* look = lineIndex < looks.size() ? looks[lineIndex] : nullptr;
        int widest = 0;
        std::vector<CUnitText*> labels;
        // Each scale must already hold as many marks as the chart counts, or marks.at throws
        // std::out_of_range.
        for (int index = 0; index < valueLabels; ++index) {
            CUnitText& label = trend.AddChild(NewValueLook(*first, *line.scale));
            if (look)
                TakeValueLook(label, *look);
            // The chart publishes the marks from the top down.
            Follow(label, chart, line.scale->marks.at(index * chart.valueLabelStep).link);
            widest = std::max(widest, label.MeasureFollowedNumber().width());
            labels.push_back(&label);
        }
        // A second pass, since the common width is known only once all labels of the line have
        // been measured. Index 0 is at the top: with six marks, a step of 1 and a plot 200 high,
        // the labels are 40 apart.
        for (int index = 0; index < valueLabels; ++index) {
            CUnitText& label = *labels[index];
            const QSize size = label.MeasureFollowedNumber();
            const int y = plot.top + int(double(index * chart.valueLabelStep) * plot.Height() / valueSections);
            label.SetStoredRect(Rect::FromSize(column - widest, y - size.height() / 2, widest, size.height()));
        }
        column -= widest + kLabelGap;
    }

    // The block has to cover exactly one record, whose length changes with the lines, the time
    // fields and the storage mode.
    RecordBlock(chart).count = RecordWords(chart);
    Rect bounds = trend.children.front()->GetStoredRect();
    for (const UnitPtr& child : trend.children) {
        // The first time label is hidden when there are no time labels, and must not enlarge the
        // group then.
        if (child->visible)
            bounds = bounds.United(child->GetStoredRect());
    }
    // The editor lists the trend's registers from its corner down: they get their room above the scale and the plot,
    // the ring's too once the download has placed the ring among the system registers, which aren't listed, so that
    // the trend keeps its size.
    QStringList registers = RegisterLabels(trend);
    for (const EXPROPERTY* link : {&chart.currentInfo.link, &chart.head.link, &chart.tail.link}) {
        if (const auto* ring = link->GetContainUnit<CUnitActVar>())
            registers.append(ring->GetText());
    }
    // A ring block may be in the list already, and several links can lead to the same text; each
    // text gets one line only. Three texts at a line spacing of 16 raise the top by 3 * 16 + 3 =
    // 51.
    registers.removeDuplicates();
    if (!registers.isEmpty())
        bounds.top -= int(registers.size()) * QFontMetrics(QGuiApplication::font()).lineSpacing() + kLabelGap;
    trend.SetStoredRect(bounds);
}

} // namespace timetrend

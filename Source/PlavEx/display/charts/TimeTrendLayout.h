#pragma once

#include <memory>
#include <vector>

class CUnit;
class CUnitActVar;
class CUnitText;
class CUnitTimeChart;
struct TrendScale;
struct tagTREND_INFO;

/// A time trend is a group: (1) the chart, then its time labels from (2), then the value labels of each line that
/// shows a scale. Each label shows what the chart publishes for its mark. The chart reads its records through (1, -1),
/// a block at the chart's read address, and its head and tail through (1, -2) and (1, -3).
namespace timetrend {

/// Clock words in a sampled ring: a record carries year to second, whatever the labels show.
constexpr int kSampledClockWords = 6;

int TimeLabelCount(const CUnitTimeChart& chart);
int ValueLabelCount(const CUnitTimeChart& chart);
/// Of a record: the values of the lines, a line without a scale of its own taking the size of the one before, then
/// the time words.
int RecordWords(const CUnitTimeChart& chart);
/// The same, were the chart to draw these lines.
int RecordWords(const CUnitTimeChart& chart, const std::vector<tagTREND_INFO>& lines);
/// The size of a line's values in words, 1 or 2; by the scale that it uses.
std::vector<int> LineWords(const CUnitTimeChart& chart);
std::vector<int> LineWords(const std::vector<tagTREND_INFO>& lines);

CUnitTimeChart& Chart(CUnit& trend);
/// The block that reads a record; throws CShapeError-like std::out_of_range when the part lacks it.
CUnitActVar& RecordBlock(CUnitTimeChart& chart);

/// The look of a line's value labels (font, colour, digits, leading zero) where it has none of its own: the first
/// time label's font and colour, and the line's format.
std::unique_ptr<CUnitText> NewValueLook(const CUnitText& firstTimeLabel, const TrendScale& scale);
/// Gives a value label the font, colours, alignment and digits of a look.
void TakeValueLook(CUnitText& label, const CUnitText& look);
/// For each line of the chart, the look of its first value label, or null. Read it before the marks, steps or lines of
/// the chart change, since they say which labels are whose.
std::vector<std::unique_ptr<CUnitText>> ValueLabelLooks(CUnit& trend);

/// Makes the labels anew from the chart's marks and steps: the time labels in the look of the first time label, which
/// stays, hidden when there are no time labels; the value labels of line i in `looks[i]`, or in a new look without
/// one. Also sizes the record block, and the group to its members and, above them, the lines of its registers.
void Relayout(CUnit& trend, const std::vector<const CUnitText*>& looks = {});

} // namespace timetrend

#pragma once

#include "Platform/FontRecord.h"
#include "Platform/Rect.h"

#include <optional>
#include <vector>

class CUnit;
class CUnitActConvert;
class CUnitActOpteGeneral;
class CUnitActQueueLocate;
class CUnitActQueuePick;
class CUnitActVar;
class CUnitActVarWrite;
class CUnitAlterIf;
class CUnitPaint;
class CUnitPaintLine;
class CUnitText;
class CUnitTrend;

/// A history trend is a group that draws a page of the records which its sampling part keeps in a ring:
///
///   (1)          the frame, around the plot of every line
///   (2)          the location, which keeps the page and the cursor; it reads the ring's head and tail through (2, -1)
///                and (2, -2), and the keys move it
///   (3)          the time labels, shown or not: (3, 1, 1) the time of the page's first record, (3, 1, 2) of its last;
///                each of ten cells, the date and the time in two rows of number, "-", number, "-", number
///   (4)          the current data, shown or not: (4, 1, 1) the cursor line, (4, 1, 2) the write of the record at the
///                cursor into the registers of the current data
///   (5)          the keys: previous page, previous record, next record, next page
///   (6) on       the lines, one for each source
///
/// A line (template 81) is a trend whose pick (-1) walks the page from its end back to the record before it, reading
/// each record's value through its structure (-1, -1): the member (-1, -1, -1) reads at the record's address plus the
/// value's offset, (-1, -1, -1, -1). Its conversion (-2) makes a value a height within the plot. A number of a label
/// reads its clock word at the address of the first or the last record plus the word's offset.
namespace historytrend {

constexpr int kFirstLine = 5;
constexpr int kClockWords = 6;
constexpr int kLabelCells = 10;
/// A trend draws its first and last value this far inside its box.
constexpr int kPlotMargin = 10;

enum class TimePlace { Top, Bottom, None };

/// Which clock word a cell of a label shows, from 0 for the year to 5 for the second; none for a separator.
std::optional<int> ClockWordOfCell(int cell);

/// The members of the group; each throws std::out_of_range when the part lacks it.
CUnitPaint& Frame(CUnit& trend);
CUnitActQueueLocate& Location(CUnit& trend);
CUnitAlterIf& Labels(CUnit& trend);
CUnit& Label(CUnit& trend, int which);
CUnitText& LabelCell(CUnit& trend, int which, int cell);
/// The clock word's read of a number cell (1, 3, 5 of a row), and the calculation of its address.
CUnitActVar& CellWord(CUnitText& cell);
CUnitActOpteGeneral& CellOffset(CUnitText& cell);
CUnitAlterIf& Current(CUnit& trend);
CUnitPaintLine& Cursor(CUnit& trend);
CUnitActVarWrite& CurrentCopy(CUnit& trend);
/// The block read of the record at the cursor.
CUnitActVar& CurrentRecord(CUnit& trend);
CUnit& Keys(CUnit& trend);
/// The cursor's place in pixels: (frame x) + margin + row × (frame width − 2 margins) / (page − 1). The last
/// calculation of the chain that computes it, whose right operand is the page's last row.
CUnitActOpteGeneral& CursorDivision(CUnit& trend);

std::vector<CUnitTrend*> Lines(CUnit& trend);
CUnitActQueuePick& PickOf(CUnitTrend& line);
CUnitActVar& SampleOf(CUnitTrend& line);
CUnitActOpteGeneral& OffsetOf(CUnitTrend& line);
CUnitActConvert& HeightOf(CUnitTrend& line);
/// Reaches all of the above, so that a sheet fails before it changes anything.
void CheckShape(CUnit& trend);
void CheckLineShape(CUnitTrend& line);

/// Makes the line's pick walk the location's page, from its end back to the record before it.
void JoinPage(CUnitTrend& line, CUnitActQueueLocate& location);

/// Where the labels stand; hidden ones have none.
TimePlace GetTimePlace(CUnit& trend);
/// The time font, that of the first label's first cell.
FontRecord GetTimeFont(CUnit& trend);
/// The rectangle that Relayout would give the group, which stays as it is.
Rect LaidOutRect(CUnit& trend, TimePlace place, const FontRecord& font);
/// Gives every cell the font, then lays out the labels, the cursor, the keys and the lines on the frame, and sizes the
/// group to what it shows.
void Relayout(CUnit& trend, TimePlace place, const FontRecord& font);

} // namespace historytrend

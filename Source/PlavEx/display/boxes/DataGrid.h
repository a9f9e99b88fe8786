#pragma once

#include "Platform/FontRecord.h"
#include "PlavEx/display/text/TextFormat.h"
#include "PlavEx/display/text/TextRendering.h"
#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/Unit.h"

#include <QStringList>

class CUnitActArray;
class CUnitActOpteGeneral;
class CUnitActQueuePick;
class CUnitActStruct;
class CUnitActVar;
class CUnitPaintLine;
class CUnitTable;
class CUnitText;

/// A data grid shows a block of registers as a table: a record in each row, a value of it in each column. Its tree
/// has a fixed shape, which docs/templates.md describes with what each part does while the panel runs; the sheets of
/// the grid reach into it by position, and so does everything here.
///
/// The extended grid has the same shape, but reads its records one by one out of a ring that the PLC may keep, and
/// shows a column as a number, a string of registers or a time; the operator can't type into it.
namespace datagrid {

/// What a value column holds, in the numbering that a grid keeps. An extended grid's String is Text.
enum class ColumnType : int32_t { Bool = 0, Byte = 1, Word = 2, DWord = 3, Text = 4 };

/// The part templates of a modifiable grid: what a touch runs, and for each column its input and its display.
constexpr int kInputStructureTemplate = 137;
constexpr int kInputPartTemplate = 136;
constexpr int kDisplayPartTemplate = 135;

/// Every cell is a child of the table, and a part counts its children in 16 bits.
constexpr int kMostChildren = 65535;
/// On the panel an array holds the length of its element in 16 bits, and the shown rows are one element.
constexpr int kMostShownBytes = 65535;
/// On the panel a link names its part by a 16-bit number within the grid, of which 0xFFFF names none.
constexpr int kMostPanelParts = 65535;

struct Column
{
    /// Titles in several languages, when the grid has them; else the title alone counts.
    bool multiLanguage = false;
    QStringList texts;
    QString title;
    int width = 50;
    OperandFormat format = OperandFormat::Dec;
    int digits = 5;
    int decimals = 2;
    ColumnType type = ColumnType::Bool;
    HorAlign align = HorAlign::Left;
    // Of an extended grid alone. A time takes six registers, year to second.
    bool time = false;
    TextTimeFormat timeFormat = TextTimeFormat::HourToSecond;
    /// A String column's registers hold two-byte Chinese characters.
    bool useChinese = false;

    bool operator==(const Column&) const = default;
};

/// The fixed members of a grid. Throws std::out_of_range when the part lacks one.
struct Parts
{
    explicit Parts(CUnit& grid);

    CUnit& grid;
    /// The first register of the block, at (1, 1, -1).
    CUnitActVar& registerVariable;
    /// (2): the whole block of the shown rows, which (2, -1) reads.
    CUnitActArray& readUnit;
    /// An extended grid's (2, -1): the pick that copies the shown records out of their ring; null in a data grid.
    CUnitActQueuePick* records;
    /// The data grid's (2, -1), which reads the block; the extended grid's (2, -1, -1), which reads one record.
    CUnitActVar& readVariable;
    /// A data grid's (2, -1, -1): the register's address, plus the first shown row times the element sum
    /// (2, -1, -1, -1). Null in an extended grid.
    CUnitActOpteGeneral* readAddress;
    CUnitActOpteGeneral* elementSum;
    CUnitTable& table;
    /// (3, -1): the value of the column being drawn, from the row being drawn (3, -1, -1).
    CUnitActStruct& layout;
    CUnitActArray& rowArray;
    /// (4): one display part for each column of a modifiable grid.
    CUnit& inputLayer;
    CUnitPaintLine& top;
    CUnitPaintLine& bottom;
    CUnitPaintLine& left;
    CUnitPaintLine& right;

    /// The table's first child: a placeholder, or what a touch runs.
    CUnit& InputStructure() const;
    bool IsModifiable() const;
    bool IsExtended() const { return records != nullptr; }
    /// The table's children from the first cell of the value columns on.
    int FirstValueChild() const;
};

/// Registers of one value, bytes of it, and the two multiplied by the register's element size.
struct Measure
{
    int elementSum = 0;
    int registers = 0;
    int bytes = 0;

    Measure& operator+=(const Measure& other);
};

/// What a value of the type takes in the register's device: a word for a WORD column, two for any other.
Measure MeasureColumnData(const CUnitActVar& readVariable, ColumnType type);
/// Of a whole row, by the grid's column descriptors.
Measure MeasureRow(const Parts& parts);
/// Sizes the read, the row array and the element sums for the rows that are shown; of an extended grid, the pick
/// of its records too.
void ApplyDataSizes(const Parts& parts);

/// A record of an extended grid holds 8 bits' worth of registers, which is what its ring counts in a slot.
constexpr int kMostRecordRegisters = 255;
/// What a column takes of a record on the Column page, in registers.
int ColumnRegisters(const Column& column);
/// The registers of an extended grid's record, by its column descriptors.
int RecordRegisters(const Parts& parts);
/// The PLC keeps an extended grid's records as a ring, whose start and end it holds in the four words at the
/// grid's register.
bool ReadCircularBuffer(const Parts& parts);

std::unique_ptr<CUnitText> NewNumberCell(const CUnitTable& table);
std::unique_ptr<CUnitText> NewDataCell(const CUnitTable& table);
std::unique_ptr<CUnitText> NewTextCell(const CUnitTable& table);

/// The title font to the title cells, the cell font to the others and to what the inputs show.
void ApplyGridFonts(const Parts& parts, const FontRecord& titleFont, const FontRecord& cellFont);
/// The border and the lines between the columns and the rows, the size of the grid, and the links that follow the
/// table's cells.
void RelayoutGridFrame(const Parts& parts);

/// The grid's register variable takes `source`; the read, the inputs and the sizes follow it.
void ApplyRegister(const Parts& parts, const CUnitActVar& source);

/// The registers that the grid's records take from its register on, the ring's pointers among them: what one copy
/// of the grid in a batch takes.
int RegisterSpan(const Parts& parts);
/// Brings the read, the inputs and the ring back to the grid's register after its registers were shifted or
/// replaced one by one, as a copy in a batch is: the addresses that they compute from are no registers, and
/// would stay on the original's.
void FollowRegister(const Parts& parts);

/// The cell's text in the editor's language.
QString CellText(const CUnitText& cell);

std::vector<Column> ReadColumns(const Parts& parts);
/// The keyboard window that the inputs open, or -1 when the grid isn't modifiable.
int ReadKeyboard(const Parts& parts);

/// What the Column page writes.
struct ColumnSettings
{
    std::vector<Column> columns;
    bool modifiable = false;
    int keyboard = -1;
    FontRecord titleFont;
    FontRecord cellFont;
    /// Of an extended grid alone.
    bool circularBuffer = false;
};

/// Writes the columns and the input layer. Every part template that it needs is read first: answers the message
/// for the user, and changes nothing, when one is missing or isn't built like one.
QString ApplyColumns(const Parts& parts, const ColumnSettings& settings);

/// The name of a row of the static column, in one language or in several.
struct RowName
{
    QString text;
    bool multiLanguage = false;
    QStringList texts;

    bool operator==(const RowName&) const = default;
};

/// The rows and the two columns at the left, which the Common page sets.
struct Common
{
    int totalRows = 1;
    int visibleRows = 1;
    bool titleRow = true;
    int titleHeight = 20;
    int cellHeight = 20;
    bool boldBorder = false;
    bool autoIncrement = false;
    int autoIncrementWidth = 0;
    QString autoIncrementTitle;
    /// Titles in several languages, when the title has them.
    bool autoIncrementMulti = false;
    QStringList autoIncrementTexts;
    bool staticColumn = false;
    int staticWidth = 0;
    QString staticTitle;
    bool staticMulti = false;
    QStringList staticTexts;
    /// One for each of the total rows.
    std::vector<RowName> rowNames;
    FontRecord titleFont;
    FontRecord cellFont;
};

/// The heights and fixed widths follow the grid's present size.
Common ReadCommon(const Parts& parts);
/// The first title cell's font, and the first other cell's.
std::pair<FontRecord, FontRecord> ReadFonts(const Parts& parts);
/// Rebuilds the cells of every column for the rows and columns that `common` sets.
void ApplyCommon(const Parts& parts, const Common& common);

/// The table's children for those rows and `columns` value columns: the placeholder or input structure first.
int ChildCount(const Common& common, int columns);
/// The parts that the grid goes to the panel as with those rows and columns, its cells, its lines and the inputs
/// of its columns among them.
int64_t PanelPartCount(const Parts& parts, const Common& common, size_t columns, bool modifiable);
/// Why the panel can't hold the grid with those rows and columns, for the user; empty when it can.
QString ShapeProblem(const Parts& parts, const Common& common, const std::vector<Column>& columns, bool modifiable);

/// The name of a static row that was never given one.
QString DefaultRowName(int row);

} // namespace datagrid

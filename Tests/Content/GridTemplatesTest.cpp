#include "Content/ContentTest.h"

#include "KeypadSupport/Keypad.h"
#include "PlavEx/display/boxes/DataGrid.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/actions/UnitActDatalocationInput.h"
#include "PlavEx/project/HstyUnit.h"
#include "ProjectSupport/GridProject.h"
#include "Support/Test.h"

namespace {

constexpr int kGrid = 134;
constexpr int kEventButton = 102;
constexpr int kNextPage = 2;
constexpr int kColumns = 3;
constexpr int kRows = 12;
constexpr int kShownRows = 6;

CUnitActDatalocationInput* FindCommand(CUnit& part)
{
    if (auto* command = dynamic_cast<CUnitActDatalocationInput*>(&part))
        return command;
    for (UnitList* list : {&part.children, &part.contained}) {
        for (const UnitPtr& member : *list) {
            if (auto* command = FindCommand(*member))
                return command;
        }
    }
    return nullptr;
}

class GridTemplatesTest : public ContentTest
{
protected:
    /// Three word columns of twelve records, six shown, from kRegister on; the operator can type into them.
    /// A grid of the template with kRows records, kShownRows of them shown; `more` may change more of it first.
    CUnit& InsertRows(int templateNumber, QPoint place, const std::function<void(datagrid::Common&)>& more = {})
    {
        CUnit& grid = Insert(templateNumber, place);
        datagrid::Parts parts(grid);
        datagrid::Common common = datagrid::ReadCommon(parts);
        common.totalRows = kRows;
        common.visibleRows = kShownRows;
        if (more)
            more(common);
        datagrid::ApplyCommon(parts, common);
        return grid;
    }

    CUnit& InsertGrid(bool modifiable, int columnWidth = 70)
    {
        CUnit& grid = InsertRows(kGrid, {40, 40}, [](datagrid::Common& common) {
            common.autoIncrement = true;
            common.autoIncrementWidth = 30;
        });
        datagrid::Parts parts(grid);
        datagrid::ColumnSettings settings{.modifiable = modifiable, .keyboard = 60006};
        for (int i = 0; i < kColumns; ++i) {
            settings.columns.push_back({.title = QString("C%1").arg(i + 1),
                                        .width = columnWidth,
                                        .decimals = 0,
                                        .type = datagrid::ColumnType::Word,
                                        .align = HorAlign::Right});
        }
        std::tie(settings.titleFont, settings.cellFont) = datagrid::ReadFonts(parts);
        EXPECT_EQ(datagrid::ApplyColumns(parts, settings), "");
        return grid;
    }

    /// The data cell of a shown row and a column, both counted from 0.
    static CUnitText& Cell(CUnit& grid, int row, int column)
    {
        datagrid::Parts parts(grid);
        const int child = parts.FirstValueChild() + column * (kShownRows + 1) + 1 + row;
        return *parts.table.GetChild<CUnitText>(child);
    }

    /// The cell's rectangle holds the lines of the grid at its top and left.
    testing::AssertionResult ShowsIn(const CUnitText& cell, const QString& expected)
    {
        CUnitText inside(*m_project);
        inside.CopyTextFrom(cell);
        const Rect rect = cell.GetStoredRect();
        inside.SetStoredRect(Rect::FromSize(rect.left + 1, rect.top + 1, rect.Width() - 1, rect.Height() - 1));
        return Shows(inside, expected);
    }

    static int Register(int row, int column) { return kRegister + row * kColumns + column; }

    void FillRegisters()
    {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column)
                Psw().SetWord(Register(row, column), uint16_t(100 * (row + 1) + column + 1));
        }
    }

    /// Every register of the grid holds what FillRegisters put there, but the one at `row` and `column`.
    testing::AssertionResult OnlyChanged(int row, int column, int value)
    {
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const int expected = r == row && c == column ? value : 100 * (r + 1) + c + 1;
                if (Psw().GetWord(Register(r, c)) != expected)
                    return testing::AssertionFailure()
                           << "row " << r << ", column " << c << " holds " << Psw().GetWord(Register(r, c));
            }
        }
        return testing::AssertionSuccess();
    }
};

TEST_F(GridTemplatesTest, ShowsConsecutiveRecordsAndPagesThroughThem)
{
    CUnit& grid = InsertGrid(false);
    CUnit& button = Insert(kEventButton, {400, 300});
    FindCommand(button)->operand.value = kNextPage;
    Run();
    FillRegisters();
    Step();
    Step();
    EXPECT_TRUE(MatchesReference(Picture(), "grid-first-page"));

    EXPECT_TRUE(ShowsIn(Cell(grid, 0, 0), "101"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 4, 1), "502"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 5, 2), "603"));

    Tap(Middle(button));
    Step();
    Step();
    EXPECT_TRUE(MatchesReference(Picture(), "grid-second-page"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 0, 0), "701"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 5, 2), "1203"));
    // The last page stays.
    Tap(Middle(button));
    Step();
    Step();
    EXPECT_TRUE(ShowsIn(Cell(grid, 0, 0), "701"));
}

TEST_F(GridTemplatesTest, EnterWritesTheTouchedCellsRegisterAndEscapeNothing)
{
    CUnit& grid = InsertGrid(true);
    CUnit& button = Insert(kEventButton, {400, 300});
    FindCommand(button)->operand.value = kNextPage;
    Run();
    FillRegisters();
    Step();

    Tap(Middle(Cell(grid, 4, 1)));
    kestrum::TypeOnKeypad(*this, *m_project, "4321");
    Step();
    EXPECT_TRUE(MatchesReference(Picture(), "grid-typing"));
    kestrum::TypeOnKeypad(*this, *m_project, "\r");
    Step();
    EXPECT_TRUE(OnlyChanged(4, 1, 4321));
    EXPECT_TRUE(ShowsIn(Cell(grid, 4, 1), "4321"));

    Tap(Middle(Cell(grid, 2, 0)));
    kestrum::TypeOnKeypad(*this, *m_project, "99\x1b");
    Step();
    EXPECT_TRUE(OnlyChanged(4, 1, 4321));

    // On the second page, the touched row counts from the first shown one.
    Tap(Middle(button));
    Step();
    Tap(Middle(Cell(grid, 1, 2)));
    kestrum::TypeOnKeypad(*this, *m_project, "7\r");
    Step();
    EXPECT_EQ(Psw().GetWord(Register(7, 2)), 7);
    EXPECT_EQ(Psw().GetWord(Register(1, 2)), 203);
}

TEST_F(GridTemplatesTest, AColumnThatTheScreensEdgeCutsStartsItsInputFromTheTouchedValue)
{
    CUnit& grid = InsertGrid(true, 140);
    // The last column starts five pixels before the right edge, and its numbers stand right, past it.
    grid.MoveTo({795 - 30 - 2 * 140, 40});
    Run();
    FillRegisters();
    Step();
    Step();

    const Rect cell = Cell(grid, 3, 2).GetStoredRect();
    Tap({797, cell.Center().y()});
    // A first backspace keeps the text that the input started from, and shows it.
    kestrum::TypeOnKeypad(*this, *m_project, "\b");
    Step();
    SaveScreenshot(Picture(), "grid-cut-column-input");
    std::vector<uint8_t> echo(3);
    Psw().Read(420, echo);
    EXPECT_EQ(std::string(echo.begin(), echo.end()), "403");
    kestrum::TypeOnKeypad(*this, *m_project, "\r");
    Step();
    EXPECT_TRUE(OnlyChanged(-1, -1, 0)) << "entered as it started";
}

TEST_F(GridTemplatesTest, ACellRefusesANumberThatItsColumnsDataTypeCantHold)
{
    using enum OperandFormat;
    using datagrid::ColumnType;
    const struct
    {
        OperandFormat format;
        ColumnType type;
        int offset; ///< Of the column's registers in a row.
    } columns[] = {{Dec, ColumnType::Word, 0},
                   {Unsigned, ColumnType::Word, 1},
                   {Hex, ColumnType::Word, 2},
                   {Dec, ColumnType::DWord, 3},
                   {Unsigned, ColumnType::DWord, 5}};
    CUnit& grid = InsertRows(kGrid, {10, 40});
    datagrid::Parts parts(grid);
    datagrid::ColumnSettings settings{.modifiable = true, .keyboard = 60006};
    for (const auto& column : columns) {
        const bool wide = column.type == ColumnType::DWord;
        settings.columns.push_back({.width = wide ? 120 : 70,
                                    .format = column.format,
                                    .digits = wide ? 10 : 5,
                                    .decimals = 0,
                                    .type = column.type});
    }
    std::tie(settings.titleFont, settings.cellFont) = datagrid::ReadFonts(parts);
    ASSERT_EQ(datagrid::ApplyColumns(parts, settings), "");
    Run();
    Step();

    const struct
    {
        int column;
        const char* typed;
        std::optional<uint32_t> stored; ///< None: refused.
    } cases[] = {
        {0, "32767", 32767},
        {0, "-32768", 0x8000},
        {0, "40000", {}},
        {0, "-32769", {}},
        {1, "65535", 65535},
        {1, "70000", {}},
        {2, "9999", 0x9999},
        {2, "10000", {}},
        {3, "-2147483648", 0x80000000},
        {3, "2147483647", 0x7FFFFFFF},
        {3, "2147483648", {}},
        {3, "-2147483649", {}},
        {4, "4294967295", 0xFFFFFFFF},
        {4, "4294967296", {}},
        {4, "9999999999", {}},
    };
    for (const auto& [column, typed, stored] : cases) {
        SCOPED_TRACE(typed);
        const int offset = columns[column].offset;
        const bool wide = columns[column].type == ColumnType::DWord;
        const auto held = [&] { return wide ? Psw().GetDWord(kRegister + offset) : Psw().GetWord(kRegister + offset); };
        Psw().SetDWord(kRegister + offset, 0);
        beeps.clear();
        Tap(Middle(Cell(grid, 0, column)));
        kestrum::TypeOnKeypad(*this, *m_project, QString(typed) + "\r");
        Step();
        EXPECT_EQ(held(), stored.value_or(0));
        if (stored) {
            EXPECT_FALSE(kestrum::OpenKeypad(*this, *m_project));
            continue;
        }
        // As a number input beyond its limits: a beep, and the keypad with the typed text.
        EXPECT_FALSE(beeps.empty());
        ASSERT_TRUE(kestrum::OpenKeypad(*this, *m_project));
        std::vector<uint8_t> echo(strlen(typed));
        Psw().Read(420, echo);
        EXPECT_EQ(std::string(echo.begin(), echo.end()), typed);
        if (column == 0 && std::string_view(typed) == "40000")
            SaveScreenshot(Picture(), "grid-refuses-40000");
        kestrum::TypeOnKeypad(*this, *m_project, "\x1b");
        Step();
        EXPECT_EQ(held(), 0u);
    }
}

TEST_F(GridTemplatesTest, TheNamesOfTheRowsPageWithTheirRecords)
{
    CUnit& grid = Insert(kGrid, {40, 40});
    datagrid::Parts parts(grid);
    datagrid::Common common = datagrid::ReadCommon(parts);
    common.totalRows = kRows;
    common.visibleRows = kShownRows;
    common.staticColumn = true;
    common.staticWidth = 100;
    datagrid::ApplyCommon(parts, common);
    CUnit& button = Insert(kEventButton, {400, 300});
    FindCommand(button)->operand.value = kNextPage;
    // The cells of the names stand one below the other, each in the place of its row on its page.
    const auto name = [&](int row) -> CUnitText& {
        CUnitText& cell = *parts.table.GetChild<CUnitText>(2 + row);
        const Rect rect = cell.GetStoredRect();
        cell.SetStoredRect(Rect::FromSize(rect.left, rect.top - row / kShownRows * kShownRows * rect.Height(),
                                          rect.Width(), rect.Height()));
        return cell;
    };
    CUnitText& first = *parts.table.GetChild<CUnitText>(2);
    EXPECT_EQ(first.text.value, "Workshop1");
    Run();
    Step();
    EXPECT_TRUE(ShowsIn(first, "Workshop1"));

    Tap(Middle(button));
    Step();
    EXPECT_TRUE(MatchesReference(Picture(), "grid-names-second-page"));
    CUnitText& seventh = name(6);
    EXPECT_TRUE(ShowsIn(seventh, "Workshop7"));
    EXPECT_TRUE(ShowsIn(name(11), "Workshop12"));
}

TEST_F(GridTemplatesTest, TheEditorLabelsTheGridsRegisterOnceAndNothingOverItsFirstCell)
{
    for (const int kind : {kGrid, 150}) {
        const CHstyUnit& node = Screen().AddNewUnit(LoadUnitTemplate(kind, *m_project));
        EXPECT_EQ(node.GetRegisterLabels(), QStringList{"PSW256"}) << kind;
        // What draws nothing on the panel draws nothing in the editor either, not even its kind's name.
        const CUnit& grid = *node.GetPart();
        for (const CUnit* hidden : {grid.GetChild(0), grid.GetChild(1)})
            EXPECT_FALSE(hidden->visible) << kind;
    }
}

TEST_F(GridTemplatesTest, WhatAnInputShowsHasRoomForTheSignAndThePoint)
{
    CUnit& grid = Insert(kGrid);
    datagrid::Parts parts(grid);
    datagrid::ColumnSettings settings{.modifiable = true, .keyboard = 60006};
    settings.columns.push_back({.format = OperandFormat::Float, .digits = 5, .decimals = 2});
    settings.columns.push_back({.format = OperandFormat::Hex, .digits = 4, .decimals = 0});
    ASSERT_EQ(datagrid::ApplyColumns(parts, settings), "");

    EXPECT_EQ(At<CUnitText>(parts.inputLayer, {1, 1, 1}).digits.value, 7);
    EXPECT_EQ(At<CUnitText>(parts.inputLayer, {2, 1, 1}).digits.value, 4);
}

constexpr int kGridEx = 150;
// A record: a word, a double word, a string of three registers and a time: twelve registers.
constexpr int kRecord = 1 + 2 + 3 + 6;

/// The six clock words, each in binary-coded decimal as the clock keeps them.
std::array<uint16_t, 6> Stamp(int year, int month, int day, int hour, int minute, int second)
{
    const auto bcd = [](int value) { return uint16_t(std::stoi(std::to_string(value), nullptr, 16)); };
    return {bcd(year), bcd(month), bcd(day), bcd(hour), bcd(minute), bcd(second)};
}

class GridExTemplatesTest : public GridTemplatesTest
{
protected:
    CUnit& InsertGrid(bool circular)
    {
        CUnit& grid = InsertRows(kGridEx, {20, 40});
        datagrid::Parts parts(grid);
        datagrid::ColumnSettings settings{.circularBuffer = circular};
        settings.columns = {
            {.title = "Count", .width = 60, .decimals = 0, .type = datagrid::ColumnType::Word},
            {.title = "Total", .width = 90, .digits = 7, .decimals = 0, .type = datagrid::ColumnType::DWord},
            {.title = "Batch", .width = 70, .digits = 3, .type = datagrid::ColumnType::Text},
            {.title = "Made",
             .width = 160,
             .type = datagrid::ColumnType::Text,
             .time = true,
             .timeFormat = TextTimeFormat::YearToSecond},
        };
        std::tie(settings.titleFont, settings.cellFont) = datagrid::ReadFonts(parts);
        EXPECT_EQ(datagrid::ApplyColumns(parts, settings), "");
        return grid;
    }

    /// Record `n` at `address`: n, 70000 + n, "B" and n in two digits, and 2024-05-n 07:08:09.
    void PutRecord(int address, int n)
    {
        Psw().SetWord(address, uint16_t(n));
        Psw().SetDWord(address + 1, uint32_t(70000 + n));
        const QByteArray batch = QString("B%1").arg(n, 2, 10, QChar('0')).toLatin1().leftJustified(6, '\0');
        Psw().Write(address + 3, std::span(reinterpret_cast<const uint8_t*>(batch.constData()), 6));
        const auto stamp = Stamp(2024, 5, n, 7, 8, 9);
        for (int i = 0; i < 6; ++i)
            Psw().SetWord(address + 6 + i, stamp[i]);
    }

    CUnit& NextPageButton()
    {
        CUnit& button = Insert(kEventButton, {600, 380});
        FindCommand(button)->operand.value = kNextPage;
        return button;
    }
};

TEST_F(GridExTemplatesTest, ShowsRecordsOfNumbersStringsAndTimesAndPagesThroughThem)
{
    CUnit& grid = InsertGrid(false);
    CUnit& button = NextPageButton();
    Run();
    for (int n = 1; n <= kRows; ++n)
        PutRecord(kRegister + (n - 1) * kRecord, n);
    Step();
    Step();
    EXPECT_TRUE(MatchesReference(Picture(), "grid-ex-first-page"));

    EXPECT_TRUE(ShowsIn(Cell(grid, 0, 0), "1"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 4, 1), "70005"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 2, 2), "B03"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 5, 3), "2024-05-06 07:08:09"));

    Tap(Middle(button));
    Step();
    Step();
    EXPECT_TRUE(MatchesReference(Picture(), "grid-ex-second-page"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 0, 0), "7"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 5, 2), "B12"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 5, 3), "2024-05-12 07:08:09"));
}

// The PLC keeps the records in a ring after two double words: where the records start, and where they end.
TEST_F(GridExTemplatesTest, ARingThatThePlcKeepsShowsFromItsStartToItsEnd)
{
    CUnit& grid = InsertGrid(true);
    Run();
    // A ring of 13 slots; three records, the first of them in the last slot, so that they wrap round.
    const int first = kRegister + 4;
    const auto slot = [&](int k) { return first + k * kRecord; };
    PutRecord(slot(12), 21);
    PutRecord(slot(0), 22);
    PutRecord(slot(1), 23);
    Psw().SetDWord(kRegister, uint32_t(slot(12)));
    Psw().SetDWord(kRegister + 2, uint32_t(slot(2)));
    Step();
    Step();
    EXPECT_TRUE(MatchesReference(Picture(), "grid-ex-ring"));

    EXPECT_TRUE(ShowsIn(Cell(grid, 0, 0), "21"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 1, 0), "22"));
    EXPECT_TRUE(ShowsIn(Cell(grid, 2, 2), "B23"));
    // Past the end the rows are empty.
    EXPECT_TRUE(ShowsIn(Cell(grid, 3, 0), "0"));
}

// Only two columns of the first rows lie on the screen, the last of them in part; every value of the others changes
// all the same.
TEST(LargeGridTest, DrawsTheCellsOnTheScreenAsTheirValuesChange)
{
    for (const bool extended : {false, true}) {
        const GridShape shape{.columns = 16, .rows = 60, .extended = extended, .top = 10};
        kestrum::CRig rig;
        rig.Start(GridProject(shape));
        const QString name = extended ? "grid-ex-large" : "grid-large";
        for (const int round : {1, 2}) {
            for (int cell = 0; cell < shape.Cells(); ++cell)
                rig.Psw().SetWord(GridShape::kFirstRegister + cell, uint16_t(cell * 7 * round % 50000));
            rig.Step();
            EXPECT_TRUE(MatchesReference(rig.Picture(), name + QString::number(round))) << extended;
        }
    }
}

// A right-aligned column that the screen's right edge cuts shows, as far as it lies on the screen, what the same grid
// shows lying wholly on it.
TEST(LargeGridTest, ACellThatTheEdgeCutsShowsItsNewValues)
{
    constexpr int kShown = 130;
    const GridShape cut{.columns = 16, .rows = 30, .left = GridShape::kRightEdge - kShown};
    const GridShape whole{.columns = 16, .rows = 30, .left = 0};
    kestrum::CRig cutRig;
    kestrum::CRig wholeRig;
    cutRig.Start(GridProject(cut));
    wholeRig.Start(GridProject(whole));
    for (const int round : {1, 2}) {
        for (kestrum::CRig* rig : {&cutRig, &wholeRig}) {
            for (int cell = 0; cell < cut.Cells(); ++cell)
                rig->Psw().SetWord(GridShape::kFirstRegister + cell, uint16_t(10000 + cell * 7 * round % 50000));
            rig->Step();
        }
        // Right of the grid's left border.
        const QImage shown = cutRig.Picture().copy(cut.left + 1, 0, kShown - 1, 480);
        EXPECT_TRUE(shown == wholeRig.Picture().copy(1, 0, kShown - 1, 480)) << round;
    }
}

// Wherever the screen's right edge cuts a column, the pixels of its widest values that lie on the screen are drawn, as
// they are on a grid that lies wholly on it: a cell that lies off the screen is left out only where none of its text
// can reach onto it.
TEST(LargeGridTest, TheWidestValuesOfAColumnThatTheEdgeCutsAreDrawnToTheirLastPixel)
{
    constexpr int kLeft = 1000;
    const GridShape moving{.columns = 4, .rows = 23, .leftRegister = kLeft};
    const GridShape whole{.columns = 4, .rows = 23, .left = 0};
    kestrum::CRig rig;
    kestrum::CRig reference;
    rig.Start(GridProject(moving));
    reference.Start(GridProject(whole));
    for (kestrum::CRig* each : {&rig, &reference}) {
        // Negative, so with a sign, and each row with other digits.
        for (int cell = 0; cell < whole.Cells(); ++cell)
            each->Psw().SetWord(GridShape::kFirstRegister + cell, uint16_t(-32768 + cell / whole.columns * 1427));
    }
    reference.Step();
    // From the third column's left edge on the screen's to its right edge there.
    for (int left = GridShape::kRightEdge - 3 * GridShape::kCellWidth;
         left <= GridShape::kRightEdge - 2 * GridShape::kCellWidth; ++left) {
        rig.Psw().SetWord(kLeft, uint16_t(left));
        rig.Step();
        // Right of the grid's left border, below the titles.
        const QRect cells(1, GridShape::kCellHeight, GridShape::kRightEdge - left - 1, 480 - GridShape::kCellHeight);
        EXPECT_TRUE(rig.Picture().copy(cells.translated(left, 0)) == reference.Picture().copy(cells)) << left;
    }
}

// A grid keeps the rows it read while their registers stay, and shows each value written under a cell, wherever in
// the rows it lies, in the pass after: as a grid that has just started with the same registers, and not as one whose
// registers are all 0.
TEST(LargeGridTest, ACellShowsAValueWrittenUnderItInThePassAfter)
{
    const GridShape shape{.columns = 16, .rows = 60};
    const QByteArray runData = GridProject(shape);
    const int first = GridShape::kFirstRegister;
    const std::vector<std::vector<std::pair<int, uint16_t>>> passes = {
        {},
        {{first, 11}},
        {{first + 5 * 16 + 1, 222}},
        {{first + 22 * 16, 3333}, {first + 1, 44}},
        // Next to the grid's words, in the same stretches of stamps, and then its last word.
        {{first - 1, 5}, {first + shape.Cells(), 6}},
        {{first + shape.Cells() - 1, 7}},
        {{first + 5 * 16 + 1, 8}},
    };
    kestrum::CRig zeros;
    zeros.Start(runData);
    kestrum::CRig rig;
    rig.Start(runData);
    std::map<int, uint16_t> written;
    for (int cell = 0; cell < shape.Cells(); ++cell)
        written[first + cell] = uint16_t(1000 + cell);
    for (const auto& [word, value] : written)
        rig.Psw().SetWord(word, value);
    for (size_t pass = 0; pass < passes.size(); ++pass) {
        for (const auto& [word, value] : passes[pass]) {
            rig.Psw().SetWord(word, value);
            written[word] = value;
        }
        rig.Step();
        kestrum::CRig fresh;
        fresh.Start(runData);
        for (const auto& [word, value] : written)
            fresh.Psw().SetWord(word, value);
        fresh.Step();
        EXPECT_TRUE(rig.Picture() == fresh.Picture()) << pass;
        EXPECT_FALSE(rig.Picture() == zeros.Picture()) << pass;
    }
}

// Cells that lay off the screen show their values of the pass in which the grid comes onto it, and those that it
// moves off of it show nothing there any more; so too the titles of the columns that it brings onto the screen.
TEST(LargeGridTest, ACellThatTheGridBringsOntoTheScreenShowsItsValueAtOnce)
{
    constexpr int kLeft = 300;
    constexpr int kTop = 301;
    const GridShape moving{.columns = 16, .rows = 60, .leftRegister = kLeft, .topRegister = kTop};
    const auto fill = [&moving](kestrum::CRig& rig, int round) {
        for (int cell = 0; cell < moving.Cells(); ++cell)
            rig.Psw().SetWord(GridShape::kFirstRegister + cell, uint16_t(10000 + cell * 7 * round % 50000));
    };
    kestrum::CRig rig;
    rig.Start(GridProject(moving));
    rig.Psw().SetWord(kLeft, uint16_t(moving.left));
    fill(rig, 1);
    rig.Step();
    // Further left and up, so that columns and rows that lay off the screen come onto it, and back.
    for (const auto& [left, top] : {std::pair{-GridShape::kCellWidth, 0},
                                    {-4 * GridShape::kCellWidth, -10 * GridShape::kCellHeight},
                                    {-9 * GridShape::kCellWidth, -30 * GridShape::kCellHeight},
                                    {moving.left, 0}}) {
        kestrum::CRig still;
        still.Start(GridProject({.columns = 16, .rows = 60, .top = top, .left = left}));
        for (kestrum::CRig* each : {&rig, &still}) {
            fill(*each, left + top);
            each->Psw().SetWord(kLeft, uint16_t(left));
            each->Psw().SetWord(kTop, uint16_t(top));
            each->Step();
        }
        EXPECT_TRUE(rig.Picture() == still.Picture()) << left << ", " << top;
    }
}

} // namespace

namespace {

void FillGrid(kestrum::CRig& rig, int cells)
{
    for (int cell = 0; cell < cells; ++cell)
        rig.Psw().SetWord(GridShape::kFirstRegister + cell, uint16_t(10000 + cell % 30000));
}

/// A grid as far as it lies on the page: the same as a small grid of the same first rows.
void ExpectDrawnAsSmallGrid(const GridShape& largest, const GridShape& small, const QString& screenshot)
{
    kestrum::CRig large;
    kestrum::CRig reference;
    large.Start(GridProject(largest));
    reference.Start(GridProject(small));
    for (kestrum::CRig* rig : {&large, &reference}) {
        FillGrid(*rig, 60);
        rig->Step();
    }
    EXPECT_TRUE(large.Picture() == reference.Picture());
    SaveScreenshot(large.Picture(), screenshot);
}

// The largest grids that the sheet allows save, open, compile and run. The most bytes of shown rows reach far past
// the 16-bit coordinates of the panel, and the rows past them stay off the page.
TEST(LargeGridTest, TheGridOfTheMostShownBytesIsDrawnInItsPlace)
{
    ExpectDrawnAsSmallGrid({.columns = 2, .rows = 16383}, {.columns = 2, .rows = 30}, "grid-most-bytes");
}

// A 16-bit panel reads no size past its coordinates either: the lines down a grid that reaches from far above the
// page into it, or to its bottom as the editor keeps the tallest grid, are drawn as those of a grid of a few rows.
TEST(LargeGridTest, TheLinesDownAGridFromFarAboveThePageAreDrawn)
{
    constexpr int kRows = 16383;
    constexpr int kPage = 480;
    const struct
    {
        int top;
        GridShape small;
    } places[] = {
        {-1000, {.columns = 2, .rows = 76, .top = -1000}},
        {kPage - (kRows + 1) * GridShape::kCellHeight, {.columns = 2, .rows = 24, .top = -GridShape::kCellHeight}},
    };
    for (const auto& [top, small] : places) {
        kestrum::CRig large;
        kestrum::CRig reference;
        large.Start(GridProject({.columns = 2, .rows = kRows, .top = top}));
        reference.Start(GridProject(small));
        large.Step();
        reference.Step();
        EXPECT_TRUE(large.Picture() == reference.Picture()) << top;
    }
}

TEST(LargeGridTest, TheGridOfTheMostPartsIsDrawnInItsPlace)
{
    ExpectDrawnAsSmallGrid({.columns = 1, .rows = 1, .names = 65508}, {.columns = 1, .rows = 1, .names = 2},
                           "grid-most-parts");
}

// One more of what the panel can hold, and the sheet refuses the grid with the limit.
TEST(LargeGridTest, TheSheetRefusesAGridThatThePanelCantHold)
{
    const auto refusal = [](const GridShape& shape) -> std::string {
        try {
            GridProject(shape);
        } catch (const std::runtime_error& refused) {
            return refused.what();
        }
        return {};
    };
    EXPECT_EQ(refusal({.columns = 2, .rows = 16384}),
              "The shown rows of a grid hold 65535 bytes at most; these take 65536.");
    EXPECT_EQ(refusal({.columns = 1, .rows = 1, .names = 65509}),
              "A grid goes to the panel as 65535 parts at most, its cells and lines among them; this one takes 65536.");
    EXPECT_EQ(refusal({.columns = 1, .rows = 1, .names = 65534}),
              "A grid holds 65534 cells at most, those of its titles, its numbers and the names of all its rows among "
              "them; these take 65537.");
}

// A grid lifted across the top edge of the page shows, at every height, what the same rows show lower down: also
// where the lowest of them reaches a pixel or two below the edge.
TEST(LargeGridTest, RowsThatReachJustBelowTheTopOfThePageAreDrawn)
{
    constexpr int kRows = 12;
    const GridShape onTop{.columns = 2, .rows = kRows};
    kestrum::CRig whole;
    whole.Start(GridProject(onTop));
    FillGrid(whole, onTop.Cells());
    whole.Step();
    // The title and six rows lie above the page, and the seventh reaches 1 to 20 pixels into it.
    for (int below = 1; below <= GridShape::kCellHeight; ++below) {
        const int lifted = 7 * GridShape::kCellHeight - below;
        kestrum::CRig rig;
        rig.Start(GridProject({.columns = 2, .rows = kRows, .top = -lifted}));
        FillGrid(rig, onTop.Cells());
        rig.Step();
        const QImage shown = rig.Picture().copy(0, 0, GridShape::kRightEdge, 480 - lifted);
        EXPECT_TRUE(shown == whole.Picture().copy(0, lifted, GridShape::kRightEdge, 480 - lifted)) << below;
    }
}

// A grid that its registers move shows wherever it lands what a grid compiled there shows, its titles among the rest:
// also the titles that lay off the page where it was compiled.
TEST(LargeGridTest, AMovedGridShowsWhatOneCompiledWhereItLandsShows)
{
    constexpr int kLeft = 1000;
    constexpr int kTop = 1001;
    constexpr int kBelow = 500;
    const struct
    {
        int left;
        int top;
        QPoint lands;
    } moves[] = {
        // Onto the page from right of it, from below it, and from left of and above it.
        {GridShape::kRightEdge - 2 * GridShape::kCellWidth, 0, {600, 0}},
        {GridShape::kRightEdge - 2 * GridShape::kCellWidth, 0, {0, 0}},
        {0, kBelow, {0, 100}},
        {-3 * GridShape::kCellWidth, -100, {100, 50}},
    };
    for (const auto& [left, top, lands] : moves) {
        const GridShape moving{
            .columns = 4, .rows = 23, .top = top, .left = left, .leftRegister = kLeft, .topRegister = kTop};
        kestrum::CRig rig;
        kestrum::CRig still;
        rig.Start(GridProject(moving));
        still.Start(GridProject({.columns = 4, .rows = 23, .top = lands.y(), .left = lands.x()}));
        for (kestrum::CRig* each : {&rig, &still}) {
            FillGrid(*each, moving.Cells());
            each->Psw().SetWord(kLeft, uint16_t(lands.x()));
            each->Psw().SetWord(kTop, uint16_t(lands.y()));
            each->Step();
        }
        EXPECT_TRUE(rig.Picture() == still.Picture()) << left << ", " << top;
    }
}

} // namespace

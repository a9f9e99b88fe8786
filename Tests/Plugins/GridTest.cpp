#include "KeypadSupport/Keypad.h"
#include "PlavEx/display/boxes/DataGrid.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "Plugins/PluginTest.h"
#include "ProjectSupport/ScratchInstallation.h"

#include <QFile>
#include <QPainter>

namespace {

constexpr const char* kTool = "Common Grid Control";
constexpr int kFirstRegister = 300;
// The template's grid has two columns; the test adds a third.
constexpr int kColumns = 3;

class GridTest : public PluginTest
{
protected:
    datagrid::Parts Grid() { return datagrid::Parts(Part(0)); }

    /// A shown row and a column, both counted from 0.
    QPoint CellMiddle(int row, int column) { return GridCellMiddle(Part(0), row, column); }

    static CUser::Script ThreeColumnsOfTwelveRows(bool modifiable)
    {
        return [modifiable](CUser& user) {
            user.Tab("Object").Choose("ObjType", "PSW").Type("Address", QString::number(kFirstRegister));
            user.Tab("Common").Type("Total Rows", "12").Type("Visible lines", "6");
            user.Tab("Column").Choose("Columns", 1).Open("Add", [](CUser& column) {
                column.Type("Content", "C3").Choose("Type", "DWord").Click("Dec(D)").Screenshot("grid-column-dialog");
                EXPECT_TRUE(column.Ok());
            });
            user.SetChecked("modifiable", modifiable);
        };
    }
};

TEST_F(GridTest, AGridFromTheToolbarWritesTheRegisterOfTheTouchedCell)
{
    Insert(kTool, ThreeColumnsOfTwelveRows(true));
    {
        const datagrid::Parts grid = Grid();
        EXPECT_EQ(grid.table.GetFieldCount(), kColumns);
        EXPECT_EQ(grid.table.allRecords, 12);
        EXPECT_EQ(grid.table.pageRecords, 6);
        EXPECT_TRUE(grid.IsModifiable());
        // A row is a word, a word and a double word.
        EXPECT_EQ(grid.readVariable.count, 6 * 4);
        // The register's address is where the block of the first page starts.
        EXPECT_EQ(grid.readAddress->operand.value, kFirstRegister);
        EXPECT_EQ(grid.readVariable.address.link.GetContainUnit(), grid.readAddress);
    }
    const int nextPage = Insert("Event Button", [](CUser& user) { user.Choose("Function", "Next Page"); });
    Part(nextPage).MoveTo({400, 300});
    RunOnPanel();
    for (int i = 0; i < 12 * 4; ++i)
        m_panel.Psw().SetWord(kFirstRegister + i, uint16_t(1000 + i));
    m_panel.Step();
    SaveScreenshot(m_panel.Picture(), "grid-from-toolbar");

    // Row 5, column 2: the second word of the fifth record.
    m_panel.Tap(CellMiddle(4, 1));
    kestrum::TypeOnKeypad(m_panel, Project(), "77\r");
    m_panel.Step();
    for (int i = 0; i < 12 * 4; ++i) {
        const int written = i == 4 * 4 + 1 ? 77 : 1000 + i;
        EXPECT_EQ(m_panel.Psw().GetWord(kFirstRegister + i), written) << "register " << kFirstRegister + i;
    }
    // The double word takes both of its registers.
    m_panel.Tap(CellMiddle(0, 2));
    kestrum::TypeOnKeypad(m_panel, Project(), "70000\r");
    m_panel.Step();
    EXPECT_EQ(m_panel.Psw().GetDWord(kFirstRegister + 2), 70000u);
    EXPECT_EQ(m_panel.Psw().GetWord(kFirstRegister + 4), 1004);

    // On the second page the first row is the seventh record.
    Tap(nextPage);
    m_panel.Step();
    m_panel.Tap(CellMiddle(0, 0));
    kestrum::TypeOnKeypad(m_panel, Project(), "5\r");
    m_panel.Step();
    EXPECT_EQ(m_panel.Psw().GetWord(kFirstRegister + 6 * 4), 5);
    EXPECT_EQ(m_panel.Psw().GetWord(kFirstRegister), 1000);
}

TEST_F(GridTest, ACopyInABatchReadsAndWritesTheRegistersThatItWasGiven)
{
    Insert(kTool, ThreeColumnsOfTwelveRows(true));
    Run(Command::SelectAll);
    DriveDialog([&] { Run(Command::BatchCopy); },
                [](CUser& user) {
                    // The step that the dialog offers is the grid's whole block.
                    user.Type("Rows", "2").Type("Columns", "1").Type("Row distance", "10");
                    EXPECT_TRUE(user.Click("Ver Add").Ok());
                });
    ASSERT_EQ(PartCount(), 2);
    constexpr int kCopied = kFirstRegister + 12 * 4;
    {
        const datagrid::Parts copy(Part(1));
        EXPECT_EQ(copy.registerVariable.address.value, kCopied);
        EXPECT_EQ(copy.readAddress->operand.value, kCopied);
    }
    RunOnPanel();
    for (int i = 0; i < 12 * 4; ++i) {
        m_panel.Psw().SetWord(kFirstRegister + i, uint16_t(1000 + i));
        m_panel.Psw().SetWord(kCopied + i, uint16_t(2000 + i));
    }
    m_panel.Step();
    EXPECT_NE(OnPanel(0), OnPanel(1)) << "each grid shows its own records";

    // Row 5, column 2 of the copy.
    m_panel.Tap(GridCellMiddle(Part(1), 4, 1));
    kestrum::TypeOnKeypad(m_panel, Project(), "77\r");
    m_panel.Step();
    EXPECT_EQ(m_panel.Psw().GetWord(kCopied + 4 * 4 + 1), 77);
    EXPECT_EQ(m_panel.Psw().GetWord(kFirstRegister + 4 * 4 + 1), 1000 + 4 * 4 + 1);
}

TEST_F(GridTest, TheCommonPageRefusesRowsThatDontFit)
{
    Insert(kTool);
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Tab("Common").Type("Visible lines", "0");
        EXPECT_FALSE(user.Ok());
        user.Type("Visible lines", "8").Type("Total Rows", "7");
        EXPECT_FALSE(user.Ok());
        user.Type("Total Rows", "40000").Type("Visible lines", "40000");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(m_messages.texts.mid(m_messages.texts.size() - 3),
              (QStringList{"Invalid value!", "Total rows can't smaller than visible rows!",
                           "The shown rows of a grid hold 65535 bytes at most; these take 160000."}));
    EXPECT_TRUE(Part(0).IsEqualTo(*before));

    Edit(0, [](CUser& user) { user.Tab("Common").Type("Total Rows", "7").Type("Visible lines", "7"); });
    EXPECT_EQ(Grid().table.pageRecords, 7);
}

// A grid taller than the page is kept with its bottom on the page's bottom after its sheet, and there it stays
// through every sheet that changes nothing.
TEST_F(GridTest, AGridTallerThanThePageStaysWhereItStandsThroughAnUntouchedSheet)
{
    Insert(kTool, [](CUser& user) { user.Tab("Common").Type("Total Rows", "16383").Type("Visible lines", "16383"); });
    Edit(0, [](CUser&) {});
    EXPECT_EQ(Part(0).GetStoredRect().bottom, View().GetNode().GetSize().height());
    const UnitPtr placed = Part(0).Clone();
    for (int sheet = 0; sheet < 2; ++sheet) {
        Edit(0, [](CUser&) {});
        EXPECT_TRUE(Part(0).IsEqualTo(*placed)) << sheet;
    }
}

// A touch finds its row from where the grid starts, which a 16-bit panel can't place far above the page: a grid that
// takes input is no taller than that, and a touch on its last row, as the editor keeps it, writes that row.
TEST_F(GridTest, ATouchOnTheLastRowOfTheTallestGridThatTakesInputWritesThatRow)
{
    Insert(kTool, [](CUser& user) {
        user.Tab("Object").Choose("ObjType", "PSW").Type("Address", QString::number(kFirstRegister));
        user.Tab("Column").SetChecked("modifiable", true);
    });
    Inspect(0, [](CUser& user) {
        user.Tab("Common").Type("Total Rows", "1433").Type("Visible lines", "1433");
        EXPECT_FALSE(user.Ok());
        user.Type("Total Rows", "1432").Type("Visible lines", "1432");
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(
        m_messages.Take(),
        QStringList("A grid that takes input is 28672 pixels high at most on this panel; these rows take 28680."));
    ASSERT_EQ(Part(0).GetStoredRect().bottom, View().GetNode().GetSize().height());
    RunOnPanel();
    m_panel.Step();
    m_panel.Tap(CellMiddle(1431, 1));
    kestrum::TypeOnKeypad(m_panel, Project(), "77\r");
    m_panel.Step();
    EXPECT_EQ(m_panel.Psw().GetWord(kFirstRegister + 1431 * 2 + 1), 77);
    EXPECT_EQ(m_panel.Psw().GetWord(kFirstRegister + 22 * 2 + 1), 0);
}

// Nor wider: a touch finds its column from where the grid starts, which a 16-bit panel can't place far left of the
// page.
TEST_F(GridTest, AGridThatTakesInputWiderThanAPanelCanPlaceIsRefused)
{
    Insert(kTool, [](CUser& user) { user.Tab("Column").SetChecked("modifiable", true); });
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Tab("Column");
        for (int column = 0; column < 2; ++column) {
            user.Choose("Columns", column).Open("Modify", [](CUser& dialog) {
                EXPECT_TRUE(dialog.Type("Width", "1000").Ok());
            });
        }
        while (user.Entries("Columns").size() < 32)
            user.Choose("Columns", 0).Open("Add", [](CUser& column) {
                EXPECT_TRUE(column.Type("Width", "1000").Ok());
            });
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(m_messages.Take(),
              QStringList("A grid that takes input is 28672 pixels wide at most on this panel; these columns take "
                          "32000."));
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

// A column that the shown rows of the tallest grid have no room for is refused where it is added, with the limit.
TEST_F(GridTest, TheColumnPageRefusesAColumnThatTheShownRowsCantHold)
{
    Insert(kTool, [](CUser& user) { user.Tab("Common").Type("Total Rows", "16383").Type("Visible lines", "16383"); });
    Edit(0, [](CUser&) {});
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Tab("Column").Choose("Columns", 1).Open("Add", [](CUser& column) { EXPECT_TRUE(column.Ok()); });
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "The shown rows of a grid hold 65535 bytes at most; these take 98298.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

// The editor draws on the page what lies on it of the tallest grid that the sheet allows, wherever the grid stands:
// as a grid of a few rows shows the same rows.
TEST_F(GridTest, TheTallestGridIsDrawnInTheEditorInItsPlace)
{
    const auto rows = [](const char* count) {
        return [count](CUser& user) { user.Tab("Common").Type("Total Rows", count).Type("Visible lines", count); };
    };
    const int tall = Insert(kTool, rows("16383"));
    const int small = Insert(kTool, rows("30"));
    const auto page = [this](int index) {
        QImage picture(View().GetNode().GetSize(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        Part(index).Draw(painter);
        return picture;
    };
    // The title and four rows of the small grid lie above the page, and the page shows rows of the same cells.
    Part(small).MoveTo({100, -100});
    for (const int top : {-100, -200000, -327000}) {
        Part(tall).MoveTo({100, top});
        EXPECT_TRUE(page(tall) == page(small)) << top;
    }
}

TEST_F(GridTest, AModifiableCellShowsTheDigitsTheDecimalPointAndTheSignOfItsColumn)
{
    struct Case
    {
        const char* format;
        int digits;
        int decimals;
        int shown;
    };
    for (const auto& [format, digits, decimals, shown] :
         {Case{"Float(F)", 5, 2, 7}, Case{"Dec(D)", 5, 0, 6}, Case{"Hex(U)", 4, 0, 4}, Case{"Unsigned(X)", 5, 1, 6}}) {
        Insert(kTool, [&, format = format, digits = digits, decimals = decimals](CUser& user) {
            user.Tab("Column").Choose("Columns", 0).Open("Modify", [&](CUser& column) {
                column.Click(format).Type("BitLength", QString::number(digits));
                column.Type("DotLength", QString::number(decimals));
                EXPECT_TRUE(column.Ok());
            });
            user.SetChecked("modifiable", true);
        });
        const auto& cell = *FindUnit<CUnitText>(Grid().inputLayer.children.at(0).get(), {1, 1});
        EXPECT_EQ(int(cell.digits.value), shown) << format;
        View().GetNode().RemoveAllChildren();
    }
}

TEST_F(GridTest, TheNumberAndNameColumnsStartAtTheirOwnWidths)
{
    for (const QString tool : {kTool, "Grid"}) {
        Insert(tool, [](CUser& user) {
            user.Tab("Common").SetChecked("Auto-increment column", true).SetChecked("Static column", true);
            EXPECT_EQ(user.Text("Auto-increment column > Width"), "30");
            EXPECT_EQ(user.Text("Static column > Width"), "80");
        });
        const CUnitTable& table = Grid().table;
        EXPECT_EQ(std::pair(table.autoAddFieldWidth, table.staticFieldWidth), std::pair(30, 80));
        SaveScreenshot(View(), "grid-with-number-and-name-columns-" + tool);
        View().GetNode().RemoveAllChildren();
    }
}

TEST_F(GridTest, AGridThatIsNoLongerModifiableLosesItsInputsAndTheirLinks)
{
    Insert(kTool);
    const UnitPtr plain = Part(0).Clone();
    const size_t published = Part(0).published.size();
    Edit(0, ThreeColumnsOfTwelveRows(true));
    EXPECT_EQ(Part(0).published.size(), published + 2 + 4 * kColumns);
    EXPECT_EQ(Part(0).FindPublished("TextValue2"), int(published + 2 + 4 * 2 + 1));

    Edit(0, [](CUser& user) {
        user.Tab("Column").Choose("Columns", 2).Click("Delete");
        user.SetChecked("modifiable", false);
    });

    const datagrid::Parts grid = Grid();
    EXPECT_FALSE(grid.IsModifiable());
    EXPECT_EQ(Part(0).published.size(), published);
    EXPECT_EQ(grid.table.published.size(), plain->GetChild(2)->published.size());
    EXPECT_TRUE(grid.inputLayer.children.empty());
    EXPECT_EQ(grid.table.GetFieldCount(), 2);
}

TEST_F(GridTest, ARowsNameCanBeGivenInSeveralLanguages)
{
    const auto nameTheSecondRow = [](CUser& user) {
        user.Tab("Common").SetChecked("Static column", true).Choose("Row names", 1).Open("Modify", [](CUser& name) {
            name.Type("Content", "Oven").Click("More Language").Open("Text Library", [](CUser& labels) {
                labels.Choose("Language Count", "2").Type("Language 2 text", "Four").Ok();
            });
            name.Screenshot("grid-row-name");
            EXPECT_TRUE(name.Ok());
        });
    };
    Insert(kTool, nameTheSecondRow);
    // The table's placeholder, the static column's title, then its names.
    const auto name = [this](int row) -> const CUnitText& { return *Grid().table.GetChild<CUnitText>(2 + row); };
    ASSERT_EQ(name(1).GetLanguageCount(), 2);
    EXPECT_EQ(name(1).languages[0].text, "Oven");
    EXPECT_EQ(name(1).languages[1].text, "Four");
    EXPECT_FALSE(name(0).IsMultiLanguage());
    EXPECT_EQ(name(0).text.value, "Workshop1");

    // The sheet shows the name in the editor's language, and keeps its languages through another apply.
    CUnitText::SetCurrentLanguage(1);
    Edit(0, [](CUser& user) {
        user.Tab("Common").Type("Total Rows", "12");
        EXPECT_EQ(user.Entries("Row names").value(1), "Four");
    });
    CUnitText::SetCurrentLanguage(0);
    ASSERT_EQ(name(1).GetLanguageCount(), 2);
    EXPECT_EQ(name(1).languages[1].text, "Four");
    EXPECT_EQ(name(11).text.value, "Workshop12");
}

TEST_F(GridTest, TheLastColumnCantBeDeleted)
{
    Insert(kTool);
    Inspect(0, [](CUser& user) {
        user.Tab("Column").Choose("Columns", 1).Click("Delete").Choose("Columns", 0).Click("Delete");
    });
    EXPECT_EQ(LastMessage(), "At least one data can not be deleted");
}

/// An installation that lacks one of the templates of a modifiable grid.
class WithoutGridInput : public CScratchInstallation, public PluginTest
{
protected:
    WithoutGridInput() : CScratchInstallation({"lib", "TempDll", "Templates"}) {}
};

TEST_F(WithoutGridInput, AGridThatCantTakeInputsSaysSoAndStaysAsItWas)
{
    const std::pair<const char*, QString> templates[] = {
        {"Templates/GridTouch.vot",
         "The template of what a touch on the grid runs is missing, or isn't built like one."},
        {"Templates/GridEntry.vot", "The templates of a column's input are missing, or aren't built like them."},
        {"Templates/GridEntryDisplay.vot",
         "The templates of a column's input are missing, or aren't built like them."}};
    Insert("Common Grid Control");
    for (const auto& [missing, message] : templates) {
        const QString path = Path(missing);
        const QString kept = path + ".kept";
        ASSERT_TRUE(QFile::rename(path, kept)) << missing;
        const UnitPtr before = Part(0).Clone();
        Inspect(0, [](CUser& user) {
            user.Tab("Column").SetChecked("modifiable", true);
            EXPECT_FALSE(user.Ok());
        });
        EXPECT_EQ(LastMessage(), message) << missing;
        EXPECT_TRUE(Part(0).IsEqualTo(*before)) << missing;
        ASSERT_TRUE(QFile::rename(kept, path));
    }
}

/// The extended grid, which reads its records one by one, maybe out of a ring that the PLC keeps.
class GridExTest : public PluginTest
{
protected:
    static constexpr const char* kExTool = "Grid";
    static constexpr int kRecords = 100;

    datagrid::Parts Grid() { return datagrid::Parts(Part(0)); }

    /// Three word columns of ten records from PSW100.
    static void ThreeWordsOfTenRecords(CUser& user)
    {
        user.Tab("Object").Choose("ObjType", "PSW").Type("Address", QString::number(kRecords));
        user.Tab("Common").Type("Total Rows", "10").Type("Visible lines", "5");
        user.Tab("Column").Choose("Columns", 1).Open("Add", [](CUser& column) {
            EXPECT_TRUE(column.Click("Unsigned(X)").Click("Dec(D)").Ok());
        });
    }

    /// The read of a pointer of the ring: a double word of the grid's device.
    static testing::AssertionResult IsPointerAt(const CUnit* unit, int address)
    {
        const auto* pointer = dynamic_cast<const CUnitActVar*>(unit);
        if (!pointer)
            return testing::AssertionFailure() << "no pointer";
        if (pointer->dataType != DataType::DWord || pointer->address.value != address || !pointer->IsInternal())
            return testing::AssertionFailure() << "a pointer at " << pointer->address.value;
        return testing::AssertionSuccess();
    }
};

TEST_F(GridExTest, RecordsFollowEachOtherFromTheRegisterUnlessThePlcKeepsThemAsARing)
{
    Insert(kExTool, ThreeWordsOfTenRecords);
    {
        const datagrid::Parts grid = Grid();
        ASSERT_TRUE(grid.IsExtended());
        const CUnitActQueuePick& records = *grid.records;
        EXPECT_EQ(records.baseAddress.value, 96);
        EXPECT_EQ(records.headAddress.value, 100);
        EXPECT_EQ(records.endAddress.value, 131);
        EXPECT_EQ(records.dataLength.value, 3);
        EXPECT_EQ(records.stringLength, 6);
        EXPECT_EQ(records.pickingNumber.value, 5);
        EXPECT_EQ(records.operand.value, 11);
        EXPECT_EQ(grid.readVariable.count, 3);
        EXPECT_FALSE(datagrid::ReadCircularBuffer(grid));
    }

    Edit(0, [](CUser& user) { user.Tab("Column").SetChecked("Circle Buffer", true); });
    {
        const datagrid::Parts grid = Grid();
        EXPECT_TRUE(IsPointerAt(grid.records->headAddress.link.GetContainUnit(), kRecords));
        EXPECT_TRUE(IsPointerAt(grid.records->endAddress.link.GetContainUnit(), kRecords + 2));
        EXPECT_EQ(grid.records->baseAddress.value, kRecords);
    }
    // The pointers move with the register.
    Edit(0, [](CUser& user) { user.Tab("Object").Type("Address", "200"); });
    EXPECT_TRUE(IsPointerAt(Grid().records->endAddress.link.GetContainUnit(), 202));
    Inspect(0, [](CUser& user) { EXPECT_TRUE(user.Tab("Column").IsChecked("Circle Buffer")); });

    Edit(0, [](CUser& user) { user.Tab("Column").SetChecked("Circle Buffer", false); });
    const datagrid::Parts grid = Grid();
    EXPECT_EQ(grid.records->contained.size(), 1u) << "the read of a record alone";
    EXPECT_EQ(grid.records->baseAddress.value, 196);
    EXPECT_EQ(grid.records->endAddress.value, 231);
}

TEST_F(GridExTest, ACopiedOrReplacedRegisterTakesTheRingWithIt)
{
    // The registers below the user's are the system's, which a copy keeps.
    Insert(kExTool, [](CUser& user) {
        ThreeWordsOfTenRecords(user);
        user.Tab("Object").Type("Address", "300");
    });
    Run(Command::SelectAll);
    DriveDialog([&] { Run(Command::BatchCopy); },
                [](CUser& user) {
                    user.Type("Rows", "2").Type("Columns", "1").Type("Row distance", "10");
                    EXPECT_TRUE(user.Click("Ver Add").Ok());
                });
    ASSERT_EQ(PartCount(), 2);
    {
        // Ten records of three registers further on.
        EXPECT_EQ(datagrid::Parts(Part(1)).registerVariable.address.value, 330);
        const CUnitActQueuePick& records = *datagrid::Parts(Part(1)).records;
        EXPECT_EQ(records.baseAddress.value, 326);
        EXPECT_EQ(records.headAddress.value, 330);
        EXPECT_EQ(records.endAddress.value, 361);
    }

    // Replacing the copy's register moves its ring too, with the pointers that the PLC keeps before it.
    Edit(1, [](CUser& user) { user.Tab("Column").SetChecked("Circle Buffer", true); });
    const auto from = datagrid::Parts(Part(1)).registerVariable.CloneAs<CUnitActVar>();
    auto to = from->CloneAs<CUnitActVar>();
    to->address.value = 500;
    View().GetNode().GetPartNodes().at(1)->RenameVariables(*from, *to);
    const datagrid::Parts copy(Part(1));
    EXPECT_EQ(copy.records->baseAddress.value, 500);
    EXPECT_TRUE(IsPointerAt(copy.records->headAddress.link.GetContainUnit(), 500));
    EXPECT_TRUE(IsPointerAt(copy.records->endAddress.link.GetContainUnit(), 502));
    EXPECT_EQ(copy.readVariable.address.link.GetLinkUnit(), copy.records);
}

TEST_F(GridExTest, ATimeTakesSixRegistersAndAStringTwoCharactersInEach)
{
    Insert(kExTool, [](CUser& user) {
        user.Tab("Column").Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Choose("Type", "DWord").SetChecked("Time", true);
            EXPECT_EQ(column.Text("Type"), "String");
            for (const char* control : {"Type", "Number of registers", "DotLength", "Format"})
                EXPECT_FALSE(column.IsEnabled(control)) << control;
            EXPECT_TRUE(column.IsEnabled("Time format"));
            column.SetChecked("Time", false);
            EXPECT_EQ(column.Text("Type"), "Word") << "the type that the dialog was opened with";
            column.SetChecked("Time", true).Choose("Time format", "Y-M-D H:M:S");
            EXPECT_TRUE(column.Ok());
        });
        user.Choose("Columns", 1).Open("Modify", [](CUser& column) {
            column.Choose("Type", "String").Type("Number of registers", "5");
            EXPECT_FALSE(column.IsEnabled("DotLength"));
            EXPECT_TRUE(column.Ok());
        });
    });
    const datagrid::Parts grid = Grid();
    ASSERT_EQ(grid.layout.members.size(), 2u);
    EXPECT_EQ(grid.layout.members[0].type, ItemType::String);
    EXPECT_EQ(grid.layout.members[0].value.value, 12);
    EXPECT_EQ(grid.layout.members[1].type, ItemType::String);
    EXPECT_EQ(grid.layout.members[1].value.value, 10);
    EXPECT_EQ(grid.records->dataLength.value, 11);
    const std::vector<datagrid::Column> columns = datagrid::ReadColumns(grid);
    EXPECT_TRUE(columns[0].time);
    EXPECT_EQ(columns[0].timeFormat, TextTimeFormat::YearToSecond);
    EXPECT_EQ(columns[1].digits, 5) << "registers";
    const auto& cell = *grid.table.GetChild<CUnitText>(grid.FirstValueChild() + 1 + grid.table.pageRecords + 1);
    EXPECT_EQ(cell.digits.value, 10) << "characters";
    EXPECT_EQ(cell.displayMode, TextMode::Text);
}

TEST_F(GridExTest, ColumnsThatARecordCantHoldAndRowsThatTheTableCantCountAreRefused)
{
    Insert(kExTool);
    const UnitPtr before = Part(0).Clone();
    Inspect(0, [](CUser& user) {
        user.Tab("Column").Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Choose("Type", "String").Type("Number of registers", "127");
            EXPECT_TRUE(column.Ok());
        });
        for (int copy = 0; copy < 2; ++copy)
            user.Choose("Columns", 0).Open("Add", [](CUser& column) { EXPECT_TRUE(column.Ok()); });
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(),
              "A record holds 255 registers at most, with one more for each string or time; these columns take 385.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));

    // Nor more cells than the table can count.
    Inspect(0, [](CUser& user) {
        user.Tab("Common").Type("Total Rows", "40000").Type("Visible lines", "40000");
        EXPECT_FALSE(user.Ok());
    });
    EXPECT_EQ(LastMessage(), "The shown rows of a grid hold 65535 bytes at most; these take 160000.");
    EXPECT_TRUE(Part(0).IsEqualTo(*before));
}

// A recipe key copies words of the panel into the PLC, where the grid reads them record by record.
TEST_F(GridExTest, ReadsItsRecordsFromThePlc)
{
    const auto recipe = [](CUser& user) {
        user.Choose("Equipment Data > Device", "PLC Port")
            .Choose("Equipment Data > ObjType", "4x")
            .Type("Equipment Data > Address", "10");
        user.Type("Recipe data > Address", "400").Type("Recipe data > Single words", "4");
        user.Tab("Recipe").Type("Count", "2");
    };
    AddPlcPort();
    const int grid = Insert(kExTool, [](CUser& user) {
        user.Tab("Object").Choose("Device", "PLC Port").Choose("ObjType", "4x").Type("Address", "10");
        user.Tab("Common").Type("Total Rows", "4").Type("Visible lines", "2");
    });
    const int key = Insert("Down Recipe", recipe);
    Part(key).MoveTo({400, 300});
    RunOnPanel();
    const QImage empty = OnPanel(grid);
    for (int word = 0; word < 8; ++word)
        m_panel.Psw().SetWord(400 + word, uint16_t(word < 4 ? 11 + word : 21 + word));
    m_panel.Psw().SetWord(kFirstUserRegister, 0);
    Tap(key);
    const QImage first = OnPanel(grid);
    EXPECT_NE(first, empty) << "4x10 to 4x13, the first two records";
    SaveScreenshot(m_panel.Picture(), "grid-ex-plc");
    m_panel.Psw().SetWord(kFirstUserRegister, 1);
    Tap(key);
    EXPECT_NE(OnPanel(grid), first) << "the same registers, now from the second group";
}

} // namespace

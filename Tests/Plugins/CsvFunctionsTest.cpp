/*
 * Sets up CSV export and import functions through their property sheets, then checks the resulting
 * actions, files and registers. The tests that press a key share one path: InsertKey places a
 * button with one sub-function, RunOnPanel starts the project, register values are written, and
 * Press taps the key and lets time pass before results are read. Other tests work on a function
 * loaded straight from its template, to confirm its sheet repeatedly or to call the copy function
 * exported by its module. The date and time examples at the end need neither a project nor a
 * panel.
 */
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/PropertySheets.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "Plugins/PluginTest.h"
#include "Support/PythonCsv.h"
#include "TempDll/Kit/FilePages.h"
#include "TempDll/Kit/SubFunction.h"

#include <QDir>

namespace {

// Registers and parts belong to the fixture that PluginTest sets up, so the helpers pass keys
// around as part indexes and look the action up anew at each call.
class CsvFunctionsTest : public PluginTest
{
protected:
    /// A function key whose press runs one sub-function, worked by `settings`.
    int InsertKey(const QString& function, const CUser::Script& settings)
    {
        // The settings run before Ok is pressed on the same sheet, so a script leaves the sheet
        // open and in a state that Ok accepts. The result is the index that Part, Tap and Edit
        // take.
        return Insert("Function Button", [&](CUser& user) {
            user.Choose("All", function).Click("Add");
            user.Open("Modify", [&](CUser& sheet) {
                settings(sheet);
                EXPECT_TRUE(sheet.Ok());
            });
        });
    }

    /// The sub-function of a key made by InsertKey.
    CUnit& Function(int key) { return SubPart(Part(key), {1, 4, 1, 1}); }
    // The action sits one level below the function, as its child 1. The caller names the type,
    // which has to match the function that InsertKey was given.
    template <class Action>
    Action& ActionOf(int key)
    {
        return SubPart<Action>(Function(key), {1});
    }

    // Reading the export with Python's reader keeps the check independent of the import under
    // test. Cells come back joined by "|" and each row ends in a newline.
    static QString ReadWithPython(const QString& file) { return ReadCsvWithPython(file); }

    /// A tap, and time for the file.
    void Press(int key)
    {
        // The tap alone isn't enough: registers and files are looked at after this advance, so a
        // check placed between the two lines could still see the old state.
        Tap(key);
        m_panel.Advance(std::chrono::milliseconds(100));
    }

    // Reads three registers in a row, in the order in which SetOutputs assigns them: progress,
    // running, success. A finished run therefore reads 100, 0, 1.
    std::array<int, 3> Outputs(int first)
    {
        return {m_panel.Psw().GetWord(first), m_panel.Psw().GetWord(first + 1), m_panel.Psw().GetWord(first + 2)};
    }

    // Leaves the sheet on its Control tab, so a caller that needs another tab has to select it
    // afterwards. With `first` 900 the process goes to PSW 900, the status to 901 and the result
    // to 902.
    static void SetOutputs(CUser& sheet, int first)
    {
        sheet.Tab("Control");
        const char* names[] = {"Execute process", "Execute status", "Execute result"};
        for (int output = 0; output < 3; ++output) {
            sheet.SetChecked(names[output], true);
            sheet.Open(QString(names[output]) + " register", Register("PSW", first + output));
        }
    }
};

// Export and import are given the same column layout but different blocks, 400 and 500, so values
// found at 500 can only have come through the file.
TEST_F(CsvFunctionsTest, AKeyExportsABlockOfRegistersAndAnotherReadsItBackWithItsProgressAndSuccess)
{
    const int exporter = InsertKey("CSV export", [](CUser& sheet) {
        EXPECT_EQ(sheet.Caption(), "Export CSV Data");
        EXPECT_EQ(sheet.Tabs().join(", "), "Destination, Data, Save, Control, Date Time");
        sheet.Type("Path/File", "keys/block.csv");
        // A row takes three registers, two for the DWord column and one for the String column, so
        // a capacity of 6 makes two rows: 400 to 402 and 403 to 405.
        sheet.Tab("Data").Type("Register capacity", "6");
        sheet.Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Screenshot("plugin-CSV export-column");
            column.Type("Title", "Level").Choose("Data Type", "DWord").Click("Float(F)").Type("Float length", "2");
            EXPECT_TRUE(column.Ok());
        });
        // The added column gets the title "1" by itself. It is left unchanged and turns up in the
        // head line of the file as "Level|1".
        sheet.Click("Add").Open("Modify", [](CUser& column) {
            EXPECT_EQ(column.Text("Title"), "1");
            column.Choose("Data Type", "String").Type("Number of registers", "1");
            EXPECT_FALSE(column.IsEnabled("Float length"));
            EXPECT_TRUE(column.Ok());
        });
        sheet.Tab("Save").Type("Address", "400");
        SetOutputs(sheet, 900);
        // Switched off here and in the importer, so that the file holds the two data columns alone
        // and both sides agree on its layout.
        sheet.Tab("Date Time").SetChecked("Date Time", false);
        sheet.VisitTabs("plugin-CSV export");
    });
    const int importer = InsertKey("CSV import", [](CUser& sheet) {
        EXPECT_EQ(sheet.Caption(), "Import CSV data");
        EXPECT_EQ(sheet.Tabs().join(", "), "Source Path, Data, Save, Control, Date Time");
        sheet.Type("Path/File", "keys/block.csv");
        sheet.Tab("Data").Type("Register capacity", "6");
        sheet.Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Choose("Data Type", "DWord").Click("Float(F)").Type("Float length", "2");
            EXPECT_TRUE(column.Ok());
        });
        sheet.Click("Add").Open("Modify", [](CUser& column) {
            column.Choose("Data Type", "String").Type("Number of registers", "1");
            EXPECT_TRUE(column.Ok());
        });
        sheet.Tab("Save").Type("Address", "500");
        SetOutputs(sheet, 910);
        sheet.Tab("Date Time").SetChecked("Date Time", false);
        sheet.VisitTabs("plugin-CSV import");
    });
    // The sheet is cancelled after a look at the list, so the key goes to the panel as InsertKey
    // left it.
    Inspect(exporter, [](CUser& user) {
        EXPECT_EQ(user.Entries("Functions").join("|"), "Export CSV Data");
        user.Cancel();
    });
    EXPECT_EQ(ActionOf<CUnitActIOExport>(exporter).published.size(), 3u);
    RunOnPanel();

    // The float's bit pattern is stored unchanged in two registers, which the Float(F) format
    // reads as 2.5 instead of as a large whole number.
    m_panel.Psw().SetDWord(400, std::bit_cast<uint32_t>(2.5f));
    // A register holds two letters with the first in its low byte: 'o' is 0x6f and 'k' 0x6b, so
    // the word is 0x6b6f. A lone 'a' leaves the high byte zero, and the file shows just "a".
    m_panel.Psw().SetWord(402, 'o' | 'k' << 8);
    m_panel.Psw().SetDWord(403, std::bit_cast<uint32_t>(-1.25f));
    m_panel.Psw().SetWord(405, 'a');
    Press(exporter);
    EXPECT_EQ(ReadWithPython(m_panel.DataFolder() + "/Storage/0/keys/block.csv"), "Level|1\n2.50|ok\n-1.25|a\n");
    EXPECT_EQ(Outputs(900), (std::array{100, 0, 1})) << "progress, running and success";

    Press(importer);
    // Comparing bits is sound because 2.5 and -1.25 are exact in binary and fit into the two
    // decimals the file carries. A value such as 0.1 + 0.2 would come back rounded.
    EXPECT_EQ(m_panel.Psw().GetDWord(500), std::bit_cast<uint32_t>(2.5f));
    EXPECT_EQ(m_panel.Psw().GetWord(502), 'o' | 'k' << 8);
    EXPECT_EQ(m_panel.Psw().GetDWord(503), std::bit_cast<uint32_t>(-1.25f));
    EXPECT_EQ(m_panel.Psw().GetWord(505), 'a');
    EXPECT_EQ(Outputs(910), (std::array{100, 0, 1}));
}

// Outputs are published as properties, and confirming the sheet again must neither double them nor
// move them. The function stands alone here, so one object goes through every confirmation.
TEST_F(CsvFunctionsTest, EachOutputHasOnePropertyOfItsOwnHoweverOftenTheSheetIsConfirmed)
{
    const UnitPtr function = LoadUnitTemplate(int(PartKind::ExportCsvData), Project());
    const auto work = [&](const CUser::Script& script) {
        DriveDialog([&] { ShowPluginProperty(*function, &View()); },
                    [&](CUser& sheet) {
                        script(sheet);
                        EXPECT_TRUE(sheet.Ok());
                    });
    };
    auto& action = SubPart<CUnitActIOExport>(*function, {1});
    // Describes each published property as child:members->index, with children counted from 1.
    // "3:1->6" is the third child, one member, property 6. A doubled member would show as
    // "3:2->6", and a member that isn't among the three children as child 4.
    const auto wiring = [&] {
        QStringList lines;
        for (const auto& property : action.published) {
            const CUnit* member = property->members.front().GetFloatUnit();
            const auto at = std::ranges::find_if(action.children, [&](const UnitPtr& c) { return c.get() == member; });
            lines << QString("%1:%2->%3")
                         .arg(at - action.children.begin() + 1)
                         .arg(property->members.size())
                         .arg(property->link.GetPropertyIndex());
        }
        return lines.join(' ');
    };
    // With the result alone ticked, the first two places are held by Nop units. That keeps the
    // result's write at place 3, so each output can be found by its position.
    work([](CUser& sheet) {
        sheet.Tab("Control").SetChecked("Execute result", true);
        sheet.Open("Execute result register", Register("PSW", 902));
    });
    EXPECT_TRUE(action.GetChild(0)->Is(InsertCommand::Nop));
    EXPECT_TRUE(action.GetChild(1)->Is(InsertCommand::Nop));
    EXPECT_EQ(SubPart<CUnitActVarWrite>(action, {3}).address.value, 902);
    EXPECT_EQ(wiring(), "3:1->6") << "success is property 6";

    // The process and the status are published after the result that was there already, hence the
    // order 3, 1, 2. The second confirmation changes nothing and must leave the same text.
    work([](CUser& sheet) { SetOutputs(sheet, 900); });
    work([](CUser& sheet) { sheet.Tab("Control"); });
    EXPECT_EQ(wiring(), "3:1->6 1:1->4 2:1->5");

    // Unticking puts a Nop back in place 3 instead of removing the child, and the result's
    // property goes while the other two keep their numbers.
    work([](CUser& sheet) { sheet.Tab("Control").SetChecked("Execute result", false); });
    EXPECT_EQ(action.children.size(), 3u);
    EXPECT_TRUE(action.GetChild(2)->Is(InsertCommand::Nop));
    EXPECT_EQ(wiring(), "1:1->4 2:1->5");

    // A copy takes the file's settings, and keeps its own separator and outputs.
    const UnitPtr copy = LoadUnitTemplate(int(PartKind::ExportCsvData), Project());
    action.separator = ";";
    action.path.value = "copied.csv";
    // The function is looked up by its exported name and called with the destination first and the
    // source second.
    auto* copyFunction = CModule(GetPropertyDllName(PartKind::ExportCsvData)).Find<CopyFuncExport>("_CopyFunc@8");
    ASSERT_TRUE(copyFunction);
    copyFunction(copy.get(), function.get());
    EXPECT_EQ(SubPart<CUnitActIOExport>(*copy, {1}).path.value, "copied.csv");
    EXPECT_EQ(SubPart<CUnitActIOExport>(*copy, {1}).separator, ",");
    EXPECT_EQ(DescribeSubFunction(*copy), "Export CSV Data");
}

// The path is read from registers at run time, so the sheet can't check it and the panel has to.
// Both a relative and an absolute path out of the folder are tried.
TEST_F(CsvFunctionsTest, APathFromRegistersThatLeavesTheStorageFolderIsRefusedWithoutSuccess)
{
    const int key = InsertKey("CSV export", [](CUser& sheet) {
        sheet.SetChecked("Path/File dynamic set", true);
        EXPECT_FALSE(sheet.IsEnabled("Path/File"));
        sheet.Open("Path/File register", [](CUser& registers) {
            // Five registers are refused and the register sheet stays open, so the same sheet can
            // be corrected to four. Four registers of two bytes give the path length of 8.
            registers.Type("Address", "700").Type("Number of registers", "5");
            EXPECT_FALSE(registers.Ok()) << "four registers at most";
            registers.Type("Number of registers", "4");
            EXPECT_TRUE(registers.Ok());
        });
        SetOutputs(sheet, 900);
    });
    EXPECT_EQ(ActionOf<CUnitActIOExport>(key).pathLength, 8);
    RunOnPanel();
    // One byte more than the path is written, for the zero that ends it. Without it "../x" after
    // "ok.csv" would read "../xsv", since the old letters stay in the registers.
    const auto pressWith = [this, key](const QByteArray& path) {
        m_panel.Psw().Write(700,
                            std::span(reinterpret_cast<const uint8_t*>(path.constData()), size_t(path.size() + 1)));
        Press(key);
    };
    const auto entries = [this](const QString& folder) {
        return QDir(m_panel.DataFolder() + folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    };

    pressWith("../x");
    EXPECT_FALSE(QDir(m_panel.DataFolder() + "/Storage").exists()) << "no folder is made for it";
    pressWith("ok.csv");
    EXPECT_EQ(entries("/Storage/0"), QStringList("ok.csv"));
    EXPECT_EQ(Outputs(900), (std::array{100, 0, 1}));
    // Each refused path lies between two accepted ones, so the success register is 1 beforehand
    // and a 0 must come from the refusal. The accepted press also shows that a refusal doesn't
    // block later exports.
    for (const QByteArray path : {"../x", "/etc/x"}) {
        pressWith(path);
        EXPECT_EQ(Outputs(900)[2], 0) << path.constData();
        EXPECT_EQ(entries("/Storage"), QStringList("0")) << path.constData();
        EXPECT_EQ(entries("/Storage/0"), QStringList("ok.csv")) << path.constData();
        pressWith("ok.csv");
        EXPECT_EQ(Outputs(900)[2], 1);
    }
    EXPECT_FALSE(QFile::exists("/etc/x"));
}

// The file number, the permit bit, the PFW area and the capacity are each set to something the
// registers or the file name will show.
TEST_F(CsvFunctionsTest, AnImportReadsTheNumberedFileWhileItsPermitIsOn)
{
    const int key = InsertKey("CSV import", [](CUser& sheet) {
        sheet.Type("Break character", ";;");
        EXPECT_FALSE(sheet.Ok());
        sheet.Type("Break character", ";").Type("Path/File", "in.csv");
        EXPECT_FALSE(sheet.IsEnabled("File Number"));
        // The number field opens up with this naming. The name and the number then make "in7.csv"
        // out of "in.csv" and 7, which is the file written below.
        sheet.Click("Add ID After Name").Type("File Number", "7");
        EXPECT_FALSE(sheet.IsEnabled("File Number register"));
        sheet.SetChecked("Import Ctrl", true).Open("Import Ctrl register", Register("PSB", 300));
        sheet.Tab("Data").Type("Register capacity", "3");
        sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", "40");
    });
    const auto& action = ActionOf<CUnitActIOImport>(key);
    EXPECT_EQ(action.registerArea, 1);
    ASSERT_TRUE(action.operand.link.GetContainUnit<CUnitActVar>());
    EXPECT_EQ(action.operand.link.GetContainUnit<CUnitActVar>()->address.value, 300);
    RunOnPanel();
    // Nothing has been exported in this test, so the folder has to be made before the file can be
    // opened.
    QDir().mkpath(m_panel.DataFolder() + "/Storage/0");
    QFile file(m_panel.DataFolder() + "/Storage/0/in7.csv");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first line is passed over as the head, so 11 lands in PFW 40. -2 is stored as 65536 - 2
    // = 0xfffe, and 44 is the fourth value, beyond the capacity of 3.
    file.write("0\r\n11\r\n-2\r\n33\r\n44\r\n");
    file.close();

    // The permit bit is still off, so this press must leave the block at zero. The second press
    // differs from it by that bit alone.
    Press(key);
    EXPECT_EQ(m_panel.Pfw().GetWord(40), 0);
    m_panel.Psb().SetBit(300, true);
    Press(key);
    EXPECT_EQ(m_panel.Pfw().GetWord(40), 11);
    EXPECT_EQ(m_panel.Pfw().GetWord(41), 0xfffe);
    EXPECT_EQ(m_panel.Pfw().GetWord(42), 33);
    EXPECT_EQ(m_panel.Pfw().GetWord(43), 0) << "a line of three registers";

    // Clearing the permit has to take its register from the action as well, or the import would
    // still wait for PSB 300.
    Edit(key, [](CUser& user) {
        user.Choose("Functions", 0).Open("Modify", [](CUser& sheet) {
            EXPECT_TRUE(sheet.IsChecked("Import Ctrl"));
            sheet.SetChecked("Import Ctrl", false);
            EXPECT_TRUE(sheet.Ok());
        });
    });
    EXPECT_FALSE(ActionOf<CUnitActIOImport>(key).operand.link.GetContainUnit());
}

// Every setting is given a value that can be told apart in the copy, and the four registers have
// different addresses so that a mixed-up link shows.
TEST_F(CsvFunctionsTest, ACopiedImportKeepsItsFileBlockAndRegistersButNotItsSeparatorPathRegistersOrOutputs)
{
    const int key = InsertKey("CSV import", [](CUser& sheet) {
        sheet.SetChecked("Device ID dynamic set", true).Open("Device ID register", Register("PSW", 600));
        sheet.SetChecked("start ID dynamic set", true).Open("start ID register", Register("PSW", 610));
        sheet.Type("Path/File", "in.csv").Type("Break character", ";").Click("Add ID After Name");
        sheet.SetChecked("File Number dynamic set", true).Open("File Number register", Register("PSW", 620));
        sheet.SetChecked("Import Ctrl", true).Open("Import Ctrl register", Register("PSB", 300));
        sheet.Tab("Data").Click("Line").Type("Register capacity", "9");
        sheet.Choose("Columns", 0).Open("Modify", [](CUser& column) {
            column.Type("Title", "Level").Choose("Data Type", "DWord").Click("Float(F)").Type("Float length", "2");
            EXPECT_TRUE(column.Ok());
        });
        sheet.Tab("Save").Choose("ObjType", "PFW").Type("Address", "40");
        sheet.Tab("Control").SetChecked("Execute result", true).Open("Execute result register", Register("PSW", 902));
        sheet.Tab("Date Time").SetChecked("Date Time", true).Choose("Date format", "YYYY-MM-DD");
    });
    const CUnitActIOImport& from = ActionOf<CUnitActIOImport>(key);
    ASSERT_TRUE(from.path.link.GetContainUnit() == nullptr);
    auto* copyFunction = CModule(GetPropertyDllName(PartKind::ImportCsvData)).Find<CopyFuncExport>("_CopyFunc@8");
    ASSERT_TRUE(copyFunction);
    const UnitPtr copy = LoadUnitTemplate(int(PartKind::ImportCsvData), Project());
    copyFunction(copy.get(), &Function(key));

    // This reference is read again after the second copy below, which relies on the copy function
    // filling the existing action and not putting a new one in its place.
    const auto& to = SubPart<CUnitActIOImport>(*copy, {1});
    EXPECT_EQ(to.registerArea, 1);
    EXPECT_EQ(to.registerMode, RegisterMode::Line);
    EXPECT_EQ(to.baseAddress.value, 40);
    EXPECT_EQ(to.capacity, 9);
    EXPECT_TRUE(to.withDateTime);
    EXPECT_EQ(to.dateFormat, from.dateFormat);
    EXPECT_EQ(to.path.value, "in.csv");
    EXPECT_EQ(to.naming, ImportNaming::Numbered);
    ASSERT_EQ(to.columns.size(), 1u);
    EXPECT_EQ(to.columns[0].title, "Level");
    EXPECT_EQ(to.columns[0].dataType, ItemType::DWord);
    EXPECT_EQ(to.columns[0].format, OperandFormat::Float);
    EXPECT_EQ(to.columns[0].decimals, 2);
    // Gives -1 where a link holds no variable, which no register here has as its address, so the
    // same helper checks both the set and the cleared links.
    const auto address = [](const EXPROPERTY& link) {
        const auto* variable = link.GetContainUnit<CUnitActVar>();
        return variable ? variable->address.value : -1;
    };
    EXPECT_EQ(address(to.deviceId.link), 600);
    EXPECT_EQ(address(to.startId.link), 610);
    EXPECT_EQ(address(to.fileNumber.link), 620);
    EXPECT_EQ(address(to.operand.link), 300) << "the permit";
    EXPECT_NE(to.deviceId.link.GetContainUnit(), from.deviceId.link.GetContainUnit()) << "a copy of its own";
    EXPECT_EQ(to.separator, ",");
    EXPECT_TRUE(to.GetChild(2)->Is(InsertCommand::Nop)) << "the outputs are the copy's own";
    EXPECT_EQ(DescribeSubFunction(*copy), "Import CSV data");

    // A source without registers takes them from the copy again.
    const UnitPtr plain = LoadUnitTemplate(int(PartKind::ImportCsvData), Project());
    // Copying over a used destination must clear what the new source lacks. The links are checked
    // first, then the contained units, where a variable could remain although nothing links to it
    // any more.
    copyFunction(copy.get(), plain.get());
    for (const EXPROPERTY* link : {&to.deviceId.link, &to.startId.link, &to.fileNumber.link, &to.operand.link})
        EXPECT_EQ(address(*link), -1);
    EXPECT_TRUE(std::ranges::none_of(to.contained, [](const UnitPtr& unit) {
        return dynamic_cast<const CUnitActVar*>(unit.get()) != nullptr;
    })) << "nor are any left behind";
}

} // namespace

namespace {

TEST(FileDates, TheExamplesOfTheDateAndTimeFormatsShowTheirFields)
{
    // A month and a day of one digit tell the formats with leading zeros from those without:
    // 2009-3-5 against 2009/03/05.
    const QDate march(2009, 3, 5);
    const std::pair<int, QString> dates[] = {{0, "2009-3-5"},   {1, "09-3-5"},       {2, "09-03-05"},
                                             {7, "2009/03/05"}, {12, "Mar.05,2009"}, {13, "Mar 05,2009"}};
    for (const auto& [format, shown] : dates)
        EXPECT_EQ(DateExample(format, march), shown) << format;
    EXPECT_EQ(DateExample(10, QDate(1999, 12, 31)), "99.12.31");
    // A format number without an example yields an empty text.
    EXPECT_EQ(DateExample(14, march), "");
    // Twelve-hour formats turn at the edges: 12:05 stays 12 in the afternoon, five past midnight
    // shows hour 0 and not 12, and 23 becomes 23 - 12 = 11.
    const std::tuple<int, QTime, QString> times[] = {{2, QTime(12, 5, 9), "PM 12:05:09"},
                                                     {2, QTime(0, 5, 9), "AM 0:05:09"},
                                                     {3, QTime(23, 5, 9), "PM 11:05:09"},
                                                     {1, QTime(7, 8, 9), "07:08:09"}};
    for (const auto& [format, time, shown] : times)
        EXPECT_EQ(TimeExample(format, time), shown) << format;
}

} // namespace

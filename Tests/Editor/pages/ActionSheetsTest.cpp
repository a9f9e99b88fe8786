// The sheets of the actions that the advanced tools insert, worked as a user works them.

#include "EditorSupport/ToolSheets.h"

#include "PlavEx/editing/commands/InsertTools.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActDataAssign.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActExponent.h"
#include "PlavEx/parts/actions/UnitActLcd.h"
#include "PlavEx/parts/actions/UnitActLight.h"
#include "PlavEx/parts/actions/UnitActOpteCompare.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/UnitActRtc.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/files/UnitLog.h"
#include "PlavEx/parts/actions/input/UnitActInputchar.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/parts/actions/input/UnitActSpell.h"
#include "PlavEx/parts/actions/panel/UnitActBeep.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "PlavEx/parts/actions/panel/UnitActCode.h"
#include "PlavEx/parts/actions/panel/UnitActComsend.h"
#include "PlavEx/parts/actions/panel/UnitActInvokeMacroFunc.h"
#include "PlavEx/parts/actions/values/UnitActConvert.h"
#include "PlavEx/parts/actions/values/UnitActCounter.h"
#include "PlavEx/parts/actions/values/UnitActFor.h"
#include "PlavEx/parts/actions/values/UnitActFormat.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"
#include "PlavEx/parts/actions/values/UnitActTriangle.h"

#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTreeWidget>

namespace {

/// An action tool, its sheet with its own pages before the position page, and what the main control of the first
/// page changes.
template <class Unit>
ToolSheet Row(const QString& tool, const QString& caption, const QStringList& pages, CUser::Script edit,
              std::function<bool(const Unit&)> edited)
{
    // The typed check is wrapped so that rows for different classes fit in one list. The cast is
    // to a reference, so a tool that inserts another class makes it throw std::bad_cast and
    // doesn't pass unnoticed. "Position" is appended here, so a row names just the pages of its
    // own.
    return {tool,
            caption,
            pages + QStringList{"Position"},
            std::move(edit),
            [edited](const CUnit& part) { return edited(dynamic_cast<const Unit&>(part)); },
            ToolSheet::Insert::Action};
}

// The list is built at the first call and then shared, so its strings and functions aren't set up
// before a test asks for them. Rows with CUnitAct cover tools whose check needs no more than the
// common operand.
const std::vector<ToolSheet>& ActionSheetRows()
{
    // What is checked isn't always the text typed. "COM4" is stored as 3, "1.5" in the Format
    // sheet as 150, and "41" in a field of 16 hex as 0x41. The Benchmark row also expects a value
    // that follows from the edit: 4 segments make each one 25.
    static const std::vector<ToolSheet> rows{
        Row<CUnitActOpteGeneral>(
            "+,-,*,/", "Arithmetic", {"Rule Operation"}, [](CUser& user) { user.Choose("Kind", "Div(/)"); },
            [](const auto& part) { return part.operation == ArithmeticOperator::Divide; }),
        Row<CUnitActOpteCompare>(
            "Compare(>,<,=...)", "Compare Operate", {"Compare"}, [](CUser& user) { user.Choose("Kind", "!="); },
            [](const auto& part) { return part.operation == CompareOperator::NotEqual; }),
        Row<CUnitActOpteLogic>(
            "And,Or,Not", "Logical", {"Logic"}, [](CUser& user) { user.Choose("Kind", "Or"); },
            [](const auto& part) { return part.operation == LogicOperator::Or; }),
        Row<CUnitActDataValue>(
            "Data", "Value", {"Data"}, [](CUser& user) { user.Type("Value", "-5"); },
            [](const auto& part) { return part.operand.value == -5; }),
        Row<CUnitActDataAssign>(
            "Assign", "Assign", {"Assign"}, [](CUser& user) { user.Type("Source Value", "12"); },
            [](const auto& part) { return part.source.value == "12"; }),
        Row<CUnitActConvert>(
            "Convert", "Data Converse", {"Transform"}, [](CUser& user) { user.Type("Operand", "7"); },
            [](const auto& part) { return part.operand.value == 7; }),
        Row<CUnitActConvertEx>(
            "ConvertEx", "ConvertEx", {"Transform"}, [](CUser& user) { user.Type("Ratio", "50"); },
            [](const auto& part) { return part.ratio.value == 50; }),
        Row<CUnitActExponent>(
            "Pow Function", "Power function", {"Pow Function"}, [](CUser& user) { user.Type("X Operand", "3"); },
            [](const auto& part) { return part.operand.value == 3; }),
        Row<CUnitActExponent>(
            "Sqrt", "Power function", {"Pow Function"}, [](CUser& user) { user.Type("Y Operand", "4"); },
            [](const auto& part) { return part.rightOperand.value == 4; }),
        Row<CUnitActTriangle>(
            "Trigonometric", "Trigonometric", {"Trigonometric"}, [](CUser& user) { user.Click("Cos"); },
            [](const auto& part) { return part.function == TrigFunction::Cosine; }),
        Row<CUnitActATriangle>(
            "Antitrigonometric", "Inverse Trig", {"AntiTrigonometric"}, [](CUser& user) { user.Click("arccos"); },
            [](const auto& part) { return part.function == TrigFunction::Cosine; }),
        Row<CUnitActRange>(
            "Range", "Range Properties", {"Object"}, [](CUser& user) { user.Type("Data > Value", "42"); },
            [](const auto& part) { return part.operand.value == 42; }),
        Row<CUnitActBenchmark>(
            "Benchmark", "Benchmark", {"Benchmark"}, [](CUser& user) { user.Type("Hor > Seg", "4"); },
            [](const auto& part) { return part.horizontal.segments == 4 && part.horizontal.segmentValue.value == 25; }),
        Row<CUnitActFormat>(
            "Data Format", "Format", {"Format"}, [](CUser& user) { user.Type("Value", "1.5"); },
            [](const auto& part) { return part.value.value == 150; }),
        Row<CUnitActBeep>(
            "Beep", "Beep", {"Beep"}, [](CUser& user) { user.Click("Continue"); },
            [](const auto& part) { return part.mode == BeepMode::Continuous; }),
        Row<CUnitActLcd>(
            "LCD", "Background light", {"LCD"}, [](CUser& user) { user.Click("No action"); },
            [](const auto& part) { return part.operand.value == CUnitActLcd::kNoAction; }),
        Row<CUnitActLight>(
            "LED Light", "LED Light", {"LED"}, [](CUser& user) { user.Click("Add"); },
            [](const auto& part) { return part.leds == std::vector<uint8_t>{0}; }),
        Row<CUnitActComsend>(
            "Com Send", "Com Send", {"COM Send"}, [](CUser& user) { user.Choose("COM ID", "COM4"); },
            [](const auto& part) { return part.operand.value == 3; }),
        Row<CUnitActCounter>(
            "Count", "Counter", {"Count"}, [](CUser& user) { user.Type("Value", "3"); },
            [](const auto& part) { return part.operand.value == 3; }),
        Row<CUnitActEdge>(
            "Edge", "Edge", {"Edge"}, [](CUser& user) { user.Choose("Type", "Descend"); },
            [](const auto& part) { return part.edge == EdgeKind::Descend; }),
        Row<CUnitActPulse>(
            "Pulse", "Period pulse", {"Pulse"}, [](CUser& user) { user.Type("Periodicity", "10"); },
            [](const auto& part) { return part.operand.value == 10; }),
        Row<CUnitActRtc>(
            "rtc", "Set clock", {"Clock"}, [](CUser& user) { user.Choose("Kind", "Hour"); },
            [](const auto& part) { return part.item == ClockItem::Hour; }),
        Row<CUnitAct>(
            "User Input", "User Input", {"Object"}, [](CUser& user) { user.Type("Input ASCII(16 Hex)", "41"); },
            [](const auto& part) { return part.operand.value == 0x41; }),
        Row<CUnitActInputchar>(
            "char Input", "Input Char", {"Char"}, [](CUser& user) { user.Type("Length", "8"); },
            [](const auto& part) { return part.bufferSize.value == 8; }),
        Row<CUnitActInputdata>(
            "Input Data", "Input data", {"Input"}, [](CUser& user) { user.Click("Numeric"); },
            [](const auto& part) { return part.mode == InputMode::Numeric; }),
        Row<CUnitAct>(
            "Screen Jump", "Screen Jump", {"Object"}, [](CUser& user) { user.Type("Screen Jump ID", "3"); },
            [](const auto& part) { return part.operand.value == 3; }),
        Row<CUnitAct>(
            "Password", "Password", {"Password"}, [](CUser& user) { user.Click("Password"); },
            [](const auto& part) { return part.operand.value == 1; }),
        Row<CUnitAct>(
            "Open Password", "Open Password", {"Object"}, [](CUser& user) { user.Type("Open password", "2"); },
            [](const auto& part) { return part.operand.value == 2; }),
        Row<CUnitAct>(
            "Call", "Call window", {"Window"}, [](CUser& user) { user.Type("Window ID", "5"); },
            [](const auto& part) { return part.operand.value == 5; }),
        Row<CUnitAct>(
            "Not", "NOT", {"Object"}, [](CUser& user) { user.Type("Operand", "1"); },
            [](const auto& part) { return part.operand.value == 1; }),
        Row<CUnitAct>(
            "windows", "Window state", {"Window"}, [](CUser& user) { user.Type("Window ID", "6"); },
            [](const auto& part) { return part.operand.value == 6; }),
        Row<CUnitSimArray>(
            "Array", "Array", {"Array"}, [](CUser& user) { user.Type("Units", "4"); },
            [](const auto& part) { return part.GetCount() == 4; }),
        Row<CUnitSimArray>(
            "Sim Array", "Array", {"Array"}, [](CUser& user) { user.Type("Units", "2"); },
            [](const auto& part) { return part.GetCount() == 2; }),
        Row<CUnitAct>(
            "Special Function", "Special function", {"Object"}, [](CUser& user) { user.Type("Function No", "4"); },
            [](const auto& part) { return part.operand.value == 4; }),
        Row<CUnitAct>(
            "Locate Input", "Location Input", {"Object"},
            [](CUser& user) { user.Type("Input command ID(16 hex)", "1F"); },
            [](const auto& part) { return part.operand.value == 0x1F; }),
        Row<CUnitActCode>(
            "Code", "Code", {"Program"}, [](CUser& user) { user.Type("Name", "Mixer"); },
            [](const auto& part) { return part.name == "Mixer"; }),
        Row<CUnitActQueueRecord>(
            "Record", "Record", {"Queue"}, [](CUser& user) { user.Type("Length", "2"); },
            [](const auto& part) { return part.dataLength.value == 2; }),
        Row<CUnitActQueuePick>(
            "Pick", "Pick", {"Pick"}, [](CUser& user) { user.Type("Picking Units", "3"); },
            [](const auto& part) { return part.pickingNumber.value == 3; }),
        Row<CUnitActQueueLocate>(
            "Location", "location", {"Location", "Queue"}, [](CUser& user) { user.Type("Count", "5"); },
            [](const auto& part) { return part.itemCount.value == 5; }),
        Row<CUnitActQueueSearch>(
            "Search", "Search", {"Direction", "Queue"}, [](CUser& user) { user.Click("Back"); },
            [](const auto& part) { return part.direction == QueueDirection::Back; }),
        Row<CUnitActStruct>(
            "Struct", "Struct", {"Struct"}, [](CUser& user) { user.Type("Index", "2"); },
            [](const auto& part) { return part.operand.value == 2; }),
        Row<CUnitActSpell>(
            "Spell", "Spell", {"Spell"}, [](CUser& user) { user.Type("Count", "3"); },
            [](const auto& part) { return part.GetDataCount() == 3; }),
        Row<CUnitActFor>(
            "For", "For", {"Step"}, [](CUser& user) { user.Type("Stop Value", "9"); },
            [](const auto& part) { return part.endValue.value == 9; }),
        Row<CUnitLog>(
            "Log", "LOG", {"Log"}, [](CUser& user) { user.Type("Log Content", "Pump started"); },
            [](const auto& part) { return part.text.value == "Pump started"; }),
        Row<CUnitActInvokeMacroFunc>(
            "Call Macro", "Call macro", {"Function"}, [](CUser& user) { user.Click("Serial"); },
            [](const auto& part) { return part.execMode == MacroExecMode::Serial; }),
    };
    return rows;
}

/// The tools of actions that have only the position page, and of those that the panel of the test doesn't offer.
const QStringList kActionsWithoutRows{"Export", "Import", "DataBase"};

// The tests after the first make parts without placing them on a screen, work their sheets and
// then read the fields. Refused entries leave messages in m_messages. A test that counts them also
// shows that the accepted entries reported nothing.
class ActionSheets : public ToolSheetTest
{
protected:
    /// Works the part's sheet, which the script must close.
    static void Edit(CUnit& part, const CUser::Script& script)
    {
        DriveDialog([&] { part.ShowProperty(nullptr); }, script);
    }

    // The id must name a type whose class is Unit or derives from it; the cast to a reference
    // throws otherwise.
    template <class Unit>
    Unit& Make(TypeId id)
    {
        // The fixture keeps the part, so the returned reference stays usable while the test makes
        // further parts and reopens the sheet.
        m_parts.push_back(CUnitFactory::Instance().Create(id, Project()));
        return dynamic_cast<Unit&>(*m_parts.back());
    }

    UnitList m_parts;
};

} // namespace

TEST_F(ActionSheets, EveryActionToolOpensItsSheetWhosePageWritesItsPart)
{
    CheckToolSheets(ActionSheetRows(), "actions");

    // From here on the table itself is checked: a new action tool without a row makes the test
    // fail.
    QStringList tools;
    for (const ToolSheet& row : ActionSheetRows())
        tools << row.tool;
    // Every action that a tool of the advanced sets inserts has a row, or is named as one that has none.
    for (const ToolSet& set : ToolSet::All()) {
        if (set.id != ToolSet::Id::AdvanceDraw && set.id != ToolSet::Id::AdvanceDraw2)
            continue;
        for (const auto& group : set.groups) {
            for (const InsertTool& tool : group) {
                // A tool without a command gives a null part. The cast below then yields null too,
                // and the tool is skipped.
                const UnitPtr part =
                    tool.command ? CUnitFactory::Instance().CreateByCommand(*tool.command, Project()) : nullptr;
                // The cast has to come first: it rejects a null part before Is() is called on it.
                // The actions that read and write variables are left out of this check.
                if (!dynamic_cast<CUnitAct*>(part.get()) || part->Is(InsertCommand::ActVarRead)
                    || part->Is(InsertCommand::ActVarWrite))
                    continue;
                // Comparing two booleans with != demands exactly one of them. A tool in neither
                // list fails, and so does one in both, so a tool that gets a row must also leave
                // kActionsWithoutRows.
                EXPECT_TRUE(tools.contains(tool.name) != kActionsWithoutRows.contains(tool.name))
                    << qPrintable(tool.name);
            }
        }
    }
}

TEST_F(ActionSheets, CalculationsReadTheirOperandsInTheFormatsChosen)
{
    auto& arith = Make<CUnitActOpteGeneral>(TypeId::ActOpteGeneral);
    // Each side has its own format, which has to be chosen before its text is read: "ff" gives 255
    // and "0.5" the bits of a float.
    Edit(arith, [](CUser& user) {
        user.Choose("Left Operand > Type", "Hex").Type("Left Operand > Value", "ff");
        user.Choose("Right Operand > Type", "Float").Type("Right Operand > Value", "0.5");
        EXPECT_TRUE(user.Ok());
    });
    // An operand is a 32-bit word whatever its format, so a float is compared by its bits: 0.5 is
    // 0x3F000000. The cast to unsigned makes the pattern comparable with the literal.
    EXPECT_EQ(std::tuple(arith.operand.value, uint32_t(arith.rightOperand.value), arith.leftFormat, arith.rightFormat),
              std::tuple(255, 0x3F000000u, OperandFormat::Hex, OperandFormat::Float));

    // One format reads both operands; a decimal may be written in another base.
    auto& compare = Make<CUnitActOpteCompare>(TypeId::ActOpteCompare);
    Edit(compare, [](CUser& user) {
        // The format applies to both texts, so "10" becomes 16 and "20" becomes 32.
        user.Choose("Format", "Hex").Type("Left Operand", "10").Type("Right Operand", "20");
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(std::pair(compare.operand.value, compare.rightOperand.value), std::pair(16, 32));
    auto& data = Make<CUnitActDataValue>(TypeId::ActDataValue);
    // A leading zero makes the number octal, so "010" is 8. The reopened sheet shows the value as
    // plain "8", not as it was typed.
    Edit(data, [](CUser& user) { EXPECT_TRUE(user.Type("Value", "010").Ok()); });
    EXPECT_EQ(data.operand.value, 8);
    Edit(data, [](CUser& user) {
        EXPECT_EQ(user.Text("Value"), "8");
        // The hex format also takes the prefix 0x, so "0x1F" gives 31.
        EXPECT_TRUE(user.Choose("Format", "Hex").Type("Value", "0x1F").Ok());
    });
    EXPECT_EQ(data.operand.value, 31);

    // A text that is no number keeps the word, and a format that no entry stands for is kept with it.
    auto& power = Make<CUnitActExponent>(TypeId::ActExponentPow);
    // The same word reads differently by format: -1 has all 32 bits set and appears as 4294967295.
    power.leftFormat = OperandFormat::Unsigned;
    power.operand.value = -1;
    // None isn't among the entries of the format box, so the sheet shows both the format and its
    // operand as empty, although the word is 77.
    power.rightFormat = OperandFormat::None;
    power.rightOperand.value = 77;
    Edit(power, [](CUser& user) {
        EXPECT_EQ(user.Text("X Operand"), "4294967295");
        EXPECT_EQ(std::pair(user.Text("Y Format"), user.Text("Y Operand")), std::pair(QString(), QString()));
        // "many" can't be read as a number, and without a format the "5" can't be read either. The
        // sheet still closes, and both words stay at -1 and 77.
        EXPECT_TRUE(user.Type("X Operand", "many").Type("Y Operand", "5").Ok());
    });
    EXPECT_EQ(std::tuple(power.operand.value, power.rightFormat, power.rightOperand.value),
              std::tuple(-1, OperandFormat::None, 77));

    auto& sine = Make<CUnitActTriangle>(TypeId::ActTriangle);
    Edit(sine, [](CUser& user) {
        // Apply is off until a control changes; choosing another format is change enough.
        EXPECT_FALSE(user.IsEnabled("Apply"));
        EXPECT_TRUE(user.Click("Unsigned").IsEnabled("Apply"));
        user.Cancel();
    });
    auto& arcsine = Make<CUnitActATriangle>(TypeId::ActATriangle);
    Edit(arcsine, [](CUser& user) {
        // This sheet refuses a text that isn't a number and stays open, unlike the power
        // function's, which keeps the old word. That lets the script correct the entry and press
        // OK again.
        EXPECT_FALSE(user.Type("Operand", "half").Ok());
        EXPECT_TRUE(user.Type("Operand", "-0.5").Click("Radian").Ok());
    });
    // -0.5 as a float is 0x3F000000 with the sign bit set, 0xBF000000.
    EXPECT_EQ(std::pair(uint32_t(arcsine.operand.value), arcsine.unit), std::pair(0xBF000000u, AngleUnit::Radians));
    // The one message comes from "half"; the unreadable operands of the power function were passed
    // over in silence.
    EXPECT_EQ(m_messages.Take().size(), 1);
}

TEST_F(ActionSheets, LogicsAssignmentsAndRatiosKeepTheirRanges)
{
    auto& logic = Make<CUnitActOpteLogic>(TypeId::ActOpteLogic);
    // Not takes a single operand, so the sheet must open with the right one disabled and enable it
    // once And is chosen.
    logic.operation = LogicOperator::Not;
    Edit(logic, [](CUser& user) {
        EXPECT_FALSE(user.IsEnabled("Right Operand"));
        EXPECT_TRUE(user.Choose("Kind", "And").IsEnabled("Right Operand"));
        EXPECT_TRUE(user.Type("Left Operand", "7").Ok());
    });
    // A logical operand is a truth value: the 7 that was typed is stored as 1.
    EXPECT_EQ(std::pair(logic.operation, logic.operand.value), std::pair(LogicOperator::And, 1));

    auto& assign = Make<CUnitActDataAssign>(TypeId::ActDataAssign);
    Edit(assign, [](CUser& user) {
        // The length belongs to strings and the hex choice to numbers, so each control is enabled
        // just when the other isn't.
        EXPECT_FALSE(user.Choose("Bit Length", "WORD").IsEnabled("String Length"));
        EXPECT_TRUE(user.IsEnabled("Hex"));
        user.Choose("Bit Length", "STRING");
        EXPECT_FALSE(user.IsEnabled("Hex"));
        EXPECT_FALSE(user.Type("String Length", "300").Ok()) << "a length that its byte can't hold";
        // Apply cuts the text to the length given and shows the result: of "ABCDEF", the first 3
        // characters remain.
        user.Type("String Length", "3").Type("Source Value", "ABCDEF").Apply();
        EXPECT_EQ(user.Text("Source Value"), "ABC");
        // The opposite case: a length of 5 is more than "AB" has, so the length stored is 2.
        EXPECT_TRUE(user.Type("Source Value", "AB").Type("String Length", "5").Ok());
    });
    EXPECT_EQ(std::tuple(assign.dataType, assign.stringLength, assign.source.value),
              std::tuple(AssignType::String, 2, "AB"));
    // Take also empties the list, so the count at the end of this test concerns the ratio alone.
    EXPECT_EQ(m_messages.Take().size(), 1);

    auto& convert = Make<CUnitActConvertEx>(TypeId::ActConvertEx);
    Edit(convert, [](CUser& user) {
        // 500 is the highest ratio accepted, so the pair of entries tests both sides of the limit.
        EXPECT_FALSE(user.Type("Ratio", "501").Ok());
        EXPECT_TRUE(user.Type("Ratio", "500").Ok());
    });
    EXPECT_EQ(convert.ratio.value, 500);
    EXPECT_EQ(m_messages.Take().size(), 1);
}

TEST_F(ActionSheets, RangesAxesAndFormatsReadTheirNumbersAsThePanelDoes)
{
    auto& range = Make<CUnitActRange>(TypeId::ActRange);
    Edit(range, [](CUser& user) {
        // The format button is pressed first, so both limits are read as hex: "ff" is 255 and
        // "1000" is 4096.
        user.Click("Hex").Type("Min > Value", "ff").Type("Max > Value", "1000");
        // A limit that is unchecked can't be typed. It is checked again before OK, because the
        // check mark is stored along with the number.
        EXPECT_FALSE(user.SetChecked("Max > Check", false).IsEnabled("Max > Value"));
        EXPECT_TRUE(user.SetChecked("Max > Check", true).IsEnabled("Max > Value"));
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(std::tuple(range.lowerLimit.value, range.upperLimit.value, range.lowerEnabled, range.upperEnabled),
              std::tuple(255, 4096, true, true));
    Edit(range, [](CUser& user) {
        // The sheet opened again must write the stored words in the stored format, without a
        // prefix.
        EXPECT_EQ(std::pair(user.Text("Min > Value"), user.Text("Max > Value")),
                  std::pair(QString("ff"), QString("1000")));
        EXPECT_TRUE(user.Click("Float").Type("Min > Value", "1.5").Ok());
    });
    // Under Float the same field holds the bits of 1.5, which are 0x3FC00000.
    EXPECT_EQ(uint32_t(range.lowerLimit.value), 0x3FC00000u);

    // A segment spans the range in the axis's own format, also when the range runs downwards.
    auto& axes = Make<CUnitActBenchmark>(TypeId::ActBenchmark);
    Edit(axes, [](CUser& user) {
        // The range is divided by the number of segments, so zero is refused; this gives the one
        // message counted further down.
        EXPECT_FALSE(user.Type("Hor > Seg", "0").Ok());
        // A segment is (Max - Min) / Seg, here 100 / 4 = 25.
        user.Type("Hor > Max", "100").Type("Hor > Min", "0").Type("Hor > Seg", "4");
        EXPECT_EQ(user.Text("Hor > Seg Value"), "25");
        // This axis runs downwards: (0 - 100) / 8 = -12.5, which is rounded away from zero to -13.
        // With 3 segments, -33.3 becomes -33.
        user.Type("Ver > Max", "0").Type("Ver > Min", "100").Type("Ver > Seg", "8");
        EXPECT_EQ(user.Text("Ver > Seg Value"), "-13") << "the panel rounds a segment";
        user.Type("Ver > Seg", "3");
        EXPECT_EQ(user.Text("Ver > Seg Value"), "-33");
        EXPECT_TRUE(user.Ok());
    });
    // The segment value is an unsigned word, so -33 is stored as 2^32 - 33, which is 0xFFFFFFDF.
    EXPECT_EQ(std::pair(axes.horizontal.segmentValue.value, axes.vertical.segmentValue.value),
              std::pair(25u, 0xFFFFFFDFu));
    Edit(axes, [](CUser& user) {
        // The horizontal axis still has the 4 segments of the previous visit, so a segment is 1 /
        // 4 = 0.25, whose float bits are 0x3E800000.
        user.Choose("Hor > DataType", "Float").Type("Hor > Max", "1").Type("Hor > Min", "0");
        // The span of 4294967295 doesn't fit in a signed 32-bit number, so the result is right
        // only if the calculation follows the axis's unsigned format.
        user.Choose("Ver > DataType", "Unsigned")
            .Type("Ver > Max", "4294967295")
            .Type("Ver > Min", "0")
            .Type("Ver > Seg", "1");
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(std::pair(axes.horizontal.segmentValue.value, axes.vertical.segmentValue.value),
              std::pair(0x3E800000u, 0xFFFFFFFFu));
    EXPECT_EQ(m_messages.Take().size(), 1);

    auto& format = Make<CUnitActFormat>(TypeId::ActFormat);
    // Each call edits the same part, so a call starts with what the last one stored. That is how
    // the checks with unreadable texts can expect 416 again.
    const auto typed = [&format](const QString& button, int decimals, const QString& text) {
        Edit(format, [&](CUser& user) {
            EXPECT_TRUE(user.Click(button).Type("Bits", QString::number(decimals)).Type("Value", text).Ok());
        });
        return int32_t(format.value.value);
    };
    // The value is stored as a whole number scaled by the decimals: with 2 of them, 12.34 becomes
    // 1234.
    EXPECT_EQ(typed("Dec", 2, "12.34"), 1234);
    EXPECT_EQ(typed("Dec", 2, "-12.34"), -1234);
    // 0.999 scaled by 100 is 99.9, which is rounded to 100 and not cut to 99.
    EXPECT_EQ(typed("Dec", 2, "0.999"), 100);
    EXPECT_EQ(typed("Dec", 2, "1234567.89"), 123456789) << "a float would have lost the last digit";
    // In hex a decimal place is a hex digit, so the scale is 16: 0x1A is 26, and 26 * 16 = 416.
    EXPECT_EQ(typed("Hex", 1, "1A"), 416);
    EXPECT_EQ(typed("Hex", 1, "zz"), 416) << "a text that is no number keeps the value";
    EXPECT_EQ(typed("Dec", 0, "none"), 416);
    // There can't be more decimals than digits in all, so with 3 digits the 5 decimals are reduced
    // to 3.
    Edit(format, [](CUser& user) { EXPECT_TRUE(user.Type("Digit", "3").Type("Bits", "5").Ok()); });
    EXPECT_EQ(std::pair(format.GetTotalDigits(), format.GetDecimals()), std::pair(3, 3));
}

TEST_F(ActionSheets, LightsCountersPulsesEdgesPortsAndTheClock)
{
    auto& leds = Make<CUnitActLight>(TypeId::ActLight);
    Edit(leds, [](CUser& user) {
        EXPECT_EQ(user.Entries("LEDs"), QStringList());
        EXPECT_FALSE(user.IsEnabled("Delete"));
        // A new line starts as LED 0, and the same LED may be listed twice.
        EXPECT_TRUE(user.Click("Add").Click("Add").Ok());
    });
    EXPECT_EQ(leds.leds, (std::vector<uint8_t>{0, 0}));
    leds.leds = {1, 2, 3};
    Edit(leds, [](CUser& user) {
        auto& list = *user.Find("LEDs").findChild<QTreeWidget*>();
        // With no current line, Delete removes the last one, so 1 and 2 remain of 1, 2 and 3.
        list.setCurrentItem(nullptr);
        user.Click("Delete");
        EXPECT_EQ(user.Entries("LEDs"), (QStringList{"1", "2"}));
        list.setCurrentItem(list.topLevelItem(0));
        list.editItem(list.topLevelItem(0), 0);
        // Lets the event loop run, so that the line's editor is open and the buttons have caught
        // up before they are checked.
        QTest::qWait(20);
        EXPECT_FALSE(user.IsEnabled("Delete")) << "while a line is typed";
        auto* typing = list.findChild<QLineEdit*>();
        ASSERT_TRUE(typing);
        // Escape closes the editor without taking over its text, so the line is still as it was
        // when setText changes it below.
        QTest::keyClick(typing, Qt::Key_Escape);
        QTest::qWait(20);
        list.topLevelItem(0)->setText(0, "300");
        EXPECT_EQ(user.Entries("LEDs"), (QStringList{"300", "2"}));
        EXPECT_TRUE(user.IsEnabled("Delete"));
        EXPECT_FALSE(user.Ok()) << "an LED that a byte can't name";
        list.topLevelItem(0)->setText(0, "255");
        EXPECT_TRUE(user.Ok());
    });
    // The operand holds the number of LEDs, 2, and has to follow the list. 255 is the highest LED
    // that a byte can name.
    EXPECT_EQ(std::pair(leds.leds, leds.operand.value), std::pair(std::vector<uint8_t>{255, 2}, 2));
    EXPECT_EQ(m_messages.Take().size(), 1);
    // As many as the panel counts, and one more.
    leds.leds.assign(254, 7);
    // 254 and one more make 255, which is still accepted. The next sheet adds the 256th, which is
    // refused, and cancelling leaves the 255 in the part.
    Edit(leds, [](CUser& user) { EXPECT_TRUE(user.Click("Add").Ok()); });
    Edit(leds, [](CUser& user) {
        EXPECT_FALSE(user.Click("Add").Ok());
        user.Cancel();
    });
    EXPECT_EQ(leds.leds.size(), 255U);
    // Taking the messages here also means that the count at the end of the test starts from zero.
    EXPECT_EQ(m_messages.Take(), QStringList("An LED action lights 255 LEDs at most."));

    auto& counter = Make<CUnitActCounter>(TypeId::ActCounter);
    Edit(counter, [](CUser& user) { EXPECT_TRUE(user.Click("Count Sign > Close").Ok()); });
    // "Close" is stored as 0, and the reopened sheet must show the button checked for that value.
    EXPECT_EQ(counter.countEdge.value, 0);
    Edit(counter, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Count Sign > Close"));
        EXPECT_FALSE(user.Type("Value", "65536").Ok()) << "the panel counts in 16 bits";
        EXPECT_TRUE(user.Type("Value", "65535").Ok());
    });
    EXPECT_EQ(counter.operand.value, 65535);

    auto& pulse = Make<CUnitActPulse>(TypeId::ActPulse);
    // Any value other than zero counts as permitted. Closing the sheet with OK writes it back as
    // 1, even though nobody touched the box.
    pulse.permit.value = 5;
    Edit(pulse, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Permit"));
        EXPECT_TRUE(user.Ok());
    });
    EXPECT_EQ(pulse.permit.value, 1);

    auto& edge = Make<CUnitActEdge>(TypeId::ActEdge);
    Edit(edge, [](CUser& user) { EXPECT_TRUE(user.Type("Value", "9").Ok()); });
    // The value is a bit, so the 9 that was typed is stored as 1.
    EXPECT_EQ(edge.operand.value, 1);

    auto& port = Make<CUnitActComsend>(TypeId::ActComsend);
    // Ports are counted from zero in the part but from one in the list, so 3 is shown as COM4.
    port.operand.value = 3;
    Edit(port, [](CUser& user) {
        EXPECT_EQ(user.Text("COM ID"), "COM4");
        EXPECT_TRUE(user.Type("Content", "0x02,go").Ok());
    });
    // The content is kept as typed; the sheet doesn't translate the hex notation.
    EXPECT_EQ(port.content.value, "0x02,go");

    // The clock has seven items; one stored from elsewhere must be replaced before the sheet closes.
    auto& clock = Make<CUnitActRtc>(TypeId::ActRtc);
    // The items are numbered 0 to 6, so 7 is the first value that no entry stands for. The box is
    // then empty, and OK is refused until an item is chosen.
    clock.item = ClockItem(7);
    Edit(clock, [](CUser& user) {
        EXPECT_EQ(user.Entries("Kind").size(), 7);
        EXPECT_EQ(user.Text("Kind"), "");
        EXPECT_FALSE(user.Ok());
        // The item is valid now, so this refusal is about the value alone: 256 is one more than
        // the highest accepted, 255.
        EXPECT_FALSE(user.Choose("Kind", "Week").Type("Value", "256").Ok());
        EXPECT_TRUE(user.Type("Value", "255").Ok());
    });
    EXPECT_EQ(std::pair(clock.item, clock.operand.value), std::pair(ClockItem::Week, 255));
    // The three messages are the counter's 65536, the clock without an item and the clock's 256.
    EXPECT_EQ(m_messages.Take().size(), 3);
}

// The templates of the data grid, and of the parts that its sheet adds to a grid that the operator can type into.

#include "Content/entry/EntryRegisters.h"
#include "Content/templates/Templates.h"
#include "Dll/PlavExLib/PropertyLink.h"
#include "PlavEx/display/boxes/DataGrid.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/special/UnitWindow.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActData.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"

namespace content {

namespace {

using enum ArithmeticOperator;

constexpr int kTitleHeight = 20;
constexpr int kCellHeight = 20;
constexpr int kColumnWidth = 70;
constexpr int kTotalRows = 10;
constexpr int kShownRows = 5;
/// Long enough for the text of any 32-bit number.
constexpr int kTouchedTextLength = 16;

/// An action on two operands, of which only the links are set.
Part Operation(ArithmeticOperator operation)
{
    Part part = Make<CUnitActOpteGeneral>();
    part.As<CUnitActOpteGeneral>().operation = operation;
    return part;
}

Part Operation(ArithmeticOperator operation, Part right)
{
    Part part = Operation(operation);
    part.Compute(part.As<CUnitActOpteGeneral>().rightOperand.link, std::move(right));
    return part;
}

CUnitActOpteGeneral& Arithmetic(const Part& part)
{
    return part.As<CUnitActOpteGeneral>();
}

void FollowTable(EXPROPERTY& link, CUnitTable& table, const EXPROPERTY& property)
{
    Follow(link, table, property);
}

void AddEmpty(CUnit& unit, const QString& name, PROPERTYTYPE kind = PROPERTYTYPE::Int)
{
    unit.published.emplace_back(new HAVEDPROPERTY{name, kind});
}

void AddMember(CUnit& unit, const QString& name, PROPERTYTYPE kind, CUnit& member, int property)
{
    AddEmpty(unit, name, kind);
    unit.published.back()->AddFloatProperty(member, property, ExPropType::Own);
}

/// The number of a row among all: the first shown row plus the row being drawn, counted from 1.
Part RowNumber(CUnitTable& table)
{
    Part plusOne = Operation(Plus);
    FollowTable(Arithmetic(plusOne).operand.link, table, table.currentRecord.link);
    Arithmetic(plusOne).rightOperand.value = 1;
    Part number = Operation(Plus, std::move(plusOne));
    FollowTable(Arithmetic(number).operand.link, table, table.startViewRecord.link);
    return number;
}

/// Where the name of the row being drawn stands: below the title, in the row's place on the page.
Part RowTop(CUnitTable& table)
{
    Part offset = Operation(Multiply);
    FollowTable(Arithmetic(offset).operand.link, table, table.currentRecord.link);
    FollowTable(Arithmetic(offset).rightOperand.link, table, table.cellHeight.link);
    Part belowTitle = Operation(Plus, std::move(offset));
    FollowTable(Arithmetic(belowTitle).operand.link, table, table.titleHeight.link);
    Part top = Operation(Plus, std::move(belowTitle));
    FollowTable(Arithmetic(top).operand.link, table, table.y.link);
    return top;
}

} // namespace

namespace {

/// A table of the default rows, whose first child is the placeholder of what a touch runs.
Part NewGridTable()
{
    auto table = Make<CUnitTable>(Rect::FromSize(0, 0, 2 * kColumnWidth, kTitleHeight + kShownRows * kCellHeight));
    CUnitTable& cells = *table;
    cells.allRecords = kTotalRows;
    cells.pageRecords = kShownRows;
    cells.titleRow = true;
    cells.titleHeight.value = kTitleHeight;
    cells.cellHeight.value = kCellHeight;
    cells.hitCellTextLength.value = kTouchedTextLength;
    cells.AddChild(std::make_unique<CUnitNop>(Owner()));
    return table;
}

/// The table draws the value of each cell from the shown rows in `block`: the member of its column, in the record of
/// its row.
void DrawCellsFrom(Part& tablePart, CUnitActArray& block)
{
    auto& cells = tablePart.As<CUnitTable>();
    Part rowArray = Make<CUnitActArray>();
    auto& rows = rowArray.As<CUnitActArray>();
    rows.Resize(kShownRows, PROPERTYTYPE::Text);
    FollowTable(rows.currentIndex.link, cells, cells.currentRecord.link);
    Follow(rows.arrayData.link, block, block.arrayData.link);
    Part layout = Make<CUnitActStruct>();
    auto& record = layout.As<CUnitActStruct>();
    FollowTable(record.operand.link, cells, cells.currentField.link);
    layout.Compute(record.structData.link, std::move(rowArray));

    CUnit& layoutUnit = tablePart.Hold(std::move(layout));
    CUnit& numbers = tablePart.Hold(RowNumber(cells));
    CUnit& names = tablePart.Hold(RowTop(cells));
    const QStringList tableProperties{"CellValue", "Spare1",   "Spare2", "Spare3", "RowNumber", "Spare5",
                                      "Spare6",    "RowNameY", "Spare8", "Spare9", "Spare10",   "Spare11"};
    for (const QString& name : tableProperties)
        AddEmpty(cells, name, name == "RowNameY" ? PROPERTYTYPE::Coord : PROPERTYTYPE::Int);
    cells.SetPublishedContained(0, &layoutUnit);
    cells.SetPublishedContained(4, &numbers);
    cells.SetPublishedContained(7, &names);
}

/// The register that the sheet shows, kept as the operand of a value of its own so that it stays in the tree; the
/// read of the records, the table, the input layer and the border.
Part GridOf(const RegisterAddress& first, Part readUnit, Part tablePart, Part inputLayer)
{
    // What draws nothing on the panel isn't labelled in the editor either, so that the cells can be read.
    Part registerHolder = Act<CUnitActDataValue>(Read(first)).Unpreviewed();
    Parts members = List(Group(std::move(registerHolder)).Unpreviewed(), std::move(readUnit).Unpreviewed(),
                         std::move(tablePart), std::move(inputLayer));
    for (int i = 0; i < 4; ++i)
        members.push_back(Make<CUnitPaintLine>());
    return Group(std::move(members));
}

/// Two word columns, laid out as the sheet does.
void AddDefaultColumns(CUnit& grid)
{
    datagrid::Parts parts(grid);
    datagrid::ColumnSettings settings;
    for (int i = 0; i < 2; ++i) {
        settings.columns.push_back({.title = QString("Column%1").arg(i + 1),
                                    .width = kColumnWidth,
                                    .decimals = 0,
                                    .type = datagrid::ColumnType::Word,
                                    .align = HorAlign::Right});
    }
    settings.titleFont = settings.cellFont = CUnitText::DefaultFont();
    parts.top.frameWidth.value = parts.bottom.frameWidth.value = 1;
    datagrid::ApplyColumns(parts, settings);
}

} // namespace

Part GridTemplate()
{
    const RegisterAddress first = Psw();
    Part tablePart = NewGridTable();
    CUnitTable& cells = tablePart.As<CUnitTable>();

    // The block of the shown rows starts at the register, plus the first shown row times the words of a row.
    Part rowStart = Operation(Multiply);
    FollowTable(Arithmetic(rowStart).rightOperand.link, cells, cells.startViewRecord.link);
    Part address = Operation(Plus, std::move(rowStart));
    Arithmetic(address).operand.value = first.address;
    Part readVariable = Read(PswBlock(first.address, 1));
    readVariable.Compute(readVariable.As<CUnitActVar>().address.link, std::move(address));
    Part readUnit = Make<CUnitActArray>();
    auto& block = readUnit.As<CUnitActArray>();
    block.Resize(1, PROPERTYTYPE::Text);
    readUnit.Compute(block.arrayData.link, std::move(readVariable));
    DrawCellsFrom(tablePart, block);

    Part inputLayer = Make<CUnitGroup>();
    AddEmpty(*inputLayer, "EntryY", PROPERTYTYPE::Coord);
    Part grid = GridOf(first, std::move(readUnit), std::move(tablePart), std::move(inputLayer));

    // What the sheet links together when the grid becomes one that the operator types into.
    CUnit& layer = *grid->children[3];
    AddMember(*grid, "StartRow", PROPERTYTYPE::Int, cells, 4);
    AddMember(*grid, "TouchedX", PROPERTYTYPE::Coord, cells, 11);
    AddMember(*grid, "TouchedWidth", PROPERTYTYPE::Coord, cells, 13);
    AddMember(*grid, "TouchedHeight", PROPERTYTYPE::Coord, cells, 14);
    AddMember(*grid, "TouchedY", PROPERTYTYPE::Coord, cells, 12);
    AddEmpty(*grid, "EntryY", PROPERTYTYPE::Coord);
    grid->published.back()->AddFloatProperty(layer, 0, ExPropType::Published);
    AddMember(*grid, "TouchedColumn", PROPERTYTYPE::Int, cells, 10);
    AddEmpty(*grid, "InputSwitch");
    AddMember(*grid, "TouchedRow", PROPERTYTYPE::Int, cells, 9);

    AddDefaultColumns(*grid);
    return grid;
}

Part GridExTemplate()
{
    const RegisterAddress first = Psw();
    Part tablePart = NewGridTable();
    CUnitTable& cells = tablePart.As<CUnitTable>();

    // The pick walks the ring of records from the first shown one, and its read copies the record that it is at.
    Part pick = Make<CUnitActQueuePick>();
    auto& records = pick.As<CUnitActQueuePick>();
    records.direction = QueueDirection::Forward;
    records.reverseOutput = false;
    records.dataType = ItemType::String;
    FollowTable(records.traversalStart.link, cells, cells.startViewRecord.link);
    Part read = Read(PswBlock(first.address, 1));
    Follow(read.As<CUnitActVar>().address.link, records, records.headAddress.link);
    pick.Compute(records.pickData.link, std::move(read));
    Part readUnit = Make<CUnitActArray>();
    auto& block = readUnit.As<CUnitActArray>();
    block.Resize(1, PROPERTYTYPE::Text);
    readUnit.Compute(block.arrayData.link, std::move(pick));
    DrawCellsFrom(tablePart, block);

    Part grid = GridOf(first, std::move(readUnit), std::move(tablePart), Make<CUnitGroup>());
    // A group that publishes nothing becomes its members on the panel, and its members' links to each other would
    // be lost.
    AddMember(*grid, "StartRow", PROPERTYTYPE::Int, cells, 4);
    AddDefaultColumns(*grid);
    return grid;
}

Part GridInputStructureTemplate()
{
    // The words of a row times the row that was touched, counted from the first of all.
    Part row = Operation(Plus);
    auto& touched = Arithmetic(row);
    Part offset = Operation(Multiply, std::move(row));
    Arithmetic(offset).operand.value = 1;

    Part structure = Make<CUnitAlterSwitch>();
    CUnit& rowOffset = structure.Hold(std::move(offset));
    AddEmpty(*structure, "RowOffset");
    AddMember(*structure, "StartRow", PROPERTYTYPE::Int, touched, 0);
    AddMember(*structure, "TouchedRow", PROPERTYTYPE::Int, touched,
              touched.GetPropertyIndex(&touched.rightOperand.link, ExPropType::Own));
    structure->SetPublishedContained(0, &rowOffset);
    return structure;
}

Part GridInputTemplate()
{
    Part entry = Make<CUnitActInputdata>();
    auto& input = entry.As<CUnitActInputdata>();
    input.mode = InputMode::Numeric;
    input.format = OperandFormat::Dec;
    input.total.value = 5;
    input.floatLength.value = 0;
    // The column's apply sets the range of its data type.
    Part check = Make<CUnitActRange>();
    Follow(check.As<CUnitActRange>().operand.link, input, input.userInput.link);
    entry.Compute(input.result.link, std::move(check));

    // The column's first register plus the touched row's offset.
    Part address = Operation(Plus);
    auto& place = Arithmetic(address);
    place.operand.value = kFirstUserRegister;
    Part write = Write(Psw(), 0);
    auto& variable = write.As<CUnitActVarWrite>();
    Follow(variable.data.link, input, input.inputData.link);
    write.Compute(variable.address.link, std::move(address));

    Part part = If(std::move(entry), std::move(write));
    AddMember(*part, "InputValue", PROPERTYTYPE::Int, input, CUnitActInputdata::kPropertyInputData);
    AddMember(*part, "InputDigits", PROPERTYTYPE::Int, input, CUnitActInputdata::kPropertyTotal);
    AddMember(*part, "InputContent", PROPERTYTYPE::Text, input, CUnitActInputdata::kPropertyContext);
    AddMember(*part, "InputStatus", PROPERTYTYPE::Int, input, CUnitActInputdata::kPropertyStatus);
    AddMember(*part, "RowOffset", PROPERTYTYPE::Int, place,
              place.GetPropertyIndex(&place.rightOperand.link, ExPropType::Own));
    return part;
}

Part GridDisplayTemplate()
{
    const Rect cell = Rect::FromSize(0, 0, kColumnWidth, kCellHeight);
    Part typed = Make<CUnitText>(cell);
    auto& text = typed.As<CUnitText>();
    text.displayMode = TextMode::Text;
    text.text.value.clear();
    text.foreColor.value = kBlack;
    text.backColor.value = kWhite;
    text.transparent.value = false;
    text.SetAlignment(HorAlign::Right, VerAlign::Middle);
    Part shown = Choice(CUnitAlterIf::kFalseBranch, List(std::move(typed), Nothing()));

    Part call = Act<CUnitActCall>(kDecimalKeypad);
    Part across = PlaceBeside(cell, WindowDirection::Horizontal, kDecimalKeypad);
    Part down = PlaceBeside(cell, WindowDirection::Vertical, kDecimalKeypad);
    CUnit& downUnit = *down;
    call.Compute(call->x.link, std::move(across));
    call.Compute(call->y.link, std::move(down));
    auto& keypad = call.As<CUnitActCall>();

    CUnit& shownUnit = *shown;
    Part part = Group(std::move(shown), std::move(call).Unpreviewed());
    AddMember(*part, "TextValue", PROPERTYTYPE::Text, text, 9);
    AddMember(*part, "TextIfIndex", PROPERTYTYPE::Int, shownUnit, CUnitAlter::kPropertyCurrent);
    part->published.back()->AddFloatProperty(keypad, keypad.GetPropertyIndex(&keypad.popUp.link, ExPropType::Own),
                                             ExPropType::Own);
    AddMember(*part, "EntryY", PROPERTYTYPE::Coord, text, CUnit::kPropertyY);
    part->published.back()->AddFloatProperty(downUnit, CUnit::kPropertyY, ExPropType::Own);
    return part;
}

} // namespace content

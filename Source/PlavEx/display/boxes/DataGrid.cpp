/*
 * Reads, measures and rebuilds a data grid that is kept as a tree of ordinary units. Parts finds
 * the tree's members by position and throws when one is missing; ReadCommon and ReadColumns turn
 * cells into plain settings, and ApplyCommon and ApplyColumns build new cells from such settings.
 * Both finish with ApplyDataSizes, ApplyGridFonts and RelayoutGridFrame, in that order, to bring
 * the read, the fonts and the lines into step with the table. Positions of children and published
 * properties carry meaning throughout, so whatever is appended for a column's input has to be
 * removed from the end again.
 */
#include "PlavEx/display/boxes/DataGrid.h"

#include "Dll/PlavExLib/PropertyLink.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/boxes/DataGridRecords.h"
#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/special/UnitWindow.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "PlavEx/parts/actions/values/UnitActRange.h"

#include <stdexcept>

namespace datagrid {

namespace {

// The table's published properties that collect its cells.
constexpr int kDataCells = 0;
constexpr int kRowNumbers = 4;
constexpr int kRowNames = 7;
/// The table's own property that holds the touched cell's text, which every input starts from.
constexpr int kTouchedText = 16;
/// Those that a modifiable grid adds come after these, each input's text at an odd number from 15 on.
constexpr int kTablePublished = 12;
constexpr int kFirstInputText = 15;

// The grid's published properties.
constexpr int kStartRow = 0;
constexpr int kTouchedTop = 4;
constexpr int kEntryTop = 5;
constexpr int kTouchedColumn = 6;
constexpr int kInputSwitch = 7;
constexpr int kTouchedRow = 8;
// A grid without input publishes 0 to 8. The first two that MakeModifiable publishes on it
// therefore become 9 and 10, which is what the next two constants count on.
constexpr int kGridPublished = 9;
constexpr int kWriteStart = 9;
constexpr int kWriteRow = 10;

// The input structure's and an input part's.
constexpr int kRowOffset = 0;
// IsInputStructure asks for these three: 0 gathers the row offsets of the inputs, while
// MakeModifiable publishes 1 and 2 further up as the write addresses.
constexpr int kStructurePublished = 3;
constexpr int kInputContent = 2;
constexpr int kInputStatus = 3;
constexpr int kInputRowOffset = 4;
// A display part's.
constexpr int kDisplayText = 0;
constexpr int kDisplayShown = 1;
constexpr int kDisplayTop = 2;

// The grid's first eight children are fixed, the last four of them being the border lines;
// RelayoutGridFrame makes anew whatever follows.
constexpr int kSeparatorsFrom = 8;
// A value cell is this many pixels narrower than its column, and so is the text shown during
// input: a column of 80 gets cells of 77.
constexpr int kDataCellNarrowing = 3;

// A dynamic_cast of null gives null, so an absent unit and a unit of another class both end in the
// exception. The reference points into the tree and lasts as long as the unit stays there.
template <class Unit>
Unit& Need(CUnit* unit)
{
    if (auto* found = dynamic_cast<Unit*>(unit))
        return *found;
    throw std::out_of_range("The grid lacks a member.");
}

// In the steps, a positive number is a child counted from 1 and a negative one a contained unit
// counted from -1: {3, -1} is the first unit contained in the third child. GetChild counts from 0
// instead.
template <class Unit>
Unit& Need(CUnit& root, std::initializer_list<int> steps)
{
    return Need<Unit>(FindUnit(&root, steps));
}

// The title cell of a column as a number, 1 or 0, to add to its row count when stepping through
// the table's children.
int Titled(const CUnitTable& table)
{
    return table.titleRow ? 1 : 0;
}

HAVEDPROPERTY& Published(const CUnit& unit, int index)
{
    if (HAVEDPROPERTY* property = unit.GetPublished(index))
        return *property;
    throw std::out_of_range("The grid lacks a published property.");
}

/// The combined index of a published property.
int CombinedIndex(const CUnit& unit, int published)
{
    // A unit's own properties come first and the published ones follow them: with 20 of its own,
    // published property 1 has the combined index 21.
    return unit.GetPropertyCount() + published;
}

// Takes from the end, so it undoes the latest publishing first. Running out of properties ends the
// loop quietly.
void RemoveLastPublished(CUnit& unit, int times)
{
    for (int i = 0; i < times && !unit.published.empty(); ++i)
        unit.published.pop_back();
}

// The counterpart of publishing a member under an existing property: the property stays and loses
// its last member. A missing property or an empty list is left alone.
void RemoveLastMember(CUnit& unit, int index)
{
    if (HAVEDPROPERTY* property = unit.GetPublished(index); property && !property->members.empty())
        property->members.pop_back();
}

std::unique_ptr<CUnitText> NewCell(const CUnitTable& table, TextMode mode, std::optional<HorAlign> align)
{
    auto cell = std::make_unique<CUnitText>(table.GetOwner());
    cell->displayMode = mode;
    cell->transparent.value = true;
    // The text takes the colour that a new unit has for its background, read here before anything
    // else could change it.
    cell->foreColor.value = cell->backColor.value;
    cell->text.value.clear();
    if (align)
        cell->hAlign.value = *align;
    cell->vAlign.value = VerAlign::Middle;
    return cell;
}

/// The cell's text, or the languages' texts with `font`.
void SetTitle(CUnitText& cell, const QString& title, const QStringList& texts, bool multiLanguage,
              const FontRecord& font)
{
    // The old languages go first, so that a cell built with one text doesn't stay multi-language.
    // The flag without texts counts as one text; the title is stored in either case, as the cell's
    // default text.
    cell.languages.clear();
    if (multiLanguage && !texts.isEmpty()) {
        for (const QString& text : texts)
            cell.languages.push_back({text, font});
    }
    cell.text.value = title;
    cell.font = font;
}

/// Each ancestor, nearest first, publishes what the one below it publishes as `index`, under `name`.
int PublishUpward(std::initializer_list<CUnit*> ancestors, CUnit& unit, int index, const QString& name)
{
    // Climbs one level per ancestor: the index made in one becomes the index to publish in the
    // next. With a structure that publishes three, the first column's input content becomes 3
    // there, then 15 in the table and 11 in the grid.
    CUnit* below = &unit;
    for (CUnit* ancestor : ancestors) {
        int position = 0;
        // Finds where the lower unit sits in this ancestor: children give 1, 2 and so on,
        // contained units -1, -2 and so on. Zero stands for not found.
        for (size_t i = 0; i < ancestor->children.size() && position == 0; ++i) {
            if (ancestor->children[i].get() == below)
                position = int(i) + 1;
        }
        for (size_t i = 0; i < ancestor->contained.size() && position == 0; ++i) {
            if (ancestor->contained[i].get() == below)
                position = -int(i) - 1;
        }
        // The climb ends at an ancestor that doesn't hold the unit directly. Levels already done
        // keep their property, and the last index made is returned.
        if (position == 0)
            break;
        const int made =
            ancestor->PublishMemberProperty(int(ancestor->published.size()), position, CombinedIndex(*below, index));
        if (made < 0)
            break;
        ancestor->SetPublishedName(made, name);
        index = made;
        below = ancestor;
    }
    return index;
}

void LinkPublished(CUnit& unit, int index, int followed)
{
    // Both arguments count published properties of the same unit. The followed one becomes a
    // combined index because a link can point to a unit's own properties as well.
    unit.LinkPublishedTo(index, &unit, CombinedIndex(unit, followed));
}

/// Whether the templates of a modifiable grid are built as it expects.
bool IsInputStructure(const CUnit& structure)
{
    // ApplyDataSizes and ApplyColumns use the first contained unit without asking whether it
    // exists, so a template without one has to be turned down here.
    return dynamic_cast<const CUnitAlter*>(&structure) && structure.published.size() >= kStructurePublished
           && !structure.contained.empty();
}

bool IsInputPart(CUnit& part)
{
    // These are the members that AddInstance and LayOutValueColumns reach through Need or by
    // published index, the row offset being the highest. Checking them on the loaded template
    // keeps those steps from throwing halfway through a change.
    return FindUnit<CUnitActVar>(&part, {1}) && FindUnit<CUnitActOpteGeneral>(&part, {1, -1}) && FindUnit(&part, {-1})
           && part.published.size() > kInputRowOffset;
}

bool IsDisplayPart(CUnit& part)
{
    // The text shows what is typed, the call holds the keyboard's number, and its two contained
    // windows are placed over the touched cell by LayOutValueColumns.
    return FindUnit<CUnitText>(&part, {1, 1}) && FindUnit<CUnitActCall>(&part, {2})
           && FindUnit<CUnitWindow>(&part, {2, -1}) && FindUnit<CUnitWindow>(&part, {2, -2})
           && part.published.size() > kDisplayTop;
}

/// The default text, whether there are languages, and their texts.
std::tuple<QString, bool, QStringList> Title(const CUnitText& cell)
{
    // Only the texts of the languages are returned; their fonts are dropped, since SetTitle gives
    // them one common font when it writes them back.
    QStringList texts;
    for (const CUnitText::LangSet& language : cell.languages)
        texts << language.text;
    return {cell.text.value, cell.IsMultiLanguage(), texts};
}

/// The name that a cell of the static column shows: the cell's text in the editor's language, and its languages.
RowName RowNameOf(const CUnitText& cell)
{
    RowName name{CellText(cell), cell.IsMultiLanguage(), {}};
    for (const CUnitText::LangSet& language : cell.languages)
        name.texts << language.text;
    return name;
}

/// With languages, the cell shows the text of the editor's language, or of the first when it has no such language.
void SetRowName(CUnitText& cell, const RowName& name, const FontRecord& font)
{
    // The flag alone isn't enough: without texts, the plain name is shown. With two texts and the
    // editor's language at 2, the index falls back to 0.
    const bool multiLanguage = name.multiLanguage && !name.texts.isEmpty();
    const int language = CUnitText::GetCurrentLanguage();
    const QString shown = multiLanguage ? name.texts.value(language < name.texts.size() ? language : 0) : name.text;
    SetTitle(cell, shown, name.texts, multiLanguage, font);
}

// Templates on their way into the grid, owned here until ApplyColumns moves them. The structure is
// null when the grid has one already; the pairs hold the input first and the display second, for
// the columns that still lack them.
struct LoadedInputs
{
    UnitPtr structure;
    std::vector<std::pair<UnitPtr, UnitPtr>> instances;
};

} // namespace

Measure& Measure::operator+=(const Measure& other)
{
    elementSum += other.elementSum;
    registers += other.registers;
    bytes += other.bytes;
    return *this;
}

// In an extended grid the read unit contains a pick of records, and the read variable sits one
// step deeper, inside that pick. The two address units are then null, so code that uses them has
// to test IsExtended first. Members are initialised in the order the class declares them, whatever
// the order here: records must be declared before the three that test it.
Parts::Parts(CUnit& root)
    : grid(root), registerVariable(Need<CUnitActVar>(root, {1, 1, -1})), readUnit(Need<CUnitActArray>(root, {2})),
      records(FindUnit<CUnitActQueuePick>(&root, {2, -1})),
      readVariable(Need<CUnitActVar>(records ? FindUnit(&root, {2, -1, -1}) : FindUnit(&root, {2, -1}))),
      readAddress(records ? nullptr : &Need<CUnitActOpteGeneral>(root, {2, -1, -1})),
      elementSum(records ? nullptr : &Need<CUnitActOpteGeneral>(root, {2, -1, -1, -1})),
      table(Need<CUnitTable>(root, {3})), layout(Need<CUnitActStruct>(root, {3, -1})),
      rowArray(Need<CUnitActArray>(root, {3, -1, -1})), inputLayer(Need<CUnit>(root, {4})),
      top(Need<CUnitPaintLine>(root, {5})), bottom(Need<CUnitPaintLine>(root, {6})),
      left(Need<CUnitPaintLine>(root, {7})), right(Need<CUnitPaintLine>(root, {8}))
{
    // The result isn't kept. The call only makes sure that the table has a first child, which
    // InputStructure takes later.
    Need<CUnit>(root, {3, 1});
    if (table.published.size() < kTablePublished)
        throw std::out_of_range("The grid lacks a published property.");
    // AddInstance and RemoveLastInstance work on property 0 of the input layer, so a grid that
    // could take input must have it.
    if (!records && (root.published.size() < kGridPublished || inputLayer.published.empty()))
        throw std::out_of_range("The grid lacks a published property.");
    // The extended grid reads its records from the address that its pick is at, and nothing else.
    if (records && readVariable.address.link.GetLinkUnit() != records)
        throw std::out_of_range("The grid's read doesn't follow its records.");
}

// Looked up at each call and not held like the other members, because ApplyColumns replaces the
// table's first child. A reference from before such a change is dead.
CUnit& Parts::InputStructure() const
{
    return Need<CUnit>(table.GetChild(0));
}

// A grid without input has a do-nothing unit as the table's first child, which keeps the cells
// behind it at the same positions in both cases.
bool Parts::IsModifiable() const
{
    return !InputStructure().Is(InsertCommand::Nop);
}

// The table's children are the input structure, the number column, the static column and then the
// value columns. The static column has a cell for every row, shown or not: with titles, 5 shown
// rows of 20 and both fixed columns, the first value child is 1 + 6 + 21 = 28.
int Parts::FirstValueChild() const
{
    int child = 1;
    if (table.autoAddField)
        child += Titled(table) + table.pageRecords;
    if (table.staticField)
        child += Titled(table) + table.allRecords;
    return child;
}

// Asks a throwaway variable on the same device and object type, so that the device's own rules
// decide the sizes and the real read stays untouched.
Measure MeasureColumnData(const CUnitActVar& readVariable, ColumnType type)
{
    std::unique_ptr<CUnitActVar> measuring = readVariable.CreateLike();
    measuring->CopyFields(readVariable,
                          VarFields::ObjectType | VarFields::Station | VarFields::Network | VarFields::Link);
    measuring->kind = ObjectKind::Register;
    // Types other than Word are measured as DWord.
    measuring->dataType = type == ColumnType::Word ? DataType::Word : DataType::DWord;
    measuring->count = 0;
    const CDeviceObject* object = measuring->GetObjectDef();
    // An unknown object type, or one without a width, can't be divided by; one 16-bit register
    // with a step of 1 is taken instead.
    if (!object || object->GetBitLength() <= 0)
        return {1, 1, 2};
    // A width of 32 bits on 16-bit registers makes 2 registers and 4 bytes, and the address step
    // of one register counts twice.
    const int registers = measuring->GetBitWidth() / object->GetBitLength();
    return {measuring->GetNumberStep(0) * registers, registers, measuring->GetBitWidth() / 8};
}

// Adds up the layout's descriptors, not the cells, so LayOutValueColumns has to store the new
// descriptors before sizes are taken.
Measure MeasureRow(const Parts& parts)
{
    Measure row;
    for (const STRUCT_DATA& descriptor : parts.layout.members)
        row += MeasureColumnData(parts.readVariable, ColumnType(descriptor.type));
    return row;
}

// Sizes the block read and its split into rows. A Word and a DWord on 16-bit registers make a row
// of 3 registers and 6 bytes; with 5 shown rows the read takes 15 registers into a text of 30
// bytes, split into 5 texts of 6. To be called after any change of columns, shown rows or device.
void ApplyDataSizes(const Parts& parts)
{
    if (parts.IsExtended())
        return ApplyRecordSizes(parts);
    const Measure row = MeasureRow(parts);
    const int rows = parts.table.pageRecords;
    parts.readVariable.kind = ObjectKind::Block;
    // A block keeps at least one register, even with no rows or no columns.
    parts.readVariable.count = std::max(rows * row.registers, 1);
    parts.readUnit.SetTextWidth(rows * row.bytes);
    parts.rowArray.SetTextWidth(row.bytes);
    parts.rowArray.Resize(rows, PROPERTYTYPE::Text);
    // The address step from one row to the next. The read and the input structure each keep a
    // copy, and the two have to agree, or a typed value would go to another row than the one
    // shown.
    parts.elementSum->operand.value = row.elementSum;
    if (parts.IsModifiable())
        Need<CUnitActOpteGeneral>(parts.InputStructure().contained.front().get()).operand.value = row.elementSum;
}

std::unique_ptr<CUnitText> NewNumberCell(const CUnitTable& table)
{
    auto cell = NewCell(table, TextMode::Number, HorAlign::Center);
    cell->dataFormat = OperandFormat::Unsigned;
    // Three digits without decimals: row numbers up to 999 fit.
    cell->SetDigits(3, 0);
    return cell;
}

std::unique_ptr<CUnitText> NewDataCell(const CUnitTable& table)
{
    // The alignment here is a starting value; LayOutValueColumns sets the column's own, along with
    // its format and digits.
    return NewCell(table, TextMode::Number, HorAlign::Right);
}

std::unique_ptr<CUnitText> NewTextCell(const CUnitTable& table)
{
    return NewCell(table, TextMode::Text, HorAlign::Center);
}

void ApplyGridFonts(const Parts& parts, const FontRecord& titleFont, const FontRecord& cellFont)
{
    CUnitTable& table = parts.table;
    // Steps through the cells in the order in which they were added, starting behind the input
    // structure. The counter moves on even where a child isn't a text, so that one such child
    // doesn't shift the columns after it.
    int child = 1;
    const auto column = [&](int rows, bool allTitleLanguages) {
        if (table.titleRow) {
            if (auto* title = table.GetChild<CUnitText>(child++))
                title->SetDefaultFont(titleFont, allTitleLanguages);
        }
        for (int row = 0; row < rows; ++row) {
            if (auto* cell = table.GetChild<CUnitText>(child++))
                cell->SetDefaultFont(cellFont, true);
        }
    };
    if (table.autoAddField)
        column(table.pageRecords, true);
    // The extended grid gives every language of the static column's title the title font.
    if (table.staticField)
        column(table.allRecords, parts.IsExtended());
    for (int i = 0; i < table.GetFieldCount(); ++i)
        column(table.pageRecords, true);
    // The text shown while typing lies outside the table, in the input layer, and gets the cells'
    // font here.
    if (parts.IsModifiable()) {
        for (const UnitPtr& instance : parts.inputLayer.children) {
            if (auto* shown = FindUnit<CUnitText>(instance.get(), {1, 1}))
                shown->SetDefaultFont(cellFont, true);
        }
    }
}

// Computes the grid's size from its columns and rows, moves the four border lines and builds the
// separators again. Widths of 40, 100, 80 and 80 give 300; a title of 30 and 5 rows of 40 give
// 230.
void RelayoutGridFrame(const Parts& parts)
{
    CUnitTable& table = parts.table;
    CUnit& grid = parts.grid;
    int width = (table.autoAddField ? table.autoAddFieldWidth : 0) + (table.staticField ? table.staticFieldWidth : 0);
    for (const int32_t column : table.columnWidths)
        width += column;
    const int height = (table.titleRow ? table.titleHeight.value : 0) + table.pageRecords * table.cellHeight.value;
    const int x = table.x.value;
    const int y = table.y.value;

    parts.top.SetStoredRect(Rect::FromSize(x, y, width, 0));
    parts.bottom.SetStoredRect(Rect::FromSize(x, y + height, width, 0));
    parts.left.SetStoredRect(Rect::FromSize(x, y, 0, height));
    parts.right.SetStoredRect(Rect::FromSize(x + width, y, 0, height));
    // Parts has found the eighth child, so this can only cut off the old separators and doesn't
    // add empty entries.
    grid.children.resize(kSeparatorsFrom);

    // Separators take their colour from the right border, but not its thickness: a bold border
    // leaves them as they are.
    const auto line = [&](const Rect& place) {
        auto separator = std::make_unique<CUnitPaintLine>(table.GetOwner());
        separator->SetStoredRect(place);
        separator->frameColor.value = parts.right.frameColor.value;
        grid.AddChild(std::move(separator));
    };
    // Each line lies at the right edge of a column. From x = 10 with widths 40, 100, 80 and 80
    // they come at 50, 150 and 230; the last column gets none, since the right border closes it.
    int lineX = x;
    const auto vertical = [&](int columnWidth) {
        lineX += columnWidth;
        line(Rect::FromSize(lineX, y, 0, height));
    };
    if (table.autoAddField)
        vertical(table.autoAddFieldWidth);
    if (table.staticField)
        vertical(table.staticFieldWidth);
    for (int i = 0; i + 1 < table.GetFieldCount(); ++i)
        vertical(table.columnWidths[i]);
    // Likewise downwards: from y = 0 with a title of 30 and 5 rows of 40, the lines lie at 30, 70,
    // 110, 150 and 190, and the bottom border at 230.
    int lineY = y;
    if (table.titleRow) {
        lineY += table.titleHeight.value;
        line(Rect::FromSize(x, lineY, width, 0));
    }
    for (int row = 0; row + 1 < table.pageRecords; ++row) {
        lineY += table.cellHeight.value;
        line(Rect::FromSize(x, lineY, width, 0));
    }

    // Grid and table get the summed size. The stretch that ReadCommon and ReadColumns work out
    // from size and sum is therefore 1 until the grid is resized by other means.
    grid.width.value = table.width.value = width;
    grid.height.value = table.height.value = height;
    grid.x.value = x;
    grid.y.value = y;
    // An extended grid takes no input, and its constructor check doesn't ask for these properties,
    // so they are left alone.
    if (!parts.IsExtended()) {
        LinkPublished(grid, kEntryTop, kTouchedTop);
        // The table publishes 12, then 3 for the input structure and 2 for each column. With two
        // columns that is 19, and (19 - 14) / 2 = 2 links the texts at 15 and 17. Without input,
        // 12 gives -1 and the loop doesn't run.
        for (int i = 0; i < (int(table.published.size()) - 14) / 2; ++i)
            table.LinkPublishedTo(kFirstInputText + 2 * i, &table, kTouchedText);
    }
    parts.inputLayer.visible = false;
    // New members scale with the grid as the old ones did.
    grid.BeginScaleMode(grid.freeScaling);
}

// Puts the grid on another register: the grid's own variable first, then the read, then the
// inputs, each of which takes its values from that variable. The source is copied into
// registerVariable, so a caller that means that very variable goes through FollowRegister.
void ApplyRegister(const Parts& parts, const CUnitActVar& source)
{
    parts.registerVariable.CopyFrom(source);
    // The read keeps its count and the units that compute its address.
    parts.readVariable.CopyFields(parts.registerVariable,
                                  VarFields::ObjectType | VarFields::Station | VarFields::Network | VarFields::Link);
    parts.readVariable.address.value = parts.registerVariable.address.value;
    // The extended grid has no address units, so readAddress is null from here on for it.
    if (parts.IsExtended())
        return ApplyRecordSizes(parts);
    parts.readAddress->operand.value = parts.registerVariable.address.value;
    if (parts.IsModifiable()) {
        // The first column writes to the start address and the others follow without gaps: from
        // 100, with spans of 1, 2 and 1, the columns get 100, 101 and 103. The variable and the
        // unit that computes its address must hold the same number.
        int address = parts.registerVariable.address.value;
        for (const UnitPtr& instance : parts.InputStructure().children) {
            auto* variable = FindUnit<CUnitActVar>(instance.get(), {1});
            auto* place = FindUnit<CUnitActOpteGeneral>(instance.get(), {1, -1});
            if (!variable || !place)
                continue;
            variable->linkIndex = parts.registerVariable.linkIndex;
            variable->CopyFields(parts.registerVariable,
                                 VarFields::ObjectType | VarFields::Station | VarFields::Network);
            variable->address.value = place->operand.value = address;
            address += variable->GetAddressSpan();
        }
    }
    // Another object type can have registers of another width, which changes counts and row steps,
    // so the sizes come last.
    ApplyDataSizes(parts);
}

// For when registerVariable itself has been edited and the rest must catch up. The clone keeps
// ApplyRegister from copying the variable onto itself.
void FollowRegister(const Parts& parts)
{
    const auto source = parts.registerVariable.CloneAs<CUnitActVar>();
    ApplyRegister(parts, *source);
}

// A language index past the cell's own falls back to the first language. This relies on a
// multi-language cell having at least one. A cell with one text gives it only in text mode; a
// number cell gives nothing.
QString CellText(const CUnitText& cell)
{
    if (cell.IsMultiLanguage()) {
        const int language = CUnitText::GetCurrentLanguage();
        return cell.languages[language < cell.GetLanguageCount() ? language : 0].text;
    }
    return cell.displayMode == TextMode::Text ? cell.text.value : QString();
}

// Takes format, digits and alignment from the first value cell of a column, as LayOutValueColumns
// gives them alike to all its rows. The type comes from the layout, in the same order as the
// columns.
std::vector<Column> ReadColumns(const Parts& parts)
{
    const CUnitTable& table = parts.table;
    std::vector<Column> columns;
    int child = parts.FirstValueChild();
    int sum = 0;
    for (int i = 0; i < table.GetFieldCount(); ++i) {
        Column& column = columns.emplace_back();
        if (table.titleRow) {
            if (const auto* title = table.GetChild<CUnitText>(child++)) {
                column.multiLanguage = title->IsMultiLanguage();
                for (const CUnitText::LangSet& language : title->languages)
                    column.texts << language.text;
                column.title = title->IsMultiLanguage() ? CellText(*title) : title->text.value;
            }
        }
        if (size_t(i) < parts.layout.members.size())
            column.type = ColumnType(parts.layout.members[i].type);
        // The counter stays on the first cell here and then skips the column's shown rows in one
        // step below.
        if (const auto* first = table.GetChild<CUnitText>(child)) {
            column.format = first->dataFormat;
            column.align = first->hAlign.value;
            column.digits = first->digits.value;
            column.decimals = first->decimals.value;
            if (parts.IsExtended())
                ReadRecordColumn(*first, column);
        }
        column.width = table.columnWidths[i];
        sum += column.width;
        child += table.pageRecords;
    }
    // A resized table keeps its stored column widths, so they are scaled to the width it has now:
    // two columns of 100 in a table of 300 without fixed columns become 150 each. Adding 0.5
    // rounds to the nearest pixel, and the sum can thus miss the table's width slightly.
    if (sum > 0) {
        const int fixed =
            (table.autoAddField ? table.autoAddFieldWidth : 0) + (table.staticField ? table.staticFieldWidth : 0);
        const int shown = table.width.value - fixed;
        if (shown > 0 && shown != sum) {
            for (Column& column : columns)
                column.width = int(column.width * double(shown) / sum + 0.5);
        }
    }
    return columns;
}

// Asks the first column's display only, since SetKeyboard gives all of them the same number. The
// answer is -1 when there is no input or no call to ask.
int ReadKeyboard(const Parts& parts)
{
    if (!parts.IsModifiable())
        return -1;
    const auto* call = FindUnit<CUnitActCall>(&parts.inputLayer, {1, 2});
    return call ? call->operand.value : -1;
}

namespace {

/// Reads what a change to modifiable, and each added column, needs; empty when something is missing.
std::optional<LoadedInputs> LoadInputs(const Parts& parts, bool modifiable, size_t columns, QString& problem)
{
    // Loads and checks without touching the grid, so a failure leaves it as it was. An empty
    // result means failure; a grid that is to take no input gets a filled result with nothing in
    // it.
    LoadedInputs loaded;
    if (!modifiable)
        return loaded;
    CUnitOwner& owner = parts.grid.GetOwner();
    const bool placeholder = !parts.IsModifiable();
    if (placeholder) {
        loaded.structure = LoadUnitTemplate(kInputStructureTemplate, owner);
        if (!loaded.structure || !IsInputStructure(*loaded.structure)) {
            problem = QCoreApplication::translate("datagrid", "The template of what a touch on the grid runs is "
                                                              "missing, or isn't built like one.");
            return std::nullopt;
        }
    }
    // Only missing columns need templates: with 2 present and 5 wanted, three pairs are loaded,
    // and the first belongs to column 2, counted from 0. With fewer wanted, the loop doesn't run.
    const size_t present = placeholder ? 0 : parts.InputStructure().children.size();
    for (size_t i = present; i < columns; ++i) {
        UnitPtr input = LoadUnitTemplate(kInputPartTemplate, owner);
        UnitPtr display = LoadUnitTemplate(kDisplayPartTemplate, owner);
        if (!input || !IsInputPart(*input) || !display || !IsDisplayPart(*display)) {
            problem = QCoreApplication::translate("datagrid", "The templates of a column's input are missing, or "
                                                              "aren't built like them.");
            return std::nullopt;
        }
        loaded.instances.emplace_back(std::move(input), std::move(display));
    }
    return loaded;
}

// Swaps the placeholder for the input structure and publishes what it needs. The order fixes the
// indexes: the switch becomes 12 in the table, and the two write addresses 13 and 14 there and 9
// and 10 in the grid. AddInstance continues from 15 and 11.
void MakeModifiable(const Parts& parts, UnitPtr structure)
{
    CUnitTable& table = parts.table;
    CUnit& grid = parts.grid;
    table.children.front() = std::move(structure);
    CUnit& made = *table.children.front();
    const int switchIndex = table.PublishMemberProperty(int(table.published.size()), 1, CUnitAlter::kPropertyCurrent);
    table.SetPublishedName(switchIndex, "SwitchIndex");
    // The table is the grid's third child. Its switch joins the grid's existing property 7 as a
    // member, which is why ApplyColumns takes a member away, not a property, when input is turned
    // off.
    grid.PublishMemberProperty(kInputSwitch, 3, CombinedIndex(table, switchIndex));
    PublishUpward({&table, &grid}, made, 1, "WriteAddressLineLeft");
    PublishUpward({&table, &grid}, made, 2, "WriteAddressLineRight");
    // The touched column selects which input runs, and the write address follows the same start
    // row and touched row as the display.
    LinkPublished(grid, kInputSwitch, kTouchedColumn);
    LinkPublished(grid, kWriteStart, kStartRow);
    LinkPublished(grid, kWriteRow, kTouchedRow);
}

// Adds input and display number i, which must be the count already present, because the links
// below compute their indexes from i. An instance adds four properties to the grid and two each to
// the table, the structure and the input layer.
void AddInstance(const Parts& parts, int i, UnitPtr inputPart, UnitPtr displayPart)
{
    CUnit& grid = parts.grid;
    CUnit& structure = parts.InputStructure();
    CUnit& input = structure.AddChild(std::move(inputPart));
    CUnit& display = parts.inputLayer.AddChild(std::move(displayPart));
    CUnit& table = parts.table;
    PublishUpward({&structure, &table, &grid}, input, kInputContent, QString("InputContent%1").arg(i));
    PublishUpward({&parts.inputLayer, &grid}, display, kDisplayText, QString("TextValue%1").arg(i));
    // The four published in turn are input text, shown text, status and visibility, from 4 * i +
    // 11 on. For i = 1, the shown text at 16 follows the input at 15, and the visibility at 18
    // follows the status at 17.
    LinkPublished(grid, 4 * i + 12, 4 * i + 11);
    PublishUpward({&structure, &table, &grid}, input, kInputStatus, QString("InputStatus%1").arg(i));
    PublishUpward({&parts.inputLayer, &grid}, display, kDisplayShown, QString("TextIfIndex%1").arg(i));
    LinkPublished(grid, 4 * i + 14, 4 * i + 13);
    // The tops of all displays are gathered in one property of the input layer, and the row
    // offsets of all inputs in one of the structure, so that one value serves every column.
    parts.inputLayer.PublishMemberProperty(0, i + 1, CombinedIndex(display, kDisplayTop));
    structure.PublishMemberProperty(kRowOffset, i + 1, CombinedIndex(input, kInputRowOffset));
}

// Undoes AddInstance for the last column with the same counts. Without keepStructure, the
// structure's own lists aren't tidied, because the caller replaces the whole structure afterwards.
void RemoveLastInstance(const Parts& parts, bool keepStructure)
{
    CUnit& structure = parts.InputStructure();
    RemoveLastPublished(parts.grid, 4);
    RemoveLastPublished(parts.table, 2);
    if (keepStructure) {
        RemoveLastPublished(structure, 2);
        RemoveLastMember(structure, kRowOffset);
    }
    RemoveLastPublished(parts.inputLayer, 2);
    RemoveLastMember(parts.inputLayer, 0);
    if (!parts.inputLayer.children.empty())
        parts.inputLayer.children.pop_back();
    if (!structure.children.empty())
        structure.children.pop_back();
}

void SetKeyboard(const Parts& parts, int keyboard)
{
    // The number is kept both in the call and in the windows it contains, and the two must match.
    for (const UnitPtr& display : parts.inputLayer.children) {
        auto* call = FindUnit<CUnitActCall>(display.get(), {2});
        if (!call)
            continue;
        call->operand.value = keyboard;
        for (const UnitPtr& unit : call->contained) {
            if (auto* place = dynamic_cast<CUnitWindow*>(unit.get())) {
                // A unit that the window number is linked to is deleted first, and then the plain
                // number is set.
                place->DeleteContained(place->windowNumber.link);
                place->windowNumber.value = keyboard;
            }
        }
    }
}

/// A cell takes only the numbers that its column's registers hold: signed ones in a Dec column, else unsigned. The
/// input of a grid made before it had the check gets one.
void LimitEntry(CUnitActInputdata& entry, const Column& column)
{
    // The check is looked for through the entry's result. If none can be attached either, the
    // entry stays without limits.
    auto* range = entry.result.link.GetContainUnit<CUnitActRange>();
    if (!range) {
        range = entry.AttachContained(entry.result.link, std::make_unique<CUnitActRange>(entry.GetOwner()));
        if (!range)
            return;
        range->operand.link.SetFpLink(&entry, &entry.userInput.link, ExPropType::Own);
    }
    // Bits by column type; the last type has no fixed width, and its 0 turns the limits off. A
    // negative type becomes a huge number in the cast and is clamped to that last entry too.
    static constexpr std::array kBits{1, 8, 16, 32, 0};
    const int bits = kBits[std::clamp(static_cast<size_t>(column.type), size_t{0}, kBits.size() - 1)];
    const OperandFormat format = BasicFormat(column.format);
    const bool isSigned = format == OperandFormat::Dec && bits > 1;
    range->format = isSigned ? OperandFormat::Dec : OperandFormat::Unsigned;
    // Whole-number limits make no sense for Float, nor for a type without a width.
    range->upperEnabled = range->lowerEnabled = bits > 0 && format != OperandFormat::Float;
    // A 16-bit column runs from -32768 to 32767 as Dec and from 0 to 65535 otherwise. The sums are
    // made in 64 bits, as 1 << 32 doesn't fit into 32.
    const int64_t lowest = isSigned ? -(int64_t{1} << (bits - 1)) : 0;
    const int64_t highest = (int64_t{1} << (isSigned ? bits - 1 : bits)) - 1;
    range->lowerLimit.value = static_cast<int32_t>(lowest);
    // The highest unsigned 32-bit value, 4294967295, is stored with the same bits as -1; the
    // range's Unsigned format is what makes it the large number again.
    range->upperLimit.value = static_cast<int32_t>(static_cast<uint32_t>(highest));
}

/// The cells of the value columns from `child` on, for the columns and rows of the table.
void LayOutValueColumns(const Parts& parts, const std::vector<Column>& columns, const FontRecord& titleFont,
                        const FontRecord& cellFont)
{
    // Works from the table's current flags, heights and row counts, so ApplyCommon sets those and
    // adds the fixed columns beforehand. Any existing value cells are thrown away and made anew.
    CUnitTable& table = parts.table;
    HAVEDPROPERTY& dataCells = Published(table, kDataCells);
    // The published property lists the old cells, so its members go together with them. What stays
    // in the table is the input structure and the fixed columns.
    dataCells.members.clear();
    table.children.resize(parts.FirstValueChild());

    int x = table.x.value + (table.autoAddField ? table.autoAddFieldWidth : 0)
            + (table.staticField ? table.staticFieldWidth : 0);
    int address = parts.registerVariable.address.value;
    std::deque<STRUCT_DATA> descriptors;
    table.columnWidths.assign(columns.size(), 0);
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        int y = table.y.value;
        if (table.titleRow) {
            auto& title = table.AddChild(NewTextCell(table));
            title.SetStoredRect(Rect::FromSize(x, y, column.width, table.titleHeight.value));
            SetTitle(title, column.title, column.texts, column.multiLanguage, titleFont);
            y += table.titleHeight.value;
        }
        for (int r = 0; r < table.pageRecords; ++r) {
            auto& cell = table.AddChild(NewDataCell(table));
            cell.SetStoredRect(Rect::FromSize(x, y, column.width - kDataCellNarrowing, table.cellHeight.value));
            cell.dataFormat = column.format;
            cell.SetDigits(column.digits, column.decimals);
            cell.hAlign.value = column.align;
            cell.font = cellFont;
            if (parts.IsExtended())
                SetUpRecordCell(cell, column);
            dataCells.AddFloatProperty(cell, 9, ExPropType::Own);
            y += table.cellHeight.value;
        }
        // Inputs and displays are added in pairs, so the index that is valid for one is valid for
        // the other in the input layer.
        if (parts.IsModifiable() && i < parts.InputStructure().children.size()) {
            CUnit& input = *parts.InputStructure().children[i];
            auto& variable = Need<CUnitActVar>(input, {1});
            variable.linkIndex = parts.registerVariable.linkIndex;
            variable.CopyFields(parts.registerVariable, VarFields::ObjectType | VarFields::Station);
            variable.kind = ObjectKind::Register;
            // Column types are consecutive numbers, while a DataType is one bit: type 2 gives 1 <<
            // 2 = 4, which is DataType::Word.
            variable.dataType = DataType(1 << int(column.type));
            variable.address.value = address;
            Need<CUnitActOpteGeneral>(input, {1, -1}).operand.value = address;
            // Columns lie one behind the other in the device, in the same order as in
            // ApplyRegister.
            address += variable.GetAddressSpan();
            if (auto* entry = dynamic_cast<CUnitActInputdata*>(FindUnit(&input, {-1}))) {
                entry->format = column.format;
                entry->total.value = column.digits;
                entry->floatLength.value = column.decimals;
                LimitEntry(*entry, column);
            }
            CUnit& display = *parts.inputLayer.children[i];
            auto& shown = Need<CUnitText>(display, {1, 1});
            // Leaves room for what isn't a digit: one place for the decimal point and one for a
            // sign. A Dec column of 5 digits with 2 decimals shows 7 places.
            const int digits = column.digits + (column.decimals > 0 ? 1 : 0)
                               + (column.format == OperandFormat::Dec || column.format == OperandFormat::Float ? 1 : 0);
            shown.SetDigits(digits, shown.decimals.value);
            shown.hAlign.value = column.align;
            shown.x.value = x;
            shown.width.value = column.width - kDataCellNarrowing;
            shown.height.value = table.cellHeight.value;
            auto& across = Need<CUnitWindow>(display, {2, -1});
            across.x.value = x;
            across.width.value = column.width;
            Need<CUnitWindow>(display, {2, -2}).height.value = table.cellHeight.value;
        }
        // One descriptor for each column, in column order; ReadColumns finds a column's type by
        // that position.
        descriptors.push_back(parts.IsExtended() ? RecordDescriptor(column) : STRUCT_DATA{ItemType(column.type), {}});
        table.columnWidths[i] = column.width;
        x += column.width;
    }
    // Has to be done before ApplyDataSizes, which measures the row from these members.
    parts.layout.members = std::move(descriptors);
    table.SetPublishedContained(kDataCells, &parts.layout);
}

} // namespace

QString ApplyColumns(const Parts& parts, const ColumnSettings& settings)
{
    // Messages are returned before the first change to the grid: an empty list, a record problem
    // or a missing template leaves it as it was.
    if (settings.columns.empty())
        return QCoreApplication::translate("datagrid", "At least one data can not be deleted");
    // The operator can't type into an extended grid.
    const bool modifiable = settings.modifiable && !parts.IsExtended();
    QString problem = parts.IsExtended() ? RecordProblem(settings.columns) : QString();
    std::optional<LoadedInputs> loaded;
    if (problem.isEmpty())
        loaded = LoadInputs(parts, modifiable, settings.columns.size(), problem);
    // Stays empty both when the records have a problem, as nothing is loaded then, and when
    // loading fails; in either case the message is set.
    if (!loaded)
        return problem;

    CUnitTable& table = parts.table;
    parts.inputLayer.visible = false;
    table.hitEnabled = modifiable;
    const int wanted = int(settings.columns.size());
    if (modifiable) {
        // A structure was loaded only if the grid still had the placeholder. It must be in place
        // before instances are added, since they are published through it.
        if (loaded->structure)
            MakeModifiable(parts, std::move(loaded->structure));
        const int present = int(parts.InputStructure().children.size());
        for (int i = present; i < wanted; ++i) {
            // The loaded pairs start at the first missing column, hence the offset.
            auto& [input, display] = loaded->instances[i - present];
            AddInstance(parts, i, std::move(input), std::move(display));
        }
        CUnit& structure = parts.InputStructure();
        // Surplus inputs go from the end, so the indexes of the remaining ones, which the links
        // rely on, don't move.
        for (int i = int(structure.children.size()); i > wanted; --i)
            RemoveLastInstance(parts, true);
        // Runs after inputs were added or removed, so that the property with its present members
        // is tied to the unit that computes the row offset.
        structure.SetPublishedContained(kRowOffset, structure.contained.front().get());
        LinkPublished(parts.grid, kEntryTop, kTouchedTop);
        SetKeyboard(parts, settings.keyboard);
    } else if (parts.IsModifiable()) {
        // The instances go first, because their properties lie behind those that MakeModifiable
        // published. Then the table loses its three, the grid its two and the switch its member,
        // and the placeholder returns.
        while (!parts.InputStructure().children.empty())
            RemoveLastInstance(parts, false);
        RemoveLastPublished(table, 3);
        RemoveLastPublished(parts.grid, 2);
        RemoveLastMember(parts.grid, kInputSwitch);
        table.children.front() = std::make_unique<CUnitNop>(table.GetOwner());
    }

    // Cells and descriptors come first, as the sizes are measured from them; the frame comes last
    // and uses the new column widths.
    LayOutValueColumns(parts, settings.columns, settings.titleFont, settings.cellFont);
    if (parts.IsExtended())
        ApplyCircularBuffer(parts, settings.circularBuffer);
    ApplyDataSizes(parts);
    ApplyGridFonts(parts, settings.titleFont, settings.cellFont);
    RelayoutGridFrame(parts);
    return {};
}

Common ReadCommon(const Parts& parts)
{
    const CUnitTable& table = parts.table;
    Common common;
    common.titleRow = table.titleRow;
    common.totalRows = table.allRecords;
    common.visibleRows = table.pageRecords;
    // The height that the rows add up to against the height the table has. A title of 30 and 5
    // rows of 40 make 230; a table stretched to 460 gives a factor of 2, so the title reads as 60
    // and a row as 80. Without a usable height the factor is 1.
    const double nominal = (table.titleRow ? table.titleHeight.value : 0) + table.pageRecords * table.cellHeight.value;
    const double grow = nominal > 0 && table.height.value > 0 ? table.height.value / nominal : 1.0;
    common.titleHeight = table.titleRow ? int(grow * table.titleHeight.value + 0.5) : 0;
    common.cellHeight = int(grow * table.cellHeight.value + 0.5);

    int child = 1;
    common.autoIncrement = table.autoAddField;
    common.autoIncrementTitle = QCoreApplication::translate("datagrid", "NO");
    if (table.autoAddField) {
        common.autoIncrementWidth = table.autoAddFieldWidth;
        if (table.titleRow) {
            if (const auto* title = table.GetChild<CUnitText>(child))
                std::tie(common.autoIncrementTitle, common.autoIncrementMulti, common.autoIncrementTexts) =
                    Title(*title);
        }
        child += Titled(table) + table.pageRecords;
    }
    common.staticColumn = table.staticField;
    common.staticTitle = QCoreApplication::translate("datagrid", "Name");
    if (table.staticField) {
        common.staticWidth = table.staticFieldWidth;
        if (table.titleRow) {
            if (const auto* title = table.GetChild<CUnitText>(child))
                std::tie(common.staticTitle, common.staticMulti, common.staticTexts) = Title(*title);
            ++child;
        }
        // Names are read for all rows, including those not shown, so that ApplyCommon can show
        // more rows without losing any. A child that isn't a text gets the default name.
        for (int row = 0; row < table.allRecords; ++row) {
            const auto* name = table.GetChild<CUnitText>(child++);
            common.rowNames.push_back(name ? RowNameOf(*name) : RowName{DefaultRowName(row)});
        }
    }
    double fixedSum =
        (table.autoAddField ? table.autoAddFieldWidth : 0) + (table.staticField ? table.staticFieldWidth : 0);
    for (const int32_t width : table.columnWidths)
        fixedSum += width;
    // The same stretch across: the stored widths of all columns against the table's width, rounded
    // to whole pixels.
    if (fixedSum > 0 && table.width.value > 0) {
        const double factor = table.width.value / fixedSum;
        if (table.autoAddField)
            common.autoIncrementWidth = int(factor * table.autoAddFieldWidth + 0.5);
        if (table.staticField)
            common.staticWidth = int(factor * table.staticFieldWidth + 0.5);
    }
    // ApplyCommon writes 2 for a bold border and 1 for a plain one; the top line answers for all
    // four.
    common.boldBorder = parts.top.frameWidth.value > 1;
    std::tie(common.titleFont, common.cellFont) = ReadFonts(parts);
    return common;
}

// Looks at the first column behind the input structure, whichever kind it is: child 1 is its
// title, if there are titles, and the next its first cell. Where no text is found, the default
// font stays.
std::pair<FontRecord, FontRecord> ReadFonts(const Parts& parts)
{
    const CUnitTable& table = parts.table;
    std::pair<FontRecord, FontRecord> fonts{CUnitText::DefaultFont(), CUnitText::DefaultFont()};
    if (table.titleRow) {
        if (const auto* title = table.GetChild<CUnitText>(1))
            fonts.first = title->font;
    }
    if (const auto* cell = table.GetChild<CUnitText>(table.titleRow ? 2 : 1))
        fonts.second = cell->font;
    return fonts;
}

void ApplyCommon(const Parts& parts, const Common& common)
{
    CUnitTable& table = parts.table;
    // The value columns keep what they are, in the rows that they will have.
    const std::vector<Column> columns = ReadColumns(parts);
    Published(table, kRowNumbers).members.clear();
    Published(table, kRowNames).members.clear();
    table.children.resize(1);

    table.titleRow = common.titleRow;
    // Without titles the height is 0, so the rows start at the table's top without a special case.
    // The widths of absent columns are zeroed in the same way.
    table.titleHeight.value = common.titleRow ? common.titleHeight : 0;
    table.cellHeight.value = common.cellHeight;
    table.allRecords = common.totalRows;
    table.pageRecords = common.visibleRows;
    table.autoAddField = common.autoIncrement;
    table.autoAddFieldWidth = common.autoIncrement ? common.autoIncrementWidth : 0;
    table.staticField = common.staticColumn;
    table.staticFieldWidth = common.staticColumn ? common.staticWidth : 0;

    int x = table.x.value;
    const int rowsTop = table.y.value + table.titleHeight.value;
    const auto title = [&](int width, const QString& text, bool multiLanguage, const QStringList& texts) {
        if (!table.titleRow)
            return;
        auto& cell = table.AddChild(NewTextCell(table));
        cell.SetStoredRect(Rect::FromSize(x, table.y.value, width, table.titleHeight.value));
        SetTitle(cell, text, texts, multiLanguage, common.titleFont);
    };
    if (table.autoAddField) {
        title(table.autoAddFieldWidth, common.autoIncrementTitle, common.autoIncrementMulti, common.autoIncrementTexts);
        for (int row = 0; row < table.pageRecords; ++row) {
            auto& cell = table.AddChild(NewNumberCell(table));
            cell.SetStoredRect(Rect::FromSize(x, rowsTop + row * table.cellHeight.value, table.autoAddFieldWidth,
                                              table.cellHeight.value));
            Published(table, kRowNumbers).AddFloatProperty(cell, 9, ExPropType::Own);
        }
        table.SetPublishedContained(kRowNumbers, Published(table, kRowNumbers).link.GetContainUnit());
        x += table.autoAddFieldWidth;
    }
    if (table.staticField) {
        title(table.staticFieldWidth, common.staticTitle, common.staticMulti, common.staticTexts);
        // Rows beyond the shown ones get a cell too, placed further down and hidden. Names missing
        // from the list, as when rows are added, take their defaults.
        for (int row = 0; row < table.allRecords; ++row) {
            auto& cell = table.AddChild(NewTextCell(table));
            cell.SetStoredRect(Rect::FromSize(x, rowsTop + row * table.cellHeight.value, table.staticFieldWidth,
                                              table.cellHeight.value));
            SetRowName(cell, row < int(common.rowNames.size()) ? common.rowNames[row] : RowName{DefaultRowName(row)},
                       common.cellFont);
            cell.visible = row < table.pageRecords;
            Published(table, kRowNames).AddFloatProperty(cell, CUnit::kPropertyY, ExPropType::Own);
        }
        table.SetPublishedContained(kRowNames, Published(table, kRowNames).link.GetContainUnit());
        x += table.staticFieldWidth;
    }
    for (CUnit* line : {&parts.top, &parts.bottom, &parts.left, &parts.right})
        static_cast<CUnitPaintLine*>(line)->frameWidth.value = common.boldBorder ? 2 : 1;

    // The number of columns doesn't change here, so existing inputs are kept and just moved to the
    // new cell sizes.
    LayOutValueColumns(parts, columns, common.titleFont, common.cellFont);
    ApplyDataSizes(parts);
    ApplyGridFonts(parts, common.titleFont, common.cellFont);
    RelayoutGridFrame(parts);
}

QString DefaultRowName(int row)
{
    // Rows are numbered from 1 for the reader: row 0 ends in 1.
    return QCoreApplication::translate("datagrid", "Workshop") + QString::number(row + 1);
}

// Counts what LayOutValueColumns and ApplyCommon would create. With titles, 5 shown rows of 20,
// both fixed columns and 2 value columns: 1 + 2 * 6 + 6 + 21 = 40.
int ChildCount(const Common& common, int columns)
{
    const int64_t titled = common.titleRow ? 1 : 0;
    int64_t children = 1 + int64_t(columns) * (titled + common.visibleRows);
    if (common.autoIncrement)
        children += titled + common.visibleRows;
    if (common.staticColumn)
        children += titled + common.totalRows;
    // Counted in 64 bits and capped one above the limit, which still tells too many and fits an
    // int.
    return int(std::min<int64_t>(children, kMostChildren + 1));
}

int64_t PanelPartCount(const Parts& parts, const Common& common, size_t columns, bool modifiable)
{
    const auto unitsOf = [](const UnitList& units, size_t from = 0) {
        int64_t count = 0;
        for (size_t i = from; i < units.size(); ++i)
            count += units[i]->CountUnits();
        return count;
    };
    // What stays as it is: the grid less its cells, its lines and the inputs.
    constexpr size_t kFirstLine = 4;
    // The table's children include the input structure, so that is taken out here as well and
    // added again below.
    int64_t units = parts.grid.CountUnits() - unitsOf(parts.table.children) - unitsOf(parts.grid.children, kFirstLine)
                    - unitsOf(parts.inputLayer.children);

    const int titled = common.titleRow ? 1 : 0;
    const int fixedColumns = (common.autoIncrement ? 1 : 0) + (common.staticColumn ? 1 : 0);
    // Four borders, one line after each column but the last, one under the title and one between
    // rows. Two fixed and 2 value columns with a title and 5 rows make 4 + 2 + 1 + 1 + 4 = 12, as
    // RelayoutGridFrame draws them.
    const int64_t lines = 4 + fixedColumns + int64_t(columns) - 1 + titled + common.visibleRows - 1;
    // The first child is left out of the cells; it is either the placeholder, counted as 1 below,
    // or the input structure.
    units += ChildCount(common, int(columns)) - 1 + lines;
    if (!modifiable || parts.IsExtended())
        return units + 1;

    // What a touch runs, and one input and one display for each column; all alike, so the first tells.
    int64_t structure = 0, instance = 0;
    // An existing input is counted as it stands in the grid; otherwise the templates are loaded
    // just to be counted. A missing template isn't reported here, as ApplyColumns does that when
    // it loads them.
    if (parts.IsModifiable() && !parts.InputStructure().children.empty()) {
        const CUnit& present = parts.InputStructure();
        structure = present.CountUnits() - unitsOf(present.children);
        instance = present.children.front()->CountUnits() + parts.inputLayer.children.front()->CountUnits();
    } else {
        CUnitOwner& owner = parts.grid.GetOwner();
        const UnitPtr loaded = LoadUnitTemplate(kInputStructureTemplate, owner);
        const UnitPtr input = LoadUnitTemplate(kInputPartTemplate, owner);
        const UnitPtr display = LoadUnitTemplate(kDisplayPartTemplate, owner);
        structure = loaded ? loaded->CountUnits() : 1;
        instance = (input ? input->CountUnits() : 0) + (display ? display->CountUnits() : 0);
    }
    return units + structure + int64_t(columns) * instance;
}

QString ShapeProblem(const Parts& parts, const Common& common, const std::vector<Column>& columns, bool modifiable)
{
    // The bytes of the shown rows bound the shown cells first; the cells bound the row names, one for every row.
    int64_t rowBytes = 0;
    for (const Column& column : columns)
        rowBytes +=
            parts.IsExtended() ? 2 * ColumnRegisters(column) : MeasureColumnData(parts.readVariable, column.type).bytes;
    if (const int64_t bytes = rowBytes * common.visibleRows; bytes > kMostShownBytes) {
        return QCoreApplication::translate("datagrid", "The shown rows of a grid hold %1 bytes at most; these take %2.")
            .arg(kMostShownBytes)
            .arg(bytes);
    }
    if (ChildCount(common, int(columns.size())) > kMostChildren) {
        // Counted again without the cap in ChildCount, so that the message gives the true number.
        // The input structure isn't a cell, hence the limit less one.
        const int64_t titled = common.titleRow ? 1 : 0;
        const int64_t cells = int64_t(columns.size()) * (titled + common.visibleRows)
                              + (common.autoIncrement ? titled + common.visibleRows : 0)
                              + (common.staticColumn ? titled + common.totalRows : 0);
        return QCoreApplication::translate("datagrid", "A grid holds %1 cells at most, those of its titles, its "
                                                       "numbers and the names of all its rows among them; these take "
                                                       "%2.")
            .arg(kMostChildren - 1)
            .arg(cells);
    }
    // A touch finds its row and column from where the grid starts, which a panel can't place before the least of
    // its coordinates; a grid larger than the page starts that much before it.
    if (const int64_t reach = -int64_t(parts.grid.GetPanel().GetCoordRange().first);
        modifiable && !parts.IsExtended() && reach < INT32_MAX) {
        // With a lowest coordinate of -4096, the reach is 4096 pixels. A grid of exactly that size
        // still passes.
        const int64_t height =
            (common.titleRow ? common.titleHeight : 0) + int64_t(common.visibleRows) * common.cellHeight;
        int64_t width =
            (common.autoIncrement ? common.autoIncrementWidth : 0) + (common.staticColumn ? common.staticWidth : 0);
        for (const Column& column : columns)
            width += column.width;
        if (height > reach) {
            return QCoreApplication::translate("datagrid", "A grid that takes input is %1 pixels high at most on this "
                                                           "panel; these rows take %2.")
                .arg(reach)
                .arg(height);
        }
        if (width > reach) {
            return QCoreApplication::translate("datagrid", "A grid that takes input is %1 pixels wide at most on this "
                                                           "panel; these columns take %2.")
                .arg(reach)
                .arg(width);
        }
    }
    // Comes last because it may load templates, and because the cell check above has made sure
    // that ChildCount isn't capped in its sum.
    if (const int64_t units = PanelPartCount(parts, common, columns.size(), modifiable); units > kMostPanelParts) {
        return QCoreApplication::translate("datagrid",
                                           "A grid goes to the panel as %1 parts at most, its cells and lines among "
                                           "them; this one takes %2.")
            .arg(kMostPanelParts)
            .arg(units);
    }
    return {};
}

} // namespace datagrid

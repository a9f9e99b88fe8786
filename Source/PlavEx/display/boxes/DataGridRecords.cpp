#include "PlavEx/display/boxes/DataGridRecords.h"

#include "PlavEx/display/boxes/UnitTable.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"

#include <QCoreApplication>

namespace datagrid {

namespace {

/// Year, month, day, hour, minute and second, one register each.
constexpr int kTimeRegisters = 6;
/// The head and the tail of a ring are two double words before its first slot.
constexpr int kTailOffset = 2;
constexpr int kRingHeader = 4;

bool IsString(ColumnType type)
{
    return type == ColumnType::Text;
}

/// The pointer that the link holds, when the PLC keeps the ring.
CUnitActVar* Pointer(const EXPROPERTY& link)
{
    return link.GetContainUnit<CUnitActVar>();
}

/// The double word at `address`, on the device of the grid's register.
void Point(CUnitActVar& pointer, const CUnitActVar& source, int address)
{
    pointer.CopyFrom(source);
    pointer.kind = ObjectKind::Register;
    pointer.dataType = DataType::DWord;
    pointer.count = 1;
    pointer.address.value = address;
}

} // namespace

int ColumnRegisters(const Column& column)
{
    if (column.time)
        return kTimeRegisters;
    switch (column.type) {
    case ColumnType::DWord: return 2;
    case ColumnType::Text: return column.digits;
    default: return 1;
    }
}

int RecordRegisters(const Parts& parts)
{
    int registers = 0;
    for (const STRUCT_DATA& descriptor : parts.layout.members) {
        switch (descriptor.type) {
        case ItemType::DWord: registers += 2; break;
        case ItemType::String: registers += descriptor.value.value / 2; break;
        // A bit or a byte, from a grid made elsewhere, takes a register as on the Column page.
        default: registers += 1; break;
        }
    }
    return registers;
}

bool ReadCircularBuffer(const Parts& parts)
{
    return parts.records && parts.records->endAddress.link.GetContainUnit() != nullptr;
}

QString RecordProblem(const std::vector<Column>& columns)
{
    // The panel's record also holds the length of each string and time, a word each.
    int registers = 0;
    int lengths = 0;
    for (const Column& column : columns) {
        registers += ColumnRegisters(column);
        lengths += column.time || IsString(column.type) ? 1 : 0;
    }
    if (registers + lengths <= kMostRecordRegisters)
        return {};
    if (lengths == 0) {
        return QCoreApplication::translate("datagrid", "A record holds %1 registers at most; these columns take %2.")
            .arg(kMostRecordRegisters)
            .arg(registers);
    }
    return QCoreApplication::translate("datagrid", "A record holds %1 registers at most, with one more for each "
                                                   "string or time; these columns take %2.")
        .arg(kMostRecordRegisters)
        .arg(registers + lengths);
}

void SetUpRecordCell(CUnitText& cell, const Column& column)
{
    cell.SetDigits(IsString(column.type) ? column.digits * 2 : column.digits, column.decimals);
    cell.specialType = column.time ? TextSpecialType::Time : TextSpecialType::Normal;
    cell.useChinese = false;
    if (column.time) {
        cell.displayMode = TextMode::Text;
        cell.leadingZero.value = true;
        cell.timeFormat = column.timeFormat;
    } else if (IsString(column.type)) {
        cell.displayMode = TextMode::Text;
        cell.useChinese = column.useChinese;
        cell.leadingZero.value = false;
    } else {
        cell.displayMode = TextMode::Number;
        cell.leadingZero.value = false;
    }
}

void ReadRecordColumn(const CUnitText& cell, Column& column)
{
    if (IsString(column.type))
        column.digits = (cell.digits.value + 1) / 2;
    column.time = cell.specialType == TextSpecialType::Time;
    column.timeFormat = cell.timeFormat;
    column.useChinese = cell.useChinese;
}

STRUCT_DATA RecordDescriptor(const Column& column)
{
    STRUCT_DATA descriptor{ItemType(column.type), {}};
    if (column.time || IsString(column.type)) {
        descriptor.type = ItemType::String;
        descriptor.value.value = 2 * ColumnRegisters(column);
    }
    return descriptor;
}

int RegisterSpan(const Parts& parts)
{
    if (!parts.IsExtended())
        return MeasureRow(parts).registers * parts.table.allRecords;
    return RecordRegisters(parts) * parts.table.allRecords + (ReadCircularBuffer(parts) ? kRingHeader : 0);
}

void ApplyCircularBuffer(const Parts& parts, bool on)
{
    CUnitActQueuePick& records = *parts.records;
    if (on) {
        for (EXPROPERTY* link : {&records.headAddress.link, &records.endAddress.link}) {
            if (!Pointer(*link))
                records.AttachContained(*link, parts.registerVariable.CreateLike());
        }
    } else {
        records.DeleteContained(records.endAddress.link);
        records.DeleteContained(records.headAddress.link);
    }
}

void ApplyRecordSizes(const Parts& parts)
{
    const CUnitTable& table = parts.table;
    CUnitActVar& source = parts.registerVariable;
    CUnitActQueuePick& records = *parts.records;
    const int registers = std::max(RecordRegisters(parts), 1);
    const int rows = table.pageRecords;

    source.count = registers;
    parts.readVariable.kind = ObjectKind::Block;
    parts.readVariable.count = registers;
    parts.readUnit.SetTextWidth(rows * registers * 2);
    parts.rowArray.SetTextWidth(registers * 2);
    parts.rowArray.Resize(rows, PROPERTYTYPE::Text);

    // The pick copies the shown records, from the first shown one on, each as one text of its registers.
    records.operand.value = table.allRecords + 1;
    records.pickingNumber.value = uint16_t(rows);
    records.dataLength.value = registers;
    records.dataType = ItemType::String;
    records.stringLength = uint16_t(registers * 2);
    records.traversalStart.value = 0;
    records.direction = QueueDirection::Forward;
    records.reverseOutput = false;

    // A ring that the PLC keeps starts after its two pointers. Without them the records follow each other from the
    // register on, and the end is no record's place, so that all of them count.
    const int address = source.address.value;
    CUnitActVar* head = Pointer(records.headAddress.link);
    CUnitActVar* tail = Pointer(records.endAddress.link);
    if (head) {
        Point(*head, source, address);
        records.baseAddress.value = address;
    } else {
        records.baseAddress.value = address - kRingHeader;
        records.headAddress.value = address;
    }
    if (tail)
        Point(*tail, source, address + kTailOffset);
    else
        records.endAddress.value = address + registers * table.allRecords + 1;
}

} // namespace datagrid

/*
 * Stores the queue actions, lists their properties and writes their panel records. The overrides
 * of Serialize and DescribeProperties call the base class first, so the shared part precedes an
 * action's own data. The two orders are independent: Serialize follows the file layout, which
 * existing files fix, while the property order has to match the enums in the header. Each
 * WriteDownload begins a record with its own panel code and takes the address part from
 * WriteAddresses.
 */
#include "PlavEx/parts/actions/data/UnitActQueue.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

namespace {

/// A property that has its value only while the panel runs.
template <class T>
void AddQueueState(CPropertyTable& table, const QString& name, Linked<T>& field, PROPERTYTYPE kind = PROPERTYTYPE::Int)
{
    table.Add(name, kind, field).Delivers(ValueType::NoValue);
}

// Puts all constants in one block and then all links, both in argument order, so the order of a
// call's arguments is the file layout. For fields a and b the stream holds a.value, b.value,
// a.link, b.link. Swapping or inserting an argument makes existing files load wrongly.
void SerializeValuesThenLinks(CPartArchive& ar, auto&... fields)
{
    ar.I32(fields.value...);
    (ar.Link(fields.link), ...);
}

} // namespace

void CUnitActQueue::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    SerializeValuesThenLinks(ar, baseAddress, dataLength, headAddress, endAddress);
}

// Has to keep the order of QueueProperty: the data count is property 0 and the end address 4, so
// the first property that a derived class adds gets index 5, which is kFirstOwnProperty.
void CUnitActQueue::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Data Count"), PROPERTYTYPE::Int, operand);
    table.Add(tr("Data Length"), PROPERTYTYPE::Int, dataLength);
    table.Add(tr("Base address"), PROPERTYTYPE::Int, baseAddress);
    AddQueueState(table, tr("Head Address"), headAddress);
    AddQueueState(table, tr("End Address"), endAddress);
}

void CUnitActQueue::WriteAddresses(CRecordWriter& out) const
{
    out.I32(baseAddress.value, headAddress, endAddress);
}

void CUnitActQueueRecord::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::QueueRecord);
    out.I32(operand.value);
    // The length of a record takes a byte here, as in the locate and pick records, but goes as an
    // I32 in the search record.
    out.U8(dataLength.value);
    WriteAddresses(out);
}

void CUnitActQueueRecord::DescribeProperties(CPropertyTable& table)
{
    CUnitActQueue::DescribeProperties(table);
    AddQueueState(table, tr("Empty queue data"), empty, PROPERTYTYPE::Bool);
    AddQueueState(table, tr("Full data queue"), full, PROPERTYTYPE::Bool);
}

void CUnitActQueueLocate::Serialize(CPartArchive& ar)
{
    CUnitActQueue::Serialize(ar);
    const int version = ar.OldClassVersion();
    SerializeValuesThenLinks(ar, controlInformation, currentItem, currentLine, itemCount, pickHead, pickTail);
    // A file of class version 0 has no such field, so reading one leaves the member as it was.
    if (version > 0)
        ar.I32(pickTailExpansion);
}

void CUnitActQueueLocate::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::QueueLocate);
    out.I32(operand.value);
    out.U8(dataLength.value);
    WriteAddresses(out);
    out.I32(itemCount.value);
}

// Follows LocateProperty, not the order of the members: the control information is property 5 and
// the pick tail expansion 13, behind the two align flags, although its member is declared before
// them.
void CUnitActQueueLocate::DescribeProperties(CPropertyTable& table)
{
    CUnitActQueue::DescribeProperties(table);
    AddQueueState(table, tr("Control information"), controlInformation);
    AddQueueState(table, tr("Current items"), currentItem);
    AddQueueState(table, tr("Current line"), currentLine);
    AddQueueState(table, tr("Item Counts"), itemCount);
    AddQueueState(table, tr("Pick Head"), pickHead);
    AddQueueState(table, tr("Pick Tail"), pickTail);
    AddQueueState(table, tr("Align Head"), alignHead, PROPERTYTYPE::Bool);
    AddQueueState(table, tr("Align Tail"), alignTail, PROPERTYTYPE::Bool);
    AddQueueState(table, tr("Pick tail expansion"), pickTailExpansion);
}

// The widths differ from field to field, so SerializeValuesThenLinks doesn't fit. What a version
// test skips keeps its default from the header: a file of version 2 has the string length, but not
// the ready flag, the start or the directions, so direction stays Back and reverseOutput true.
void CUnitActQueuePick::Serialize(CPartArchive& ar)
{
    CUnitActQueue::Serialize(ar);
    const int version = ar.OldClassVersion();
    ar.U8(dataType);
    ar.U16(pickingNumber.value);
    ar.U8(pickData.value);
    ar.U16(pickedNumber.value);
    if (version > 1)
        ar.U16(stringLength);
    ar.Link(pickingNumber.link);
    ar.Link(pickData.link);
    if (version > 2)
        ar.U8(ready);
    if (version > 3) {
        ar.I32(traversalStart);
        ar.U8(direction, reverseOutput);
    }
}

void CUnitActQueuePick::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::QueuePick);
    out.I32(operand.value);
    out.U16(pickingNumber.value, pickedNumber.value);
    out.U8(PanelItemType(dataType));
    // The length is there for strings alone, which moves all later fields, so the item type has to
    // come before it.
    if (dataType == ItemType::String)
        out.U16(stringLength);
    out.U8(pickData, dataLength.value);
    WriteAddresses(out);
    // Always true, whatever ready.value holds, since only the link can make the panel wait.
    out.U8(true);
    out.Link(ready.link);
    out.I32(traversalStart);
    out.U8(direction, reverseOutput);
}

void CUnitActQueuePick::DescribeProperties(CPropertyTable& table)
{
    CUnitActQueue::DescribeProperties(table);
    table.Add(tr("Picking Number"), PROPERTYTYPE::Int, pickingNumber);
    AddQueueState(table, tr("Picked Number"), pickedNumber);
    AddQueueState(table, tr("Pick Data"), pickData);
    table.Add(tr("Ready"), PROPERTYTYPE::Bool, ready);
    table.Add(tr("Traversal start pos"), PROPERTYTYPE::Int, traversalStart);
}

void CUnitActQueueSearch::Serialize(CPartArchive& ar)
{
    CUnitActQueue::Serialize(ar);
    ar.OldClassVersion();
    ar.I32(traversalStart.value, searchNext.value, processingAction.value);
    ar.U8(direction);
    // The links come after the direction, which separates them from their values, so the shared
    // helper can't be used here either.
    for (EXPROPERTY* link : {&traversalStart.link, &searchNext.link, &processingAction.link})
        ar.Link(*link);
}

void CUnitActQueueSearch::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::QueueSearch);
    out.I32(operand.value, dataLength.value);
    WriteAddresses(out);
    out.I32(traversalStart.value, searchNext.value);
    out.U8(direction, processingAction);
}

void CUnitActQueueSearch::DescribeProperties(CPropertyTable& table)
{
    CUnitActQueue::DescribeProperties(table);
    AddQueueState(table, tr("Traversal start pos"), traversalStart);
    AddQueueState(table, tr("Search Next"), searchNext);
    AddQueueState(table, tr("Processing action"), processingAction);
}

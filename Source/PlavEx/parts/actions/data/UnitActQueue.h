#pragma once

#include "PlavEx/parts/UnitAct.h"
#include "PlavEx/parts/actions/ItemType.h"

enum class QueueDirection : uint8_t { Forward, Back };

/// The base of the actions that work on a ring of records in the panel's registers. The operand counts the records.
class CUnitActQueue : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActQueue)

public:
    /// The indexes of the properties that all queue actions begin with.
    enum QueueProperty { kCount, kDataLength, kBaseAddress, kHeadAddress, kEndAddress, kFirstOwnProperty };

    /// Of one record.
    Linked<int32_t> dataLength;
    Linked<int32_t> baseAddress;
    Linked<int32_t> headAddress;
    Linked<int32_t> endAddress;

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return true; }

protected:
    using CUnitAct::CUnitAct;

    void DescribeProperties(CPropertyTable& table) override;
    /// The base address, and the two pointers with their links.
    void WriteAddresses(CRecordWriter& out) const;
};

/// Appends a record to a queue.
class CUnitActQueueRecord : public CUnitActQueue
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActQueueRecord)

public:
    enum RecordProperty { kEmpty = kFirstOwnProperty, kFull };

    explicit CUnitActQueueRecord(CUnitOwner& owner) : CUnitActQueue(owner, InsertCommand::ActQueueRecord) {}

    // For other parts to follow; they aren't stored.
    Linked<int32_t> empty;
    Linked<int32_t> full;

    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Record"); }
    void DescribeProperties(CPropertyTable& table) override;
};

/// Pages through a queue. Of its own values the panel gets the item count alone, and works out the others.
class CUnitActQueueLocate : public CUnitActQueue
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActQueueLocate)

public:
    enum LocateProperty {
        kControlInformation = kFirstOwnProperty,
        kCurrentItem,
        kCurrentLine,
        kItemCount,
        kPickHead,
        kPickTail,
        kAlignHead,
        kAlignTail,
        kPickTailExpansion,
    };

    explicit CUnitActQueueLocate(CUnitOwner& owner) : CUnitActQueue(owner, InsertCommand::ActQueueLocate) {}

    Linked<int32_t> controlInformation;
    Linked<int32_t> currentItem;
    Linked<int32_t> currentLine;
    Linked<int32_t> itemCount;
    Linked<int32_t> pickHead;
    Linked<int32_t> pickTail;
    Linked<int32_t> pickTailExpansion;
    // For other parts to follow; they aren't stored.
    Linked<int32_t> alignHead;
    Linked<int32_t> alignTail;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Location"); }
    void DescribeProperties(CPropertyTable& table) override;
};

/// Copies items out of the records of a queue.
class CUnitActQueuePick : public CUnitActQueue
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActQueuePick)

public:
    enum PickProperty { kPickingNumber = kFirstOwnProperty, kPickedNumber, kPickData, kReady, kTraversalStart };

    explicit CUnitActQueuePick(CUnitOwner& owner) : CUnitActQueue(owner, InsertCommand::ActQueuePick) {}

    /// The records that one run picks.
    Linked<uint16_t> pickingNumber;
    /// Its link isn't stored.
    Linked<uint16_t> pickedNumber;
    Linked<uint8_t> pickData;
    ItemType dataType = ItemType::Bool;
    uint16_t stringLength = UINT16_MAX;
    /// Only its link counts: without one the panel is always ready.
    Linked<uint8_t> ready{1};
    /// The records to skip.
    Linked<int32_t> traversalStart;
    QueueDirection direction = QueueDirection::Back;
    bool reverseOutput = true;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override { return CVariantData::NoValue(); }

protected:
    QString GetClassName() const override { return tr("Pick"); }
    void DescribeProperties(CPropertyTable& table) override;
};

/// Walks a queue in search of a record.
class CUnitActQueueSearch : public CUnitActQueue
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActQueueSearch)

public:
    enum SearchProperty { kTraversalStart = kFirstOwnProperty, kSearchNext, kProcessingAction };

    explicit CUnitActQueueSearch(CUnitOwner& owner) : CUnitActQueue(owner, InsertCommand::ActQueueSearch) {}

    Linked<int32_t> traversalStart;
    Linked<int32_t> searchNext;
    Linked<int32_t> processingAction;
    QueueDirection direction = QueueDirection::Forward;

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return CUnit::IsDynamic(); }
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Search"); }
    void DescribeProperties(CPropertyTable& table) override;
};

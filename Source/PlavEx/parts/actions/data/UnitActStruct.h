#pragma once

#include "PlavEx/parts/UnitAct.h"
#include "PlavEx/parts/actions/ItemType.h"

#include <deque>

struct STRUCT_DATA
{
    ItemType type = ItemType::Bool;
    /// Of a string, its length in bytes. One byte in a file, so no more than CUnitActStruct::kHighestValue.
    Linked<int32_t> value;
};

/// Packs its members into one record, and yields the member whose index is its operand.
class CUnitActStruct : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActStruct)

public:
    /// The members follow the index; the structure data comes after them.
    static constexpr int kPropertyFirstMember = 1;

    explicit CUnitActStruct(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActStruct) {}

    std::deque<STRUCT_DATA> members;
    /// Only its link counts.
    Linked<uint8_t> structData;

    /// The highest constant of a member, and the longest string: a file keeps each in one byte.
    static constexpr int kHighestValue = UINT8_MAX;
    /// The panel counts the words of the packed record in a byte.
    static constexpr qint64 kMostRecordWords = UINT8_MAX;

    /// The words that the members take in the packed record, as the panel counts them.
    template <class Members>
    static qint64 RecordWords(const Members& members)
    {
        qint64 bytes = 0;
        for (const STRUCT_DATA& member : members)
            bytes += MemberBytes(member);
        return (bytes + 1) / 2;
    }
    static qint64 MemberBytes(const STRUCT_DATA& member);

    /// Takes an edited copy of the members, and deletes the variables that none of them holds any more. A member
    /// whose constant is outside 0 to kHighestValue is refused with a message, and the members stay as they were.
    bool SetMembers(const std::vector<STRUCT_DATA>& newMembers);
    void SetMemberType(int index, ItemType type);

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return true; }
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override { return CVariantData::NoValue(); }

protected:
    QString GetClassName() const override { return tr("Struct"); }
    void DescribeProperties(CPropertyTable& table) override;
};

#pragma once

#include "PlavEx/parts/UnitAct.h"
#include "PlavEx/parts/actions/ItemType.h"

#include <deque>

struct STRUCT_DATA
{
    ItemType type = ItemType::Bool;
    /// Of a string, its length in bytes. A file keeps the low byte alone.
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

    /// Takes an edited copy of the members, and deletes the variables that none of them holds any more.
    void SetMembers(const std::vector<STRUCT_DATA>& newMembers);
    void SetMemberType(int index, ItemType type);

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return true; }
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override { return CVariantData::NoValue(); }

protected:
    QString GetClassName() const override { return tr("Struct"); }
    void DescribeProperties(CPropertyTable& table) override;
};

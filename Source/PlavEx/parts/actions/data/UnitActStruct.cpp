/*
 * Edits, stores and downloads a structure whose members each have a type and a constant or link.
 * SetMembers checks an edited list before it changes anything, and Serialize keeps the members in
 * the file. WriteDownload sends each member in turn, followed by the size of the packed record,
 * which RecordWords adds up from MemberBytes. The members live in a deque because resizing it at
 * its end leaves the remaining elements at their addresses.
 */
#include "PlavEx/parts/actions/data/UnitActStruct.h"

#include "Platform/Messages.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

namespace {

// For a string the value is a length, not content: a length of 3 sends the count 3, three filler
// bytes and then the link. The other types send the value at their own width.
void WriteStructMember(CRecordWriter& out, const STRUCT_DATA& member)
{
    constexpr char kStringFiller = 0x65;

    out.U8(PanelItemType(member.type));
    switch (member.type) {
    case ItemType::Bool:
    case ItemType::Byte: out.U8(member.value); return;
    case ItemType::Word: out.U16(member.value); return;
    case ItemType::DWord: out.I32(member.value); return;
    case ItemType::String:
        out.Count16(member.value.value);
        out.Raw().Write(QByteArray(member.value.value, kStringFiller));
        out.Link(member.value.link);
        return;
    }
    // Reached only by a type that is none of the enumerators, since every case above returns.
    out.Refuse(CUnitActStruct::tr("a member has no known type."));
}

} // namespace

// A Byte and a Word make 3 bytes, which RecordWords rounds up to 2 words. A string of 5 bytes
// counts 7.
qint64 CUnitActStruct::MemberBytes(const STRUCT_DATA& member)
{
    switch (member.type) {
    case ItemType::Bool:
    case ItemType::Byte: return sizeof(uint8_t);
    case ItemType::Word: return sizeof(uint16_t);
    case ItemType::DWord: return sizeof(int32_t);
    // Its length, then its bytes.
    case ItemType::String: return sizeof(uint16_t) + member.value.value;
    }
    return 0;
}

bool CUnitActStruct::SetMembers(const std::vector<STRUCT_DATA>& newMembers)
{
    const auto fits = [](const STRUCT_DATA& member) {
        return member.value.value >= 0 && member.value.value <= kHighestValue;
    };
    if (!std::ranges::all_of(newMembers, fits)) {
        ShowError(tr("A member of a structure takes a value between 0 and %1.").arg(kHighestValue));
        return false;
    }
    // Old and new members are matched by the variable they hold, not by index, so reordering
    // deletes nothing.
    for (STRUCT_DATA& old : members) {
        const auto holdsItsUnit = [unit = old.value.link.GetContainUnit()](const STRUCT_DATA& member) {
            return member.value.link.GetContainUnit() == unit;
        };
        if (std::ranges::none_of(newMembers, holdsItsUnit))
            DeleteContained(old.value.link);
    }
    // In place, since links name a property by its address.
    members.resize(newMembers.size());
    std::ranges::copy(newMembers, members.begin());
    return true;
}

void CUnitActStruct::SetMemberType(int index, ItemType type)
{
    if (index >= 0 && index < std::ssize(members))
        members[index].type = type;
}

void CUnitActStruct::Serialize(CPartArchive& ar)
{
    constexpr int kLeastMemberBytes = 3;

    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    members.resize(ar.Count(members.size(), kLeastMemberBytes));
    for (STRUCT_DATA& member : members) {
        ar.U8(member.type);
        // An exact archive keeps all 32 bits; otherwise the value has one byte, hence the limit
        // that SetMembers sets.
        if (ar.IsExact())
            ar.I32(member.value);
        else
            ar.U8(member.value);
    }
    ar.U8(structData);
}

void CUnitActStruct::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Struct);
    out.Count8(std::ssize(members));
    out.U8(operand);
    for (const STRUCT_DATA& member : members)
        WriteStructMember(out, member);
    // Two strings of the highest length already take 514 bytes, or 257 words, which is more than
    // kMostRecordWords.
    out.Count8(RecordWords(members));
    out.U8(structData);
}

// With three members, Data0 to Data2 are properties 1 to 3 and the structure data is 4, so its
// index changes with the number of members.
void CUnitActStruct::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Index"), PROPERTYTYPE::Int, operand);
    for (int index = 0; index < std::ssize(members); ++index)
        table.Add(tr("Data%1").arg(index), PROPERTYTYPE::Int, members[index].value).Delivers(ValueType::NoValue);
    table.Add(tr("Structure data"), PROPERTYTYPE::Int, structData).Types(ValueType::Own, ValueType::NoValue);
}

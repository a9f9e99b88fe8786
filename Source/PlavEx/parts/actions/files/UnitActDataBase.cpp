/*
 * Keeps the login, table and columns of a data base action, and sends the panel what to write into
 * each column. SetFields rebuilds the columns while saving the variables that still fit. Serialize
 * and WriteDownload share TransferFieldValue, so a value has the same width in the file and in the
 * record. That width depends on the field's type, which therefore has to be known first.
 */
#include "PlavEx/parts/actions/files/UnitActDataBase.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/transfer/DownContext.h"

namespace {

// Types not listed give None, which means that the field has no constant of a fixed width.
ValueType ValueTypeOfField(FieldType type)
{
    switch (type) {
    case FieldType::Bit:
    case FieldType::Byte: return ValueType::U8;
    case FieldType::Word: return ValueType::U16;
    case FieldType::DWord: return ValueType::U32;
    case FieldType::Float: return ValueType::Float;
    }
    return ValueType::None;
}

/// The value at the width of its type, and its link: alike in the file and in the panel record.
void TransferFieldValue(auto& stream, auto& field)
{
    switch (ValueTypeOfField(field.type)) {
    case ValueType::U8: stream.U8(field.value); break;
    case ValueType::U16: stream.U16(field.value); break;
    // Without a constant, the link is all there is to transfer.
    case ValueType::None: stream.Link(field.value.link); break;
    default: stream.U32(field.value);
    }
}

} // namespace

// Constants aren't taken over. If a Word field with a variable moves to another place, the
// variable moves along; if it becomes a DWord, the variable is deleted with the old field.
void CUnitActDataBase::SetFields(const std::vector<CXDataTable::Field>& newFields)
{
    std::deque<tagUNIT_FIELD_DATA> oldFields = std::exchange(fields, {});
    for (const CXDataTable::Field& field : newFields) {
        fields.push_back({field, {}});
        const auto old = std::ranges::find_if(oldFields, [&](const tagUNIT_FIELD_DATA& candidate) {
            return candidate.name == field.name && candidate.type == field.type && candidate.value.link.IsContain();
        });
        if (old != oldFields.end())
            AttachContained(fields.back().value.link, DetachContained(old->value.link));
    }
    for (tagUNIT_FIELD_DATA& old : oldFields)
        DeleteContained(old.value.link);
}

void CUnitActDataBase::Serialize(CPartArchive& ar)
{
    constexpr int kLeastFieldBytes = 6;

    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    for (QString* text : {&login.server, &login.dataBase, &login.user, &login.password, &tableName})
        ar.TextOnce8BitOf<uint16_t>(*text);
    ar.U8(autoId, tableOption);
    fields.resize(ar.Count<uint8_t>(fields.size(), kLeastFieldBytes));
    for (tagUNIT_FIELD_DATA& field : fields) {
        ar.TextOnce8Bit(field.name);
        // Has to precede the value, whose width is chosen by the type just read.
        ar.U16(field.type, field.length);
        TransferFieldValue(ar, field);
    }
}

void CUnitActDataBase::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::DataBase);
    if (fields.size() > UINT8_MAX)
        out.Refuse(tr("a table has at most %1 fields.").arg(UINT8_MAX));
    out.U8(operand);
    const CXDataTable table{tableName, autoId, tableOption, {fields.begin(), fields.end()}};
    // The record holds only the number that AddField answers, not the login or the table. The
    // table's columns are copied without their values, which follow below.
    out.U32(out.Context().GetXDataManager().AddField(login, table));
    out.I32(fields.size());
    for (const tagUNIT_FIELD_DATA& field : fields) {
        out.U16(field.type);
        TransferFieldValue(out, field);
    }
}

void CUnitActDataBase::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Record ID"), PROPERTYTYPE::Bool, operand).Types(ValueType::Int, ValueType::NoValue);
    // Data0 is property 1, after the record ID. A Bit is offered as a Bool, though it is
    // transferred as a byte.
    for (int index = 0; tagUNIT_FIELD_DATA & field : fields) {
        const PROPERTYTYPE kind = field.type == FieldType::Bit ? PROPERTYTYPE::Bool : PROPERTYTYPE::Int;
        table.Add(tr("Data%1").arg(index++), kind, field.value).Types(ValueTypeOfField(field.type), ValueType::NoValue);
    }
}

#include "Platform/NumberText.h"
#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitActVar.h"

bool CUnitActVarWrite::Matches(const CUnitActVar& other, VarFields fields) const
{
    if (!CUnitActVar::Matches(other, fields))
        return false;
    return !Selects(fields, VarFields::Class) || data.value == static_cast<const CUnitActVarWrite&>(other).data.value;
}

void CUnitActVarWrite::CopyFields(const CUnitActVar& other, VarFields fields)
{
    CUnitActVar::CopyFields(other, fields);
    if (const auto* write = dynamic_cast<const CUnitActVarWrite*>(&other); write && Selects(fields, VarFields::Class))
        data.value = write->data.value;
}

void CUnitActVarWrite::CopyFrom(const CUnitActVar& other)
{
    if (const auto* write = dynamic_cast<const CUnitActVarWrite*>(&other))
        data.value = write->data.value;
    CUnitActVar::CopyFrom(other);
}

void CUnitActVarWrite::Serialize(CPartArchive& ar)
{
    CUnitActVar::Serialize(ar);
    if (!ar.IsOld()) {
        ar.Text(data);
        return;
    }
    CTArchive& raw = ar.Raw();
    const int version = ar.OldClassVersion();
    if (version == 1)
        raw.Skip(sizeof(int32_t));
    raw.ReadOldStringA(version <= 2 ? raw.Read<uint8_t>() : raw.Read<int32_t>(), data.value);
    ar.Link(data.link);
}

void CUnitActVarWrite::DescribeProperties(CPropertyTable& table)
{
    CUnitActVar::DescribeProperties(table);
    table.Add(tr("Input data"), PROPERTYTYPE::Int, data);
}

void CUnitActVarWrite::WriteDownload(CRecordWriter& out) const
{
    out.Begin(IsInternal() ? PanelCode::WriteInner : PanelCode::WriteOuter);
    WriteRegister(out);

    const int length = GetValueLength();
    out.U32(length);
    out.Link(data.link);
    if (dataType == DataType::Regs) {
        out.Text(data.value, length);
        return;
    }
    const bool isFloat = (dataType == DataType::DWord || dataType == DataType::DDWord) && data.value.contains('.');
    const int64_t value = isFloat ? ParseOperand(data.value, OperandFormat::Float) : LeadingInteger(data.value);
    out.Raw().Write(&value, length);
}

int CUnitActVarWrite::GetValueLength() const
{
    constexpr int kRegisterBytes = 2;
    switch (dataType) {
    case DataType::Bit:
    case DataType::Byte: return 1;
    case DataType::Word: return 2;
    case DataType::DDWord: return 8;
    case DataType::Regs: return (GetObjectDef() ? GetElementBits() / 8 : kRegisterBytes) * count;
    default: return 4;
    }
}

QString CUnitActVarWrite::GetMacroValue() const
{
    return QString::number(int32_t(LeadingInteger(data.value)));
}

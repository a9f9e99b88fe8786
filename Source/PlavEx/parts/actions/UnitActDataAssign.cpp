#include "PlavEx/parts/actions/UnitActDataAssign.h"

#include "Platform/CodePage.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

namespace {

void SerializeAssignText(CPartArchive& ar, QString& text)
{
    if (!ar.IsOld()) {
        ar.Text(text);
        return;
    }
    QByteArray bytes;
    while (const char byte = ar.Raw().Read<char>())
        bytes += byte;
    text = FromCodePage(bytes);
}

} // namespace

void CUnitActDataAssign::Serialize(CPartArchive& ar)
{
    CUnitActData::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(dataType);
    SerializeAssignText(ar, source.value);
    ar.Link(source.link);
    SerializeAssignText(ar, targetText);
    ar.U8(stringLength);
}

void CUnitActDataAssign::WriteDownload(CRecordWriter& out) const
{
    if (dataType < AssignType::Byte || dataType > AssignType::String)
        out.Refuse(tr("the bit length is none of BYTE, WORD, DWORD and STRING."));
    out.Begin(PanelCode::DataAssign);
    out.U8(dataType, format, GetValueSize());
    WriteValue(out, targetText, operand.link);
    WriteValue(out, source.value, source.link);
}

int CUnitActDataAssign::GetValueSize() const
{
    return dataType == AssignType::String ? stringLength : 1 << int(dataType);
}

void CUnitActDataAssign::WriteValue(CRecordWriter& out, const QString& text, const EXPROPERTY& link) const
{
    if (dataType == AssignType::String) {
        out.Text(text, stringLength);
    } else {
        const uint32_t bits = ParseOperand(text, format);
        out.Raw().Write(&bits, GetValueSize());
    }
    out.Link(link);
}

void CUnitActDataAssign::DescribeProperties(CPropertyTable& table)
{
    const ValueType type = dataType == AssignType::Byte     ? ValueType::U8
                           : dataType == AssignType::Word   ? ValueType::U16
                           : dataType == AssignType::String ? ValueType::Text
                                                            : ValueType::U32;
    table.Add(tr("Target operand"), PROPERTYTYPE::Int, targetText, operand.link).Delivers(type);
    table.Add(tr("Source operand"), PROPERTYTYPE::Int, source).Delivers(type);
}

/*
 * Turns a comma-separated text into raw bytes for a serial port. The archive keeps the text as
 * typed, and the bytes are built from it again for each download, so text and bytes can't drift
 * apart.
 */
#include "PlavEx/parts/actions/panel/UnitActComsend.h"

#include "Platform/CodePage.h"
#include "Platform/NumberText.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

CUnitActComsend::CUnitActComsend(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActComsend)
{
    operand.value = 1;
}

// Each item is judged alone and the commas are dropped: "0x41,BC" becomes the byte 41 hex followed
// by the characters B and C. A space before "0x" makes the item plain text.
QByteArray CUnitActComsend::BuildContent() const
{
    QByteArray bytes;
    for (const QString& item : content.value.split(',')) {
        if (item.startsWith("0x", Qt::CaseInsensitive))
            bytes += char(LeadingInteger(item, 16));
        else
            bytes += ToCodePage(item);
    }
    // Keeps the length within the one-byte count that precedes the bytes in the record.
    return bytes.left(UINT8_MAX);
}

void CUnitActComsend::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.TextOnce8BitOf<uint16_t>(content.value);
    ar.Link(content.link);
}

void CUnitActComsend::WriteDownload(CRecordWriter& out) const
{
    const QByteArray bytes = BuildContent();
    out.Begin(PanelCode::ComSend);
    out.U8(operand);
    out.Count8(bytes.size());
    out.Raw().Write(bytes);
    out.Link(content.link);
}

void CUnitActComsend::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("ComNO"), PROPERTYTYPE::Int, operand);
    table.Add(tr("Com content"), PROPERTYTYPE::Int, content);
}

/*
 * Stores the settings of a folder listing and writes them as one panel record. The archive takes
 * its numbers through 32-bit calls, while the record narrows rows, columns and the status offset
 * to 16 bits and the output format to 8, so a changed field needs its width checked on both sides.
 */
#include "PlavEx/parts/actions/files/UnitActEnumerate.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActEnumerate::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.TextOnce8Bit(folder);
    ar.TextOnce8Bit(filter);
    ar.I32(rows, columns, commandRegister, outputFormat, outputRegister, statusOffset);
    ar.I32(fileCountRegister, matchFileRegister, fileMessageRegister);
}

void CUnitActEnumerate::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Enumerate);
    out.Text8(folder);
    out.Text8(filter);
    out.U16(rows, columns);
    out.I32(commandRegister);
    out.U8(outputFormat);
    out.I32(outputRegister);
    out.U16(statusOffset);
    out.I32(fileCountRegister, matchFileRegister, fileMessageRegister);
}

void CUnitActEnumerate::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("enum path"), PROPERTYTYPE::Text, folder);
}

#include "PlavEx/parts/actions/UnitActCopyFile.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActCopyFile::Serialize(CPartArchive& ar)
{
    CUnitActFile::Serialize(ar);
    ar.OldClassVersion();
    ar.TextOnce8Bit(targetPath);
    ar.I32(progressRegister);
}

void CUnitActCopyFile::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::CopyFile);
    out.Text8(filePath);
    out.Text8(fileName);
    out.Text8(targetPath);
    out.I32(outRegister);
    out.U16(statusOffset);
    out.I32(progressRegister);
}

void CUnitActCopyFile::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Source file path"), PROPERTYTYPE::Text, filePath);
    table.Add(tr("File Name"), PROPERTYTYPE::Text, fileName);
    table.Add(tr("Target file path"), PROPERTYTYPE::Text, targetPath);
}

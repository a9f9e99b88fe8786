#include "PlavEx/parts/actions/UnitActFile.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActFile::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.TextOnce8Bit(filePath);
    ar.TextOnce8Bit(fileName);
    ar.I32(outRegister, statusOffset);
}

void CUnitActFile::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("File Path"), PROPERTYTYPE::Text, filePath);
    table.Add(tr("File Name"), PROPERTYTYPE::Text, fileName);
}

void CUnitActFile::WriteFileFields(CRecordWriter& out) const
{
    out.Text8(filePath);
    out.Text8(fileName);
    out.I32(outRegister);
    out.U16(statusOffset);
}

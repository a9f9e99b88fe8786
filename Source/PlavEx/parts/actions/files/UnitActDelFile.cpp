/*
 * Stores a delete action as the common file fields followed by one progress register, and sends
 * the same sequence as a DelFile record.
 */
#include "PlavEx/parts/actions/files/UnitActDelFile.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActDelFile::Serialize(CPartArchive& ar)
{
    CUnitActFile::Serialize(ar);
    ar.OldClassVersion();
    ar.I32(progressRegister);
}

void CUnitActDelFile::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::DelFile);
    WriteFileFields(out);
    out.I32(progressRegister);
}

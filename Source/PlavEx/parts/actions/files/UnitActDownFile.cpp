/*
 * Flags the download as one that copies a file, then writes the common file fields as a DownFile
 * record.
 */
#include "PlavEx/parts/actions/files/UnitActDownFile.h"

#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/transfer/DownContext.h"

void CUnitActDownFile::WriteDownload(CRecordWriter& out) const
{
    out.Context().hasFileDownload = true;
    out.Begin(PanelCode::DownFile);
    WriteFileFields(out);
}

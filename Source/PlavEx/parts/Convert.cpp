/*
 * Writes the mode, then the source and target limits, upper before lower, to archive and download
 * alike; the mode takes 32 bits in one, a byte in the other.
 */
#include "PlavEx/parts/Convert.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CConvert::Serialize(CPartArchive& ar)
{
    ar.I32(mode);
    ar.U32(sourceUp, sourceLow, targetUp, targetLow);
}

void CConvert::WriteDownload(CRecordWriter& out) const
{
    out.U8(mode);
    out.U32(sourceUp, sourceLow, targetUp, targetLow);
}

void CConvert::DeleteContainedUnits(CUnit& part)
{
    for (Linked<uint32_t>* limit : {&sourceUp, &sourceLow, &targetUp, &targetLow})
        part.DeleteContained(limit->link);
}

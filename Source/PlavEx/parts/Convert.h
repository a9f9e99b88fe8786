#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/Unit.h"

/// The linear conversion of a numeric part: the source range is mapped onto the target range. The limits are the 32
/// bits of a number, and each can come from a variable of the part that embeds the conversion.
struct CConvert
{
    OperandFormat mode = OperandFormat::Dec;
    Linked<uint32_t> sourceUp{100};
    Linked<uint32_t> sourceLow;
    Linked<uint32_t> targetUp{100};
    Linked<uint32_t> targetLow;

    bool IsLinked() const { return AnyRelated(sourceUp, sourceLow, targetUp, targetLow); }
    void Serialize(CPartArchive& ar);
    void WriteDownload(CRecordWriter& out) const;
    /// For when the conversion is switched off. Links to other parts stay.
    void DeleteContainedUnits(CUnit& part);
};

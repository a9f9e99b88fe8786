#pragma once

#include "PlavEx/parts/UnitAct.h"

/// A rectangle that collects typed characters in a buffer.
class CUnitActInputchar : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActInputchar)

public:
    explicit CUnitActInputchar(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActInputchar) {}

    Linked<int32_t> bufferSize;
    // What the panel works out while it runs, for other parts to follow. None of it is stored.
    Linked<uint8_t> context;
    Linked<int32_t> status;
    Linked<uint8_t> result;
    Linked<int32_t> bitLength;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override { return CVariantData::NoValue(); }

protected:
    QString GetClassName() const override { return tr("Input Char"); }
    void DescribeProperties(CPropertyTable& table) override;
};

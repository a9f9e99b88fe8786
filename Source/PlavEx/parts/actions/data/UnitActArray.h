#pragma once

#include "PlavEx/parts/actions/data/UnitSimArray.h"

/// An array that can have its texts in several languages, and all its data from one link.
class CUnitActArray : public CUnitSimArray
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActArray)

public:
    explicit CUnitActArray(CUnitOwner& owner) : CUnitSimArray(owner, InsertCommand::ActArray) {}

    /// Only its link counts.
    Linked<uint8_t> arrayData;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override { return tr("Array"); }
    void DescribeProperties(CPropertyTable& table) override;

private:
    void LoadOldFields(CPartArchive& ar);
};

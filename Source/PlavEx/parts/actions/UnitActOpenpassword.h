#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Opens the password level in its operand.
class CUnitActOpenpassword : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActOpenpassword)

public:
    explicit CUnitActOpenpassword(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActOpenpassword) {}

    CVariantData Evaluate() const override { return CVariantData::NoValue(); }
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Open password"); }
    void DescribeProperties(CPropertyTable& table) override;
};

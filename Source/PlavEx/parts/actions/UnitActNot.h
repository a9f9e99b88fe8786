#pragma once

#include "PlavEx/parts/UnitAct.h"

/// Negates its operand.
class CUnitActNot : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActNot)

public:
    explicit CUnitActNot(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActNot) {}

    CVariantData Evaluate() const override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("Not"); }
};

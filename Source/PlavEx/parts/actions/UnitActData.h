#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/UnitAct.h"

/// The base of the actions that hold a value which changes while the panel runs, and so is never folded.
class CUnitActData : public CUnitAct
{
public:
    OperandFormat format = OperandFormat::Dec;

    void Serialize(CPartArchive& ar) override;
    void FoldFixedLinks() override {}

protected:
    using CUnitAct::CUnitAct;

    void DescribeProperties(CPropertyTable& table) override;
};

/// A variable of the part's own, which starts as the operand.
class CUnitActDataValue : public CUnitActData
{
public:
    explicit CUnitActDataValue(CUnitOwner& owner) : CUnitActData(owner, InsertCommand::ActDataValue) {}

    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override { return CVariantData::NoValue(); }

protected:
    QString GetClassName() const override { return "Data"; }
};

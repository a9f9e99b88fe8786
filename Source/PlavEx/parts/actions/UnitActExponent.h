#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/UnitAct.h"

/// The base of the power and the root. X is the action's operand.
class CUnitActExponent : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActExponent)

public:
    OperandFormat leftFormat = OperandFormat::Dec;
    OperandFormat rightFormat = OperandFormat::Dec;
    /// Y: the exponent, or the degree of the root.
    Linked<int32_t> rightOperand;

    void Serialize(CPartArchive& ar) override;
    CVariantData Evaluate() const override;

protected:
    using CUnitAct::CUnitAct;

    virtual CVariantData Calculate(float base, float exponent) const = 0;
    void WriteRecord(CRecordWriter& out, PanelCode code) const;
    void DescribeProperties(CPropertyTable& table) override;
};

/// X to the power Y, as an integer.
class CUnitActExponentPow : public CUnitActExponent
{
public:
    explicit CUnitActExponentPow(CUnitOwner& owner) : CUnitActExponent(owner, InsertCommand::ActExponentPow) {}

    void WriteDownload(CRecordWriter& out) const override { WriteRecord(out, PanelCode::Pow); }

protected:
    QString GetClassName() const override { return "Pow"; }
    CVariantData Calculate(float base, float exponent) const override;
};

/// The Y-th root of X, as a float.
class CUnitActExponentSqrt : public CUnitActExponent
{
public:
    explicit CUnitActExponentSqrt(CUnitOwner& owner) : CUnitActExponent(owner, InsertCommand::ActExponentSqrt) {}

    void WriteDownload(CRecordWriter& out) const override { WriteRecord(out, PanelCode::Sqrt); }

protected:
    QString GetClassName() const override { return "Sqrt"; }
    CVariantData Calculate(float base, float exponent) const override;
};

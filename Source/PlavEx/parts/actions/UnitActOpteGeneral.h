#pragma once

#include "PlavEx/parts/actions/UnitActOpte.h"

enum class ArithmeticOperator : int32_t { Plus, Minus, Multiply, Divide };

/// Adds, subtracts, multiplies or divides two operands, and keeps the result within optional limits.
class CUnitActOpteGeneral : public CUnitActOpte<ArithmeticOperator>
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActOpteGeneral)

public:
    /// Its bound is in the format of the result.
    struct Limit
    {
        bool enabled = false;
        Linked<uint32_t> bound;
    };

    explicit CUnitActOpteGeneral(CUnitOwner& owner) : CUnitActOpte(owner, InsertCommand::ActOpteGeneral) {}

    OperandFormat leftFormat = OperandFormat::Dec;
    OperandFormat rightFormat = OperandFormat::Dec;
    Limit lowerLimit;
    Limit upperLimit{.bound = {100}};

    OperandFormat GetResultFormat() const;
    /// The limit takes a copy of `variable`, which may be null.
    void SetUpperLimit(bool enabled, uint32_t value, const CUnitActVar* variable);
    void SetLowerLimit(bool enabled, uint32_t value, const CUnitActVar* variable);

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override;
    void DescribeProperties(CPropertyTable& table) override;

private:
    void SetLimit(Limit& limit, bool enabled, uint32_t value, const CUnitActVar* variable);
    double Calculate(double left, double right) const;
};

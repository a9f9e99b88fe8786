#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/UnitAct.h"

enum class TrigFunction : uint8_t { Sine, Cosine, Tangent, Cotangent };
enum class AngleUnit : uint8_t { Degrees, Radians };

/// A trigonometric function of the angle that is its operand.
class CUnitActTriangle : public CUnitAct
{
public:
    explicit CUnitActTriangle(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActTriangle) {}

    TrigFunction function = TrigFunction::Sine;
    AngleUnit unit = AngleUnit::Degrees;
    OperandFormat format = OperandFormat::Dec;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override { return QStringList{"sin ", "cos ", "tan ", "ctan"}.value(int(function)); }
};

/// The inverse of a trigonometric function. Its operand holds the bits of a float; degrees come as an integer.
class CUnitActATriangle : public CUnitAct
{
public:
    explicit CUnitActATriangle(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActATriangle) {}

    TrigFunction function = TrigFunction::Sine;
    AngleUnit unit = AngleUnit::Radians;

    QString GetKindName() const override { return GetClassName(); }
    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override
    {
        return QStringList{"arcsin", "arccos", "arctan", "arcctan"}.value(int(function));
    }
};

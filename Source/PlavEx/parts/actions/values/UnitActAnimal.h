#pragma once

#include "PlavEx/parts/UnitAct.h"

enum class AnimalSteps : int32_t { List, Range };

/// The base of the actions that step a value through a sequence at a fixed period. The operand is the reset signal.
class CUnitActAnimal : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActAnimal)

public:
    Linked<int32_t> permit{1};
    bool repeat = true;
    AnimalSteps mode = AnimalSteps::Range;
    int32_t start = 0;
    int32_t end = 0;
    /// In place of the range.
    std::vector<int32_t> list;

    void Serialize(CPartArchive& ar) override;
    CVariantData Evaluate() const override { return CVariantData::NoValue(); }

protected:
    using CUnitAct::CUnitAct;

    QString GetClassName() const override { return tr("Rotate Animal"); }
    void DescribeProperties(CPropertyTable& table) override;
    void SerializeSteps(CPartArchive& ar);
    void WriteSteps(CRecordWriter& out) const;
};

/// The animation whose period is in tenths of a second.
class CUnitActAnimalRotate : public CUnitActAnimal
{
public:
    explicit CUnitActAnimalRotate(CUnitOwner& owner) : CUnitActAnimal(owner, InsertCommand::ActAnimalRotate) {}

    int32_t period = 0;
    /// Counts only while the animation repeats.
    bool forward = false;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
};

/// The animation whose period is in milliseconds, and can come from a variable.
class CUnitActAnimalRotateEx : public CUnitActAnimal
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActAnimalRotateEx)

public:
    explicit CUnitActAnimalRotateEx(CUnitOwner& owner) : CUnitActAnimal(owner, InsertCommand::ActAnimalRotateEx) {}

    Linked<int32_t> period;
    /// There and back again.
    bool trip = false;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    void DescribeProperties(CPropertyTable& table) override;
};

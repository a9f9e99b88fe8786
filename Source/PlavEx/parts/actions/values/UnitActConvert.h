#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/UnitAct.h"

/// Maps its operand, held within the source range, linearly onto the target range.
class CUnitActConvert : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActConvert)

public:
    struct Range
    {
        OperandFormat format = OperandFormat::Dec;
        Linked<uint32_t> up{100};
        Linked<uint32_t> low;
    };

    explicit CUnitActConvert(CUnitOwner& owner) : CUnitActConvert(owner, InsertCommand::ActConvert) {}

    Range source;
    Range target;

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;
    /// Where the conversion puts a word of the source format, held within the source range. A limit that is known
    /// only to the panel is taken as it is stored.
    virtual double MapWord(uint32_t word) const;
    /// What the conversion gives as the panel starts, when its operand is a variable of the part: the variable's first
    /// value, mapped between the limits as they are stored where only the panel knows them. Nothing for another
    /// operand.
    CVariantData PreviewAtStart() const;

protected:
    struct Numbers
    {
        long double value, sourceLow, sourceUp, targetLow, targetUp;
    };

    CUnitActConvert(CUnitOwner& owner, InsertCommand command);

    QString GetClassName() const override { return "Convert"; }
    void DescribeProperties(CPropertyTable& table) override;
    void WriteRanges(CRecordWriter& out) const;
    /// Nothing if one of them is known only while the panel runs.
    std::optional<Numbers> PreviewNumbers() const;
    /// An empty source range gives the upper target limit.
    CVariantData Map(const Numbers& numbers) const;
};

/// A conversion whose source range is narrowed on both sides by a ratio, and whose operand may leave it.
class CUnitActConvertEx : public CUnitActConvert
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActConvertEx)

public:
    explicit CUnitActConvertEx(CUnitOwner& owner) : CUnitActConvert(owner, InsertCommand::ActConvertEx) {}

    /// In percent.
    Linked<int32_t> ratio{100};

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;
    /// As the panel maps it: from the narrowed range, and not held within it.
    double MapWord(uint32_t word) const override;

protected:
    QString GetClassName() const override { return "ConvertEx"; }
    void DescribeProperties(CPropertyTable& table) override;
};

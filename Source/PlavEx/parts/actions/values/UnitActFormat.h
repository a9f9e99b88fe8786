#pragma once

#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/UnitAct.h"

/// Turns a number into text.
class CUnitActFormat : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActFormat)

public:
    explicit CUnitActFormat(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActFormat) {}

    OperandFormat format = OperandFormat::Dec;
    Linked<uint32_t> value;

    int GetTotalDigits() const { return m_totalDigits; }
    int GetDecimals() const { return m_decimals; }
    /// Answers the decimals, of which there are never more than digits.
    int SetDigits(int total, int decimals);

    /// `total` is the least width.
    static QString FormatValue(uint32_t bits, OperandFormat format, int total, int decimals);

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return value.IsRelated(); }
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override;

protected:
    QString GetClassName() const override { return "Format"; }
    void DescribeProperties(CPropertyTable& table) override;

private:
    int32_t m_totalDigits = 5;
    int32_t m_decimals = 2;
};

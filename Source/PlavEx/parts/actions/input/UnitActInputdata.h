/*
 * Declares the operator entry and its variant for 64-bit numbers. The base class chooses between
 * the text and the number record, and asks a virtual method for the code of the latter, so the
 * variant inherits storing, properties and the text record unchanged. The conversion flag sits
 * behind a setter because switching it off must also clean up variables.
 */
#pragma once

#include "PlavEx/parts/Convert.h"
#include "PlavEx/parts/OperandFormat.h"
#include "PlavEx/parts/UnitAct.h"

// The numbers of both enums go into the archive, so reordering the names would change the meaning
// of stored actions.
enum class InputMode : int32_t { Numeric, Text };
enum class InputSource : int32_t { User, Spell };

/// Takes a number or a text from the operator.
class CUnitActInputdata : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActInputdata)

public:
    static constexpr int kPropertyTotal = 0;
    static constexpr int kPropertyFloatLength = 1;
    static constexpr int kPropertyResult = 2;
    static constexpr int kPropertyInputData = 3;
    static constexpr int kPropertyContext = 4;
    static constexpr int kPropertyStatus = 5;
    // The gap from 6 to 9 belongs to the four limits of the conversion.
    static constexpr int kPropertyUserInput = 10;

    explicit CUnitActInputdata(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::ActInputdata) {}

    InputMode mode = InputMode::Text;
    OperandFormat format = OperandFormat::Dec;
    InputSource source = InputSource::User;
    /// Digits or characters.
    Linked<int32_t> total{4};
    // Sent for numbers only.
    Linked<int32_t> floatLength;
    /// Whether the entry is accepted.
    Linked<int32_t> result{1};
    // Archived with its link, but sent in neither record; the same holds for status.
    Linked<uint8_t> inputData;
    Linked<uint8_t> context;
    Linked<int32_t> status;
    Linked<uint8_t> userInput;

    bool GetConversionOn() const { return m_conversionOn; }
    /// Switching it off deletes the variables of its limits.
    void SetConversionOn(bool on);
    // Changes made through this reference are archived and sent only while the conversion is on.
    CConvert& GetConversion() { return m_conversion; }
    const CConvert& GetConversion() const { return m_conversion; }

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override { return CVariantData::NoValue(); }

protected:
    using CUnitAct::CUnitAct;

    QString GetClassName() const override { return tr("Input data"); }
    void DescribeProperties(CPropertyTable& table) override;
    // Asked for numbers only; a text gets its code before this is called.
    virtual PanelCode GetNumericCode() const { return PanelCode::InputNumber; }

private:
    bool m_conversionOn = false;
    CConvert m_conversion;
};

/// The data input of the parts that take 64-bit numbers.
class CUnitActInputdataDDW : public CUnitActInputdata
{
public:
    // The protected base constructor is needed here, since the public one fixes the command to
    // ActInputdata.
    explicit CUnitActInputdataDDW(CUnitOwner& owner) : CUnitActInputdata(owner, InsertCommand::ActInputdataDDW) {}

protected:
    PanelCode GetNumericCode() const override { return PanelCode::InputDataDDW; }
};

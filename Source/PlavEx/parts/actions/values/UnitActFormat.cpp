/*
 * Turns the bits of a number into text according to a format, a width and a number of decimals.
 * Evaluate does so only for an unlinked value; a linked one is left to the panel, which gets the
 * same settings in the record.
 */
#include "PlavEx/parts/actions/values/UnitActFormat.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

#include <cmath>

// Asking for 3 digits and 5 decimals stores and answers 3 decimals.
int CUnitActFormat::SetDigits(int total, int decimals)
{
    m_totalDigits = total;
    m_decimals = std::min(decimals, total);
    return m_decimals;
}

QString CUnitActFormat::FormatValue(uint32_t bits, OperandFormat format, int total, int decimals)
{
    if (format == OperandFormat::None)
        return {};
    // The record has 16 bits for each, and a damaged file must not ask for gigabytes of blanks.
    total = std::clamp<int>(total, -UINT16_MAX, UINT16_MAX);
    // A negative total is allowed, as QString::arg then aligns the text to the left; negative
    // decimals become 0.
    decimals = std::clamp<int>(decimals, 0, UINT16_MAX);

    const double number = OperandNumber(bits, format);
    switch (BasicFormat(format)) {
    case OperandFormat::Hex: {
        constexpr int kHexDigits = 8;
        // Decimals cut off the last hexadecimal digits: 0x1234 with 2 gives "12". From 8 on, the
        // shift would reach the full 32 bits, which C++ leaves undefined, so the result is 0.
        return QString::asprintf("%X", decimals < kHexDigits ? bits >> 4 * decimals : 0);
    }
    case OperandFormat::Float:
        // Without decimals, Qt's default of six applies and the width is ignored: 2.5 gives
        // "2.500000".
        if (decimals == 0)
            return QString::number(number, 'f');
        return QString("%1").arg(number, total, 'f', decimals);
    // An integer carries an implied decimal point: 12345 with 2 decimals gives "123.45".
    default: return QString("%1").arg(number / std::pow(10.0, decimals), total, 'f', decimals);
    }
}

void CUnitActFormat::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.U8(format);
    ar.I32(m_totalDigits, m_decimals);
    ar.U32(value);
}

void CUnitActFormat::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Format);
    out.U8(format);
    out.U16(m_totalDigits, m_decimals);
    out.U32(value);
}

CVariantData CUnitActFormat::Evaluate() const
{
    if (value.IsRelated())
        return CVariantData::NoValue();
    return CVariantData(FormatValue(value.value, format, m_totalDigits, m_decimals));
}

void CUnitActFormat::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Text Content"), PROPERTYTYPE::Text, value);
}

/*
 * Stores, describes and sends the settings of an operator entry, which is either a text or a
 * number. The mode picks the record: a text sends its context, total and source and ends there,
 * while a number also sends its format, its acceptance and an optional conversion. The archive has
 * grown over time, so its later fields sit behind version tests.
 */
#include "PlavEx/parts/actions/input/UnitActInputdata.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActInputdata::SetConversionOn(bool on)
{
    m_conversionOn = on;
    // The limits of a conversion that is off are neither archived nor sent, so their variables go
    // with it.
    if (!on)
        m_conversion.DeleteContainedUnits(*this);
}

void CUnitActInputdata::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    const int version = ar.OldClassVersion();
    // The plain values come first and their links follow in another order; both orders are part of
    // the stored layout.
    ar.U8(mode, format, result.value, total.value, floatLength.value, inputData.value, context.value, status.value);
    if (version > 1)
        ar.U8(source);
    for (EXPROPERTY* link :
         {&context.link, &inputData.link, &total.link, &floatLength.link, &result.link, &status.link})
        ar.Link(*link);
    if (ar.Since(104)) {
        ar.I32(m_conversionOn);
        // When reading, the flag has just been filled in by the line above and tells whether
        // conversion data follow.
        if (m_conversionOn)
            m_conversion.Serialize(ar);
    }
    if (ar.Since(110))
        ar.U8(userInput);
}

bool CUnitActInputdata::IsDynamic() const
{
    // Links on the context and the total count in both modes; those below count for numbers alone,
    // as the text record omits them.
    if (HasGeometryLinks() || AnyRelated(context, total))
        return true;
    return mode != InputMode::Text && (AnyRelated(floatLength, result) || (m_conversionOn && m_conversion.IsLinked()));
}

void CUnitActInputdata::WriteDownload(CRecordWriter& out) const
{
    if (mode == InputMode::Text) {
        out.Begin(PanelCode::InputText);
        out.U8(context, total, source);
        return;
    }
    out.Begin(GetNumericCode());
    out.U8(context, format, total, floatLength, result, m_conversionOn);
    if (m_conversionOn)
        m_conversion.WriteDownload(out);
    out.U8(userInput);
}

void CUnitActInputdata::DescribeProperties(CPropertyTable& table)
{
    const PROPERTYTYPE dataKind = mode == InputMode::Text ? PROPERTYTYPE::Text : PROPERTYTYPE::Int;
    const ValueType sourceType = ValueTypeOf(m_conversion.mode);
    // The order of the entries matches the kProperty constants, from total at 0 to userInput at
    // 10, so a new entry belongs at the end.
    table.Add(tr("Bit Length"), PROPERTYTYPE::Int, total);
    table.Add(tr("Float Length"), PROPERTYTYPE::Int, floatLength);
    table.Add(tr("Input result"), PROPERTYTYPE::Bool, result);
    table.Add(tr("Input data"), dataKind, inputData).Delivers(ValueType::NoValue);
    table.Add(tr("Input Context"), PROPERTYTYPE::Bool, context).Delivers(ValueType::NoValue);
    table.Add(tr("Input status"), PROPERTYTYPE::Bool, status).Delivers(ValueType::NoValue);
    table.Add(tr("Source Low Limit"), PROPERTYTYPE::Int, m_conversion.sourceLow).Delivers(sourceType);
    table.Add(tr("Source Up Limit"), PROPERTYTYPE::Int, m_conversion.sourceUp).Delivers(sourceType);
    table.Add(tr("Target Low Limit"), PROPERTYTYPE::Int, m_conversion.targetLow).Delivers(ValueTypeOf(format));
    table.Add(tr("Target Up Limit"), PROPERTYTYPE::Int, m_conversion.targetUp).Delivers(ValueTypeOf(format));
    table.Add(tr("User Input"), PROPERTYTYPE::Bool, userInput).Delivers(ValueType::NoValue);
}

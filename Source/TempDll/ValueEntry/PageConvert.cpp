/*
 * Edits the two linear conversions of a number input through drafts, which reach the part only on
 * apply. Both groups are built by the same method and differ in direction: showing converts from
 * the register type to the display format, input the other way round.
 */
#include "TempDll/ValueEntry/PageConvert.h"

namespace valueentry {

CPageConvert::CPageConvert(const InputShape& shape, const NumberFormat& number)
    : CFormPage(tr("Convert")), m_shape(shape), m_showUsed(shape.shown.GetUseConvert()),
      m_inputUsed(shape.input.GetConversionOn()), m_show(shape.shown, shape.shown.convert),
      m_input(shape.input, shape.input.GetConversion())
{
    // Reads the format through the reference at each call, so the operand fields follow the
    // display page; `number` must outlive this page.
    const BoundInt shownFormat([&number] { return number.format; });
    AddConversion(tr("Show Convert"), m_showUsed, m_show, m_show.mode, shownFormat);
    AddConversion(tr("Input Convert"), m_inputUsed, m_input, shownFormat, m_input.mode);
}

// The controls work directly on `used` and `draft`, so these must be members, not locals.
void CPageConvert::AddConversion(const QString& title, bool& used, ConvertDraft& draft, BoundInt source,
                                 BoundInt result)
{
    CForm& group = Group(title);
    group.Check(tr("Convert"), used);
    CForm& bounds = group.Column().EnabledWhen(used);
    bounds.FormatCombo(tr("Register type"), draft.mode);
    AddOperand(bounds, tr("Source upper"), draft.sourceUp, source);
    AddOperand(bounds, tr("Source lower"), draft.sourceLow, source);
    AddOperand(bounds, tr("Result upper"), draft.targetUp, result);
    AddOperand(bounds, tr("Result lower"), draft.targetLow, result);
}

bool CPageConvert::OnApply()
{
    m_shape.input.SetConversionOn(m_inputUsed);
    // Bounds edited in a conversion that is then switched off are not written.
    if (m_inputUsed)
        m_input.WriteTo(m_shape.input, m_shape.input.GetConversion());
    m_shape.shown.SetUseConvert(m_showUsed);
    if (m_showUsed)
        m_show.WriteTo(m_shape.shown, m_shape.shown.convert);
    return true;
}

} // namespace valueentry

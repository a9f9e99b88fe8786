/*
 * Edits a beep action and a value conversion through copies that reach the part in OnApply. For
 * the conversion, each range is held as a Limits value that reads the format and the two bounds
 * from the part's range and writes the same three back.
 */
#include "PlavEx/pages/parts/ActionPages.h"

CPageBeep::CPageBeep(CUnitActBeep& part)
    : CFormPage(tr("Beep")), m_part(part), m_mode(part.mode), m_edge(part.operand.value)
{
    Group(tr("Diabolo Mode")).Radios(m_mode, {tr("O&ne"), tr("Contin&ue")});
    Group(tr("Spring")).Radios(m_edge, {tr("&Open"), tr("&Close")});
}

bool CPageBeep::OnApply()
{
    m_part.operand.value = m_edge;
    m_part.mode = m_mode;
    return true;
}

CPageConvert::Limits::Limits(const CUnitActConvert::Range& range)
    : format(range.format), up(range.up.value), low(range.low.value)
{}

void CPageConvert::Limits::WriteTo(CUnitActConvert::Range& range) const
{
    range.format = format;
    range.up.value = up;
    range.low.value = low;
}

// The operand is signed in the part but unsigned on the page, like the bounds. The casts keep its
// bits: -1 is held here as 4294967295 and goes back as -1.
CPageConvert::CPageConvert(CUnitActConvert& part)
    : CFormPage(tr("Transform")), m_part(part), m_source(part.source), m_target(part.target),
      m_operand(uint32_t(part.operand.value))
{
    const OperandStyle style{.prefixes = true};
    CForm& halves = Columns(2);

    // The operand follows m_source.format just as the source bounds do, so a change of that format
    // applies to all three fields.
    CForm& source = halves.Group(tr("Source"));
    source.FormatCombo(tr("&Format"), m_source.format);
    source.Operand(tr("&Max"), m_source.up, m_source.format, style);
    source.Operand(tr("M&in"), m_source.low, m_source.format, style);
    source.Operand(tr("&Operand"), m_operand, m_source.format, style);

    CForm& result = halves.Group(tr("Result"));
    result.FormatCombo(tr("F&ormat"), m_target.format);
    result.Operand(tr("M&ax"), m_target.up, m_target.format, style);
    result.Operand(tr("Mi&n"), m_target.low, m_target.format, style);
}

bool CPageConvert::OnApply()
{
    m_source.WriteTo(m_part.source);
    m_target.WriteTo(m_part.target);
    m_part.operand.value = int32_t(m_operand);
    return true;
}

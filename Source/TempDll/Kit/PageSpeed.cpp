/*
 * Edits the range and the operand of a convert action. The constructor copies the values into
 * members, the controls change only those, and OnApply writes them back to the unit.
 */
#include "TempDll/Kit/PageSpeed.h"

#include "PlavEx/parts/actions/values/UnitActConvert.h"

CPageSpeed::CPageSpeed(CUnitActConvert& speed)
    : CFormPage(tr("Speed")), m_speed(speed), m_minimum(int32_t(speed.source.low.value)),
      m_maximum(int32_t(speed.source.up.value)), m_constant(int32_t(speed.operand.value)),
      m_register(speed, speed.operand.link, ObjectKind::Register)
{
    // The mode is not stored by itself: it is derived from whether the register is in use.
    m_mode = m_register.used ? kRegister : kConstant;
    CForm& range = Group(tr("Range"), 2);
    range.Number(tr("M&in"), m_minimum, INT32_MIN, INT32_MAX);
    range.Number(tr("M&ax"), m_maximum, INT32_MIN, INT32_MAX);
    CForm& speedGroup = Group(tr("Speed"));
    speedGroup.Radios(m_mode, {tr("&Constant"), tr("&Register")});
    speedGroup.Number(tr("Speed"), m_constant, INT32_MIN, INT32_MAX).VisibleWhen([this] {
        return m_mode == kConstant;
    });
    speedGroup.Add<CRegisterButton>(tr("Speed register"), *m_register.variable, RegisterOptions{.dataType = true})
        .VisibleWhen([this] { return m_mode == kRegister; });
}

bool CPageSpeed::OnValidate()
{
    // Equal bounds are refused as well, so the range has a width of at least 1. The speed may lie
    // on either bound.
    if (m_minimum >= m_maximum)
        return Refuse(tr("Error! Minimum should be less than Maximum!"));
    // Also in Register mode: the constant is what the part shows in the editor.
    if (m_constant > m_maximum)
        return Refuse(tr("Error! Speed should be less than or equal to Maximum!"));
    if (m_constant < m_minimum)
        return Refuse(tr("Error! Speed should be greater than or equal to Minimum!"));
    return true;
}

bool CPageSpeed::OnApply()
{
    // A minimum of -5 is written as 4294967291, which the constructor's cast to int32_t reads as
    // -5 again.
    m_speed.source.low.value = uint32_t(m_minimum);
    m_speed.source.up.value = uint32_t(m_maximum);
    m_speed.operand.value = m_constant;
    m_register.used = m_mode == kRegister;
    m_register.WriteTo(m_speed, m_speed.operand.link);
    return true;
}

/*
 * Builds the property pages of the actions that compute, and writes their edits back to the parts.
 * A constructor copies the part's fields into members and hands those members to the form's
 * controls, which change them while the user edits. OnApply then copies the members to the part
 * and reports success, so the limits on input come from how the controls are set up, not from a
 * check at the end. Three pages do more than copy: logic reduces its operands to bits, assignment
 * fits text and length to each other, and the inverse functions store a float in an integer word.
 */
#include "PlavEx/pages/actions/CalculationPages.h"

#include <bit>

CPageArith::CPageArith(CUnitActOpteGeneral& part)
    : CFormPage(tr("Rule Operation")), m_part(part), m_operation(part.operation), m_leftFormat(part.leftFormat),
      m_rightFormat(part.rightFormat), m_left(part.operand.value), m_right(part.rightOperand.value)
{
    // The position of an entry in the list is the value that it stands for, so the order of the
    // texts has to follow the order of the enumerators. Plus is 0 and Div is 3.
    Combo(tr("&Kind"), m_operation, {tr("Plus(+)"), tr("Minus(-)"), tr("Mul(*)"), tr("Div(/)")});
    CForm& operands = Columns(2);
    operands.Group(tr("Left Operand"))
        .FormattedOperand(tr("&Type"), m_leftFormat, tr("&Value"), m_left, kPrefixedOperands);
    operands.Group(tr("Right Operand"))
        .FormattedOperand(tr("Ty&pe"), m_rightFormat, tr("Va&lue"), m_right, kPrefixedOperands);
}

bool CPageArith::OnApply()
{
    m_part.operation = m_operation;
    m_part.leftFormat = m_leftFormat;
    m_part.rightFormat = m_rightFormat;
    m_part.operand.value = m_left;
    m_part.rightOperand.value = m_right;
    return true;
}

CPageCompare::CPageCompare(CUnitActOpteCompare& part)
    : CFormPage(tr("Compare")), m_part(part), m_operation(part.operation), m_format(part.format),
      m_left(part.operand.value), m_right(part.rightOperand.value)
{
    Combo(tr("&Kind"), m_operation, {">", "=", "<", ">=", "<=", "!="});
    FormatCombo(tr("&Format"), m_format);
    Operand(tr("&Left Operand"), m_left, m_format, kPrefixedOperands);
    Operand(tr("&Right Operand"), m_right, m_format, kPrefixedOperands);
}

bool CPageCompare::OnApply()
{
    m_part.operation = m_operation;
    m_part.format = m_format;
    m_part.operand.value = m_left;
    m_part.rightOperand.value = m_right;
    return true;
}

CPageLogic::CPageLogic(CUnitActOpteLogic& part)
    : CFormPage(tr("Logic")), m_part(part), m_operation(part.operation), m_left(part.operand.value),
      m_right(part.rightOperand.value)
{
    Combo(tr("&Kind"), m_operation, {tr("And"), tr("Or"), tr("Not")});
    Number(tr("&Left Operand"), m_left);
    // The condition is evaluated against the working copy, so choosing "Not" disables the field
    // before anything is applied. The disabled number is kept and OnApply still writes it, so it
    // is there again if the operator changes back.
    Number(tr("&Right Operand"), m_right).EnabledWhen([this] { return m_operation != LogicOperator::Not; });
}

bool CPageLogic::OnApply()
{
    // Operands are bits: any number but 0 is true.
    m_part.operation = m_operation;
    // The comparison stores 1 for any number but 0, so an operand typed as 5 reaches the part as
    // 1. The working copy keeps the 5.
    m_part.operand.value = m_left != 0;
    m_part.rightOperand.value = m_right != 0;
    return true;
}

CPageData::CPageData(CUnitActDataValue& part)
    : CFormPage(tr("Data")), m_part(part), m_format(part.format), m_value(part.operand.value)
{
    FormattedOperand(tr("&Format"), m_format, tr("&Value"), m_value, kPrefixedOperands);
}

bool CPageData::OnApply()
{
    m_part.format = m_format;
    m_part.operand.value = m_value;
    return true;
}

CPageAssign::CPageAssign(CUnitActDataAssign& part)
    : CFormPage(tr("Assign")), m_part(part), m_type(part.dataType), m_length(part.stringLength), m_format(part.format),
      m_source(part.source.value), m_target(part.targetText)
{
    // The lambda is a local, but the conditions made from it are evaluated after the constructor
    // has returned. They therefore hold it by value; a reference to it would dangle. The pointer
    // to the page that it carries stays good as long as the page does.
    const auto isString = [this] { return m_type == AssignType::String; };
    Combo(tr("&Bit Length"), m_type, {tr("BYTE"), tr("WORD"), tr("DWORD"), tr("STRING")});
    Number(tr("&String Length"), m_length, 0, UINT8_MAX).EnabledWhen(isString);
    Group(tr("Format")).FormatRadios(m_format).EnabledWhen([isString] { return !isString(); });
    Text(tr("Source &Value"), m_source);
    Text(tr("Target Val&ue"), m_target);
}

bool CPageAssign::OnApply()
{
    // With a length of 10, the source "AB" lowers the length to 2; with a length of 3, the source
    // "ABCDE" is cut to "ABC". Either way both agree before they are copied to the part below. For
    // the numeric types neither is touched, and the stored length is whatever the field last held.
    if (m_type == AssignType::String) {
        // The string takes as many bytes as its text has, and never more than the length allows.
        if (m_source.size() < m_length)
            m_length = int(m_source.size());
        else
            m_source.truncate(m_length);
        // The step above may have changed a working copy behind its control, so the form has to be
        // brought up to date with what is about to be stored.
        Refresh();
    }
    m_part.format = m_format;
    m_part.dataType = m_type;
    // The field's range of 0 to 255 and the step above, which only ever lowers the length, keep it
    // within the byte.
    m_part.stringLength = uint8_t(m_length);
    m_part.targetText = m_target;
    m_part.source.value = m_source;
    return true;
}

CPageConvert::Limits::Limits(const CUnitActConvert::Range& range)
    : format(range.format), up(range.up.value), low(range.low.value)
{}

// Assigns the values one by one rather than replacing the range as a whole, because the range also
// holds links that this page does not edit and must not overwrite.
void CPageConvert::Limits::WriteTo(CUnitActConvert::Range& range) const
{
    range.format = format;
    range.up.value = up;
    range.low.value = low;
}

// The operand is signed in the part but edited as unsigned, like the limits of the ranges. The
// casts here and in OnApply keep the bits: -1 is edited as 4294967295 and goes back as -1.
CPageConvert::CPageConvert(CUnitActConvert& part)
    : CFormPage(tr("Transform")), m_part(part), m_source(part.source), m_target(part.target),
      m_operand(uint32_t(part.operand.value))
{
    CForm& halves = Columns(2);

    CForm& source = halves.Group(tr("Source"));
    source.FormatCombo(tr("&Format"), m_source.format);
    source.Operand(tr("&Max"), m_source.up, m_source.format, kPrefixedOperands);
    source.Operand(tr("M&in"), m_source.low, m_source.format, kPrefixedOperands);
    source.Operand(tr("&Operand"), m_operand, m_source.format, kPrefixedOperands);

    CForm& result = halves.Group(tr("Result"));
    result.FormatCombo(tr("F&ormat"), m_target.format);
    result.Operand(tr("M&ax"), m_target.up, m_target.format, kPrefixedOperands);
    result.Operand(tr("Mi&n"), m_target.low, m_target.format, kPrefixedOperands);
}

bool CPageConvert::OnApply()
{
    m_source.WriteTo(m_part.source);
    m_target.WriteTo(m_part.target);
    m_part.operand.value = int32_t(m_operand);
    return true;
}

// The base constructor runs first and lays out the two halves, so the ratio is added after them.
// The part is held a second time because the base keeps its own reference private and knows it
// only as a plain conversion; both refer to the same object.
CPageConvertEx::CPageConvertEx(CUnitActConvertEx& part) : CPageConvert(part), m_part(part), m_ratio(part.ratio.value)
{
    constexpr int kHighestRatio = 500;
    Number(tr("Ratio"), m_ratio, 0, kHighestRatio).Suffix("%");
}

bool CPageConvertEx::OnApply()
{
    m_part.ratio.value = m_ratio;
    // The base writes the ranges and the operand; without this call only the ratio would reach the
    // part.
    return CPageConvert::OnApply();
}

CPageExponent::CPageExponent(CUnitActExponent& part)
    : CFormPage(tr("Pow Function")), m_part(part), m_xFormat(part.leftFormat), m_yFormat(part.rightFormat),
      m_x(part.operand.value), m_y(part.rightOperand.value)
{
    FormattedOperand(tr("X &Format"), m_xFormat, tr("X &Operand"), m_x);
    FormattedOperand(tr("Y For&mat"), m_yFormat, tr("Y Ope&rand"), m_y);
}

bool CPageExponent::OnApply()
{
    m_part.leftFormat = m_xFormat;
    m_part.rightFormat = m_yFormat;
    m_part.operand.value = m_x;
    m_part.rightOperand.value = m_y;
    return true;
}

CPageTriangle::CPageTriangle(CUnitActTriangle& part)
    : CFormPage(tr("Trigonometric")), m_part(part), m_function(part.function), m_format(part.format), m_unit(part.unit),
      m_operand(part.operand.value)
{
    Group(tr("Kind")).Radios(m_function, {tr("&Sin"), tr("C&os"), tr("&Tan"), tr("&Ctan")});
    Group(tr("Format")).FormatRadios(m_format);
    Group(tr("Unit")).Radios(m_unit, {tr("An&gle"), tr("A&rc")});
    Operand(tr("&Operand"), m_operand, m_format);
}

bool CPageTriangle::OnApply()
{
    m_part.format = m_format;
    m_part.function = m_function;
    m_part.operand.value = m_operand;
    m_part.unit = m_unit;
    return true;
}

CPageATriangle::CPageATriangle(CUnitActATriangle& part)
    : CFormPage(tr("AntiTrigonometric")), m_part(part), m_function(part.function), m_unit(part.unit),
      m_operand(std::bit_cast<float>(part.operand.value))
{
    Group(tr("Kind")).Radios(m_function, {tr("arc&sin"), tr("arcc&os"), tr("arc&tan"), tr("arc&ctan")});
    Group(tr("Return Units")).Radios(m_unit, {tr("&Angle"), tr("&Radian")});
    Real(tr("O&perand"), m_operand);
}

bool CPageATriangle::OnApply()
{
    m_part.function = m_function;
    m_part.unit = m_unit;
    m_part.operand.value = std::bit_cast<int32_t>(m_operand);
    return true;
}

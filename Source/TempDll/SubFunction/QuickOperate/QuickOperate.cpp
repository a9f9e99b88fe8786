#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/SubFunction.h"

#include <bit>

namespace quickoperate {

/// The result register is the first child; the calculation computes the value that it writes.
CUnitActOpteGeneral& CalculationOf(const CUnit& function)
{
    return Expect<CUnitActOpteGeneral>(Expect<CUnitActVarWrite>(&FirstVariable(function)).data.link.GetContainUnit());
}

/// The format in which both limits are shown and compared: the widest of the operands'.
OperandFormat LimitFormat(OperandFormat left, OperandFormat right)
{
    for (const OperandFormat format : {OperandFormat::Float, OperandFormat::Dec, OperandFormat::Hex}) {
        if (BasicFormat(left) == format || BasicFormat(right) == format)
            return format;
    }
    return OperandFormat::Unsigned;
}

/// The operands and the limits of the calculation.
class CPageOperand : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(quickoperate::CPageOperand)

public:
    explicit CPageOperand(CUnitActOpteGeneral& calculation)
        : CFormPage(tr("Operand")), m_calculation(calculation), m_operation(calculation.operation),
          m_leftFormat(calculation.leftFormat), m_rightFormat(calculation.rightFormat),
          m_left(calculation.operand.value), m_right(calculation.rightOperand.value),
          m_leftSource(calculation, calculation.operand.link, ObjectKind::Register),
          m_rightSource(calculation, calculation.rightOperand.link, ObjectKind::Register),
          m_upperEnabled(calculation.upperLimit.enabled), m_lowerEnabled(calculation.lowerLimit.enabled),
          m_upper(calculation, calculation.upperLimit.bound), m_lower(calculation, calculation.lowerLimit.bound)
    {
        Group(tr("Operate Kind")).Radios(m_operation, {tr("&+"), tr("&-"), tr("&*"), tr("&/")}, 4);
        AddSide(Group(tr("Left Operand")), m_leftFormat, m_left, m_leftSource);
        AddSide(Group(tr("Right Operand")), m_rightFormat, m_right, m_rightSource);
        CForm& limits = Group(tr("Limits"));
        limits.Check(tr("Up Limit"), m_upperEnabled);
        AddOperand(limits, tr("Max"), m_upper, m_limitFormat).EnabledWhen(m_upperEnabled);
        limits.Check(tr("Lower Limit"), m_lowerEnabled);
        AddOperand(limits, tr("Min"), m_lower, m_limitFormat).EnabledWhen(m_lowerEnabled);
    }

protected:
    bool OnApply() override
    {
        if (m_upperEnabled && m_lowerEnabled && !m_upper.source.used && !m_lower.source.used) {
            const OperandFormat format = m_limitFormat == OperandFormat::Hex ? OperandFormat::Unsigned : m_limitFormat;
            if (OperandNumber(m_lower.value, format) >= OperandNumber(m_upper.value, format))
                return Refuse(LimitOrderMessage());
        }
        m_calculation.operation = m_operation;
        m_calculation.leftFormat = m_leftFormat;
        m_calculation.rightFormat = m_rightFormat;
        m_calculation.operand.value = m_left;
        m_calculation.rightOperand.value = m_right;
        m_leftSource.WriteTo(m_calculation, m_calculation.operand.link);
        m_rightSource.WriteTo(m_calculation, m_calculation.rightOperand.link);
        const auto registerOf = [](const OperandDraft& limit) {
            return limit.source.used ? limit.source.variable.get() : nullptr;
        };
        m_calculation.SetUpperLimit(m_upperEnabled, m_upper.value, registerOf(m_upper));
        m_calculation.SetLowerLimit(m_lowerEnabled, m_lower.value, registerOf(m_lower));
        return true;
    }

private:
    void AddSide(CForm& side, OperandFormat& format, int32_t& constant, OptionalRegister& source)
    {
        side.FormatCombo(tr("Format"), format);
        AddConstantOrRegister(side, tr("Constant"), source, [&](CForm& row) -> CField& {
            return row.Operand({}, constant, format, {.upperCaseHex = true});
        });
    }

    CUnitActOpteGeneral& m_calculation;
    ArithmeticOperator m_operation;
    OperandFormat m_leftFormat;
    OperandFormat m_rightFormat;
    int32_t m_left;
    int32_t m_right;
    OptionalRegister m_leftSource;
    OptionalRegister m_rightSource;
    bool m_upperEnabled;
    bool m_lowerEnabled;
    OperandDraft m_upper;
    OperandDraft m_lower;
    OperandFormat m_limitFormat = LimitFormat(m_leftFormat, m_rightFormat);
};

/// result = left (operator) right, each operand a constant or a register.
class CQuickOperate
{
    Q_DECLARE_TR_FUNCTIONS(quickoperate::CQuickOperate)

public:
    static void Show(CUnit& part, QWidget* view)
    {
        CUnitActVar& result = FirstVariable(part);
        CUnitActOpteGeneral& calculation = CalculationOf(part);
        CProperty sheet(tr("Function-Arithmetic"), part, view);
        sheet.Add<CObjPageCommon>().AddItem(result).AddStation().AddDataType();
        sheet.Add<CPageOperand>(calculation);
        sheet.DoModal();
    }

    /// Only the number is formatted: register names go into the text as they are.
    static QString Operand(const EXPROPERTY& link, int32_t constant, OperandFormat format, bool upperCaseHex)
    {
        if (const auto* variable = dynamic_cast<const CUnitActVar*>(link.GetContainUnit()))
            return variable->GetText();
        switch (BasicFormat(format)) {
        case OperandFormat::Hex: {
            const QString hex = QString::number(uint32_t(constant), 16);
            return upperCaseHex ? hex.toUpper() : hex;
        }
        case OperandFormat::Float: return QString::asprintf("%f", double(std::bit_cast<float>(constant)));
        case OperandFormat::Unsigned: return QString::number(uint32_t(constant));
        default: return QString::number(constant);
        }
    }

    static QString Describe(const CUnit& part)
    {
        const CUnitActOpteGeneral& calculation = CalculationOf(part);
        const std::array operators{QString(" + "), QString(" - "), QString(" * "), QString(" / ")};
        return tr("Arithmetic:\r\n  ") + FirstVariable(part).GetText() + tr(" = ")
               + Operand(calculation.operand.link, calculation.operand.value, calculation.leftFormat, true)
               + operators.at(std::clamp(int(calculation.operation), 0, 3))
               + Operand(calculation.rightOperand.link, calculation.rightOperand.value, calculation.rightFormat, false);
    }

    static void Copy(CUnit& destination, const CUnit& source)
    {
        FirstVariable(destination).CopyFrom(FirstVariable(source));
        CUnitActOpteGeneral& to = CalculationOf(destination);
        const CUnitActOpteGeneral& from = CalculationOf(source);
        to.operation = from.operation;
        to.leftFormat = from.leftFormat;
        to.rightFormat = from.rightFormat;
        to.operand.value = from.operand.value;
        to.rightOperand.value = from.rightOperand.value;
        to.SetVariable(to.operand.link, dynamic_cast<const CUnitActVar*>(from.operand.link.GetContainUnit()));
        to.SetVariable(to.rightOperand.link, dynamic_cast<const CUnitActVar*>(from.rightOperand.link.GetContainUnit()));
    }
};

} // namespace quickoperate

EXPORT_SUB_FUNCTION(quickoperate::CQuickOperate::Show, quickoperate::CQuickOperate::Describe,
                    quickoperate::CQuickOperate::Copy)

/*
 * Edits a key that either writes a constant or calculates a new value from a register's. The part
 * holds a branch for each, and a parameter word tells which one is chosen. CDataOperate copies the
 * format, function, operand and limits into drafts, and OnApply checks the limits before it writes
 * the chosen branch. The format and the limits go to the calculation in both cases, and the
 * constructor reads them back from there.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "TempDll/Kit/Controls.h"
#include "TempDll/Kit/KeyPartSheet.h"
#include "TempDll/Kit/Plugin.h"

#include <QLocale>

namespace valueset {

/// The first four are the operators of the calculation.
enum class Function { Plus, Minus, Multiply, Divide, Constant };

constexpr int kConstantBranch = 0;
constexpr int kCalculationBranch = 1;

/// A write variable holds its constant as a decimal text, and knows a float by its point.
QString ToStoredConstant(const QString& typed, OperandFormat format)
{
    const uint32_t word = ParseOperand(typed, format);
    // A typed hexadecimal FF is stored as 255.
    if (BasicFormat(format) == OperandFormat::Hex)
        return OperandToText(word, int(OperandFormat::Dec));
    // Whole numbers lose what follows the point, without rounding: 12.7 becomes 12.
    if (!IsFloatFormat(format))
        return typed.section('.', 0, 0);
    if (typed.contains('.'))
        return typed;
    // A float typed without a point gets one, so 5 is stored as 5.0.
    const QString number = QString::number(FromBits<float>(word), 'f', QLocale::FloatingPointShortest);
    return number.contains('.') ? number : number + ".0";
}

QString ToTypedConstant(const QString& stored, OperandFormat format)
{
    // The way back from ToStoredConstant is needed for hexadecimal only, where 255 is shown as FF.
    // Other formats show the stored text.
    const bool isHex = BasicFormat(format) == OperandFormat::Hex;
    return isHex ? OperandToText(ParseOperand(stored, OperandFormat::Dec), int(format)) : stored;
}

/// What the key writes: a constant, or the register's value changed by an operand and kept within limits.
class CDataOperate : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(valueset::CDataOperate)

public:
    explicit CDataOperate(CUnit& key);

protected:
    bool OnApply() override;

private:
    // The draft of one limit. While it is enabled its bound is either a constant or a register;
    // while it is off, IsConstant is false and GetRegister gives null.
    struct Limit
    {
        Limit(const CUnit& calculation, const CUnitActOpteGeneral::Limit& limit)
            : enabled(limit.enabled), bound(calculation, limit.bound)
        {}

        bool IsConstant() const { return enabled && !bound.source.used; }
        const CUnitActVar* GetRegister() const
        {
            return enabled && bound.source.used ? bound.source.variable.get() : nullptr;
        }

        bool enabled;
        OperandDraft bound;
    };

    void AddLimit(CForm& form, const QString& check, const QString& label, Limit& limit);
    bool AreLimitsInOrder() const;
    // Fills the operand's edit at the start, and serves OnApply to tell whether that text was
    // changed.
    QString GetCalculationOperand() const { return OperandToText(m_calculation.rightOperand.value, int(m_format)); }

    // These three refer into the key itself, so assigning to them changes the part at once. The
    // members after them are drafts.
    int32_t& m_branch;
    CUnitActVarWrite& m_constant;
    CUnitActOpteGeneral& m_calculation;

    // Has to stay ahead of m_operand, whose initial text is made with this format. m_function
    // likewise needs m_branch first.
    OperandFormat m_format;
    Function m_function;
    QString m_operand;
    Limit m_upper;
    Limit m_lower;
};

// The stored operation is cast straight to Function, so the first four enumerators must keep the
// numbering of the operators.
CDataOperate::CDataOperate(CUnit& key)
    : CFormPage(tr("Operate")), m_branch(ParameterWord(key, {4, 1})),
      m_constant(SubPart<CUnitActVarWrite>(key, {4, 1, 1})),
      m_calculation(SubPart<CUnitActOpteGeneral>(key, {4, 1, 2, -1})), m_format(m_calculation.rightFormat),
      m_function(m_branch == kConstantBranch ? Function::Constant : Function(m_calculation.operation)),
      m_operand(m_branch == kConstantBranch ? ToTypedConstant(m_constant.data.value, m_format)
                                            : GetCalculationOperand()),
      m_upper(m_calculation, m_calculation.upperLimit), m_lower(m_calculation, m_calculation.lowerLimit)
{
    Group(tr("Format")).FormatRadios(m_format);
    CForm& function = Group(tr("Function"));
    function.Radios(m_function, {tr("&+"), tr("&-"), tr("&*"), tr("&/"), tr("&Constant")}, 5);
    function.ShortText(tr("Operand"), m_operand);
    CForm& limits = Group(tr("Limits"));
    AddLimit(limits, tr("Up Limit"), tr("Max"), m_upper);
    AddLimit(limits, tr("Lower Limit"), tr("Min"), m_lower);
}

void CDataOperate::AddLimit(CForm& form, const QString& check, const QString& label, Limit& limit)
{
    form.Check(check, limit.enabled);
    AddOperand(form, label, limit.bound, m_format).EnabledWhen(limit.enabled);
}

bool CDataOperate::AreLimitsInOrder() const
{
    // A limit that is off or follows a register has no value to compare here.
    if (!m_upper.IsConstant() || !m_lower.IsConstant())
        return true;
    const OperandFormat format = BasicFormat(m_format) == OperandFormat::Hex ? OperandFormat::Unsigned : m_format;
    // Equal limits are refused: 5 and 5 don't pass, 5 and 6 do. Hexadecimal words are compared
    // without a sign.
    return OperandNumber(m_lower.bound.value, format) < OperandNumber(m_upper.bound.value, format);
}

bool CDataOperate::OnApply()
{
    if (!AreLimitsInOrder())
        return Refuse(LimitOrderMessage());

    if (m_function == Function::Constant) {
        m_branch = kConstantBranch;
        // The calculation's operation and operand stay as they were.
        m_constant.data.value = ToStoredConstant(m_operand, m_format);
    } else {
        m_branch = kCalculationBranch;
        m_calculation.operation = ArithmeticOperator(m_function);
        // The text of a float has only six decimals, which must not round an operand that nobody touched.
        if (m_format != m_calculation.rightFormat || m_operand != GetCalculationOperand())
            m_calculation.rightOperand.value = int32_t(ParseOperand(m_operand, m_format));
    }
    // Written for a constant too, since the constructor takes the format from here whichever
    // branch is chosen.
    m_calculation.leftFormat = m_calculation.rightFormat = m_format;
    // A limit that stays off keeps the value that it suggests.
    if (m_lower.enabled || m_calculation.lowerLimit.enabled)
        m_calculation.SetLowerLimit(m_lower.enabled, m_lower.bound.value, m_lower.GetRegister());
    // The stored flag is tested as well, so that a limit which has just been switched off is
    // written as off.
    if (m_upper.enabled || m_calculation.upperLimit.enabled)
        m_calculation.SetUpperLimit(m_upper.enabled, m_upper.bound.value, m_upper.GetRegister());
    return true;
}

void Show(CUnit& part, QWidget* view)
{
    CKeyPartSheet sheet(CDataOperate::tr("Setting data"), part, view);
    // The first path is the variable that the constant branch writes. The other two lie on the
    // calculation's branch, one above the CUnitActOpteGeneral and one below it, and share the same
    // item on the page.
    sheet.Add<CObjPageCommon>()
        .AddItem(SubPart<CUnitActVar>(part, {4, 1, 1}))
        .SetVar(SubPart<CUnitActVar>(part, {4, 1, 2}))
        .SetVar(SubPart<CUnitActVar>(part, {4, 1, 2, -1, -1}))
        .AddStation()
        .AddDataType();
    sheet.Add<CDataOperate>(part);
    sheet.AddKeyPages(Expect<CUnitKey>(&part));
    sheet.DoModal();
}

} // namespace valueset

EXPORT_PROPERTY_SHEET(valueset::Show)

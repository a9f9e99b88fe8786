/*
 * Builds groups of controls that several sheets can share, and holds drafts of operands and
 * conversions. The controls edit the caller's variables by reference, so those must outlive the
 * form. A draft copies its values when it is made and changes the part only through WriteTo.
 */
#include "TempDll/Kit/Controls.h"

#include "PlavEx/parts/UnitActVar.h"

namespace {

struct KitControls
{
    Q_DECLARE_TR_FUNCTIONS(KitControls)
};

constexpr int kHighestPasswordLevel = 9;

} // namespace

CForm& AddAlignment(CForm& form, HorAlign& horizontal, VerAlign& vertical, AlignmentNames names)
{
    QString across = KitControls::tr("&Center");
    QString down = KitControls::tr("&Middle");
    // Exchanges the two names for the middle position, so the horizontal choice reads "Middle" and
    // the vertical one "Center".
    if (names == AlignmentNames::VerticalCenter)
        across.swap(down);

    CForm& group = form.Group(KitControls::tr("Alignment"), 2);
    group.Radios(horizontal, {KitControls::tr("&Left"), across, KitControls::tr("&Right")}, 1);
    group.Radios(vertical, {KitControls::tr("&Top"), down, KitControls::tr("&Bottom")}, 1);
    return group;
}

CForm& AddPasswordLevel(CForm& form, PasswordLevel& password)
{
    std::vector<Choice> levels;
    // Each entry is paired with its level, so the value chosen is 1 to 9 and not the index from 0.
    for (int level = 1; level <= kHighestPasswordLevel; ++level)
        levels.emplace_back(KitControls::tr("Level") + QString::number(level), level);

    CForm& row = form.Columns(2);
    row.Check(KitControls::tr("&Password"), password.used);
    row.Combo({}, password.level, levels).Named(KitControls::tr("Level")).EnabledWhen(password.used);
    return row;
}

OperandDraft::OperandDraft(const CUnit& part, const Linked<uint32_t>& operand)
    : value(operand.value), source(part, operand.link, ObjectKind::Register)
{}

// The constant is written even if a register supplies the operand.
void OperandDraft::WriteTo(CUnit& part, Linked<uint32_t>& operand) const
{
    operand.value = value;
    source.WriteTo(part, operand.link);
}

CForm& AddOperand(CForm& form, const QString& label, OperandDraft& operand, BoundInt format)
{
    // The lambda refers to the parameters of this call, so it has to run before AddOperand
    // returns.
    return AddConstantOrRegister(form, label, operand.source, [&](CForm& row) -> CField& {
        return row.Operand({}, operand.value, format, {.upperCaseHex = true});
    });
}

ConvertDraft::ConvertDraft(const CUnit& part, const CConvert& convert)
    : mode(convert.mode), sourceUp(part, convert.sourceUp), sourceLow(part, convert.sourceLow),
      targetUp(part, convert.targetUp), targetLow(part, convert.targetLow)
{}

// Writes the four limits whatever the mode is.
void ConvertDraft::WriteTo(CUnit& part, CConvert& convert) const
{
    convert.mode = mode;
    sourceUp.WriteTo(part, convert.sourceUp);
    sourceLow.WriteTo(part, convert.sourceLow);
    targetUp.WriteTo(part, convert.targetUp);
    targetLow.WriteTo(part, convert.targetLow);
}

QString LimitOrderMessage()
{
    return KitControls::tr("Error! Lower limit should be less than upper limit!");
}

int TextLengthOf(const CUnitActVar& variable)
{
    // Rounds each element up to whole bytes before multiplying: three elements of 12 bits take 2 *
    // 3 = 6 bytes, not the 5 that 36 packed bits would need.
    return (variable.GetElementBits() + 7) / 8 * variable.count;
}

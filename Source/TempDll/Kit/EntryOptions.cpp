/*
 * Edits a notice bit on a copy, together with the switch of the conditional part that runs it. The
 * form changes only the copy and the flag, and Write puts both back into the holder.
 */
#include "TempDll/Kit/EntryOptions.h"

#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/SubPart.h"

// m_copy is made from m_variable, so the members must stay declared in this order. The holder must
// outlive the draft.
CNoticeDraft::CNoticeDraft(CUnitAlter& holder)
    : m_holder(holder), m_variable(SubPart<CUnitActVar>(holder, {1})), m_copy(m_variable.CreateLike()),
      m_used(IsSwitchedOn(holder))
{
    m_copy->CopyFrom(m_variable);
}

CNoticeDraft::~CNoticeDraft() = default;

void CNoticeDraft::AddTo(CForm& form, const QString& text)
{
    CForm& row = form.Columns(2);
    row.Check(text, m_used);
    row.Add<CRegisterButton>({}, *m_copy, RegisterOptions{.caption = PlainLabel(text)})
        .Named(QCoreApplication::translate("EntryOptions", "%1 register").arg(PlainLabel(text)))
        .VisibleWhen(m_used);
}

void CNoticeDraft::Write() const
{
    // The register is written even when the notice is switched off, so the choice is kept for
    // later.
    SwitchOn(m_holder, m_used);
    m_variable.CopyFrom(*m_copy);
}

bool IsSwitchedOn(const CUnitAlter& holder)
{
    return holder.current.value == CUnitAlterIf::kTrueBranch;
}

void SwitchOn(CUnitAlter& holder, bool on)
{
    holder.current.value = on ? CUnitAlterIf::kTrueBranch : CUnitAlterIf::kFalseBranch;
}

void AddEnableControl(CForm& form, OptionalRegister& bit)
{
    AddOptionalRegister(form, QCoreApplication::translate("EntryOptions", "Enable control"), bit);
    form.Note(QCoreApplication::translate("EntryOptions", "The input is locked while this bit is ON."))
        .VisibleWhen(bit.used);
}

/*
 * Edits the function name and the execution mode of a macro call in copies, which OnApply writes
 * into the call. The call is held by reference and must outlive the page.
 */
#include "Dll/MacroPage/PageCallMacro.h"

#include "Forms/fields/TextFields.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/tree/HstyRoot.h"

CPageCallMacro::CPageCallMacro(CUnitActInvokeMacroFunc& call)
    : CFormPage(tr("Function")), m_call(call), m_name(call.functionName), m_mode(call.execMode)
{
    // A name that no function has any more stays as it was typed.
    TextCombo(tr("Name:"), m_name, [this] { return FunctionNames(); });
    Group(tr("Exec Mode"))
        .Radios(m_mode, {{tr("Parallel"), MacroExecMode::Parallel}, {tr("Serial"), MacroExecMode::Serial}});
}

QStringList CPageCallMacro::FunctionNames() const
{
    QStringList names;
    // A root without a macro list gives no names, and the field can still be typed in.
    const auto* functions =
        dynamic_cast<const CHstyList*>(m_call.GetOwner().GetRoot().GetFixedChild(ResourceType::Macros));
    for (int index = 0; functions && index < functions->GetChildCount(); ++index) {
        if (const auto* function = dynamic_cast<const CHstyNode*>(functions->GetChildAt(index)))
            names.append(function->GetName());
    }
    return names;
}

bool CPageCallMacro::OnApply()
{
    // The name is stored without a look at the list, so a call may name a function that doesn't
    // exist.
    m_call.functionName = m_name;
    m_call.execMode = m_mode;
    return true;
}

#include "Dll/MacroPage/PageCallMacro.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/actions/panel/UnitActInvokeMacroFunc.h"
#include "TempDll/Kit/SubFunction.h"

namespace invokemacro {

/// The call is its first child: the name of the macro function and whether the panel waits for it.
CUnitActInvokeMacroFunc& CallOf(const CUnit& part)
{
    return FirstChild<CUnitActInvokeMacroFunc>(part);
}

void Show(CUnit& part, QWidget* view)
{
    CUnitActInvokeMacroFunc& call = CallOf(part);
    CProperty sheet(CUnitActInvokeMacroFunc::tr("Call macro"), part, view);
    sheet.Add<CPageCallMacro>(call);
    sheet.DoModal();
}

QString Describe(const CUnit& part)
{
    return CUnitActInvokeMacroFunc::tr("Call macro") + CallOf(part).functionName;
}

} // namespace invokemacro

EXPORT_PROPERTY_SHEET(invokemacro::Show)
EXPORT_DESCRIPTION(invokemacro::Describe)

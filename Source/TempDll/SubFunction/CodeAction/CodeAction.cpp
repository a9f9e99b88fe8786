#include "PlavEx/parts/actions/panel/UnitActCode.h"
#include "TempDll/Kit/SubFunction.h"

namespace codeaction {

// The code is its first child, which the editor's own code sheet edits and compiles.
CUnitActCode& CodeOf(const CUnit& part)
{
    return Expect<CUnitActCode>(part.GetChild(0));
}

void Show(CUnit& part, QWidget* view)
{
    CodeOf(part).ShowProperty(view);
}

QString Describe(const CUnit& part)
{
    return CodeOf(part).name;
}

void Copy(CUnit& destination, const CUnit& source)
{
    CUnitActCode& to = CodeOf(destination);
    const CUnitActCode& from = CodeOf(source);
    to.name = from.name;
    to.code = from.code;
}

} // namespace codeaction

EXPORT_SUB_FUNCTION(codeaction::Show, codeaction::Describe, codeaction::Copy)

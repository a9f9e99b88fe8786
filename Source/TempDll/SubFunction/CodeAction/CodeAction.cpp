#include "PlavEx/parts/actions/panel/UnitActCode.h"
#include "TempDll/Kit/SubFunction.h"

// The code is the first child, which the editor's own code sheet edits and compiles.
namespace codeaction {

QString Describe(const CUnit& part)
{
    return FirstChild<CUnitActCode>(part).name;
}

void Copy(CUnit& destination, const CUnit& source)
{
    auto& to = FirstChild<CUnitActCode>(destination);
    const auto& from = FirstChild<CUnitActCode>(source);
    to.name = from.name;
    to.code = from.code;
}

} // namespace codeaction

EXPORT_SUB_FUNCTION(ShowFirstChildSheet<CUnitActCode>, codeaction::Describe, codeaction::Copy)

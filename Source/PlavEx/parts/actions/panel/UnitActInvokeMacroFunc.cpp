/*
 * Calls a macro function that is stored by name. The name becomes a position only while the
 * download record is written, so reordering the list needs no change to the action.
 */
#include "PlavEx/parts/actions/panel/UnitActInvokeMacroFunc.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/tree/HstyRoot.h"

// Children of another type are skipped but still counted, so the index is the place among all
// children. The first of several equal names wins, and a missing list gives -1.
int CUnitActInvokeMacroFunc::GetFunctionIndex() const
{
    const auto* functions = dynamic_cast<const CHstyList*>(GetOwner().GetRoot().GetFixedChild(ResourceType::Macros));
    for (int index = 0; functions && index < functions->GetChildCount(); ++index) {
        const auto* function = dynamic_cast<const CHstyNode*>(functions->GetChildAt(index));
        if (function && function->GetName() == functionName)
            return index;
    }
    return -1;
}

void CUnitActInvokeMacroFunc::Serialize(CPartArchive& ar)
{
    CUnitAct::Serialize(ar);
    ar.OldClassVersion();
    ar.TextOnce8Bit(functionName);
    ar.I32(execMode);
}

void CUnitActInvokeMacroFunc::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::InvokeMacroFunc);
    out.U8(execMode);
    out.I32(GetFunctionIndex());
}

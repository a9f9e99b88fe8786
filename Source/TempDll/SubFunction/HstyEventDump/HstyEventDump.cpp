#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "TempDll/Kit/SubFunction.h"

namespace eventdump {

// The export is its first child, whose pages the editor owns.
CUnitHstyEventDump& ExportOf(const CUnit& part)
{
    return Expect<CUnitHstyEventDump>(part.GetChild(0));
}

void Show(CUnit& part, QWidget* view)
{
    ExportOf(part).ShowProperty(view);
}

QString Describe(const CUnit& part)
{
    ExportOf(part);
    return QCoreApplication::translate("eventdump", "History Event Export");
}

/// Only the common settings of the sub-function itself; the export keeps its own.
void Copy(CUnit& destination, const CUnit& source)
{
    destination.CUnit::CopyCommonFrom(source);
}

} // namespace eventdump

EXPORT_SUB_FUNCTION(eventdump::Show, eventdump::Describe, eventdump::Copy)

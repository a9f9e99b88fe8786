#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "TempDll/Kit/SubFunction.h"

// The export is the first child, whose pages the editor owns.
namespace eventdump {

QString Describe(const CUnit& part)
{
    FirstChild<CUnitHstyEventDump>(part);
    return QCoreApplication::translate("eventdump", "History Event Export");
}

/// Only the common settings of the sub-function itself; the export keeps its own.
void Copy(CUnit& destination, const CUnit& source)
{
    destination.CUnit::CopyCommonFrom(source);
}

} // namespace eventdump

EXPORT_SUB_FUNCTION(ShowFirstChildSheet<CUnitHstyEventDump>, eventdump::Describe, eventdump::Copy)

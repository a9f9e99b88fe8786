#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/SubFunction.h"

namespace coiloff {

/// Resets the coil that is its first child.
class CCoilOff
{
    Q_DECLARE_TR_FUNCTIONS(coiloff::CCoilOff)

public:
    static void Show(CUnit& part, QWidget* view) { ShowCoilSheet(part, view, tr("Function - Reset coil")); }
    static QString Describe(const CUnit& part) { return tr("Reset coil ") + FirstVariable(part).GetText(); }
};

} // namespace coiloff

EXPORT_SUB_FUNCTION(coiloff::CCoilOff::Show, coiloff::CCoilOff::Describe, CopyFirstVariable)

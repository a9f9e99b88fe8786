#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/SubFunction.h"

namespace coilon {

/// Sets the coil that is its first child.
class CCoilOn
{
    Q_DECLARE_TR_FUNCTIONS(coilon::CCoilOn)

public:
    static void Show(CUnit& part, QWidget* view) { ShowCoilSheet(part, view, tr("Function - Set coil")); }
    static QString Describe(const CUnit& part) { return tr("Set coil") + FirstVariable(part).GetText(); }
};

} // namespace coilon

EXPORT_SUB_FUNCTION(coilon::CCoilOn::Show, coilon::CCoilOn::Describe, CopyFirstVariable)

#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/SubFunction.h"

namespace coilcopy {

/// Writes the state of a source coil into a target coil.
class CCoilCopy
{
    Q_DECLARE_TR_FUNCTIONS(coilcopy::CCoilCopy)

public:
    static void Show(CUnit& part, QWidget* view)
    {
        CProperty sheet(tr("Function - copy coil"), part, view);
        AddCopyItems(sheet.Add<CObjPageCommon>(), part, tr("Source coil"), tr("Target of the coil"));
        sheet.DoModal();
    }

    static QString Describe(const CUnit& part)
    {
        const CUnitActVar& target = FirstVariable(part);
        return tr("Copy coil\r\n  Target of the coil:") + target.GetText() + tr("\r\n  Source Coil:")
               + SourceOf(target).GetText();
    }
};

} // namespace coilcopy

EXPORT_SUB_FUNCTION(coilcopy::CCoilCopy::Show, coilcopy::CCoilCopy::Describe, CopyVariableAndSource)

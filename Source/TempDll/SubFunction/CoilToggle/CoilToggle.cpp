#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/SubFunction.h"

namespace coiltoggle {

/// Writes the inverse of its coil into the coil. The coil that is read sits below the inversion, and always names the
/// same register as the one that is written.
class CCoilToggle
{
    Q_DECLARE_TR_FUNCTIONS(coiltoggle::CCoilToggle)

public:
    static CUnitActVar& Mirror(const CUnit& part)
    {
        const CUnit& inversion = SubPart(const_cast<CUnit&>(part), {1, -1});
        return Expect<CUnitActVar>(inversion.contained.empty() ? nullptr : inversion.contained.front().get());
    }

    static void Show(CUnit& part, QWidget* view)
    {
        CUnitActVar& coil = FirstVariable(part);
        CUnitActVar& mirror = Mirror(part);
        CProperty sheet(tr("Function - Inverted coil"), part, view);
        sheet.Add<CObjPageCommon>().AddItem(coil).AddStation().SetVar(mirror);
        sheet.DoModal();
    }

    static QString Describe(const CUnit& part) { return tr("Inverted coil") + FirstVariable(part).GetText(); }

    static void Copy(CUnit& destination, const CUnit& source)
    {
        const CUnitActVar& coil = FirstVariable(source);
        CUnitActVar& mirror = Mirror(destination);
        FirstVariable(destination).CopyFrom(coil);
        mirror.CopyFrom(coil);
    }
};

} // namespace coiltoggle

EXPORT_SUB_FUNCTION(coiltoggle::CCoilToggle::Show, coiltoggle::CCoilToggle::Describe, coiltoggle::CCoilToggle::Copy)

#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "TempDll/Kit/FilePages.h"
#include "TempDll/Kit/SubFunction.h"

namespace csvdump {

/// The export's progress is its property 4, its running 5 and its success 6.
constexpr int kProgressProperty = 4;
/// A path from registers takes at most this many.
constexpr int kPathRegisters = 4;

/// The export is the sub-function's first child.
CUnitActIOExport& ExportOf(const CUnit& function)
{
    return Expect<CUnitActIOExport>(function.GetChild(0));
}

QString Caption()
{
    return QCoreApplication::translate("csvdump", "Export CSV Data");
}

void Show(CUnit& function, QWidget* view)
{
    CUnitActIOExport& action = ExportOf(function);
    CProperty sheet(Caption(), function, view);
    sheet.Add<CPageDestFile>(action, kPathRegisters);
    sheet.Add<CPageSource>(action);
    sheet.Add<CRecordObject>(action);
    sheet.Add<CPageExecuteCtrl>(action, kProgressProperty);
    sheet.Add<CPageDateTime>(action);
    sheet.DoModal();
}

QString Describe(const CUnit& function)
{
    ExportOf(function);
    return Caption();
}

void Copy(CUnit& destination, const CUnit& source)
{
    CUnitActIOExport& to = ExportOf(destination);
    const CUnitActIOExport& from = ExportOf(source);
    CopyFileSettings(to, from);
    to.naming = from.naming;
    to.repeatTitle = from.repeatTitle;
}

} // namespace csvdump

EXPORT_SUB_FUNCTION(csvdump::Show, csvdump::Describe, csvdump::Copy)

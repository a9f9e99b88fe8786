/*
 * Helps the sheets of sub-functions to describe, edit and copy their registers. The helpers rely
 * on a fixed shape: the first child is the variable, and SourceOf finds what it is written from.
 * DescribeOrEmpty and CopyIfShaped absorb the CShapeError of a function built otherwise.
 */
#include "TempDll/Kit/SubFunction.h"

#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/PropertySheets.h"
#include "PlavEx/parts/UnitActVar.h"

QString DescribeOrEmpty(Describe* describe, const CUnit& function)
{
    try {
        return describe(function);
    } catch (const CShapeError&) {
        return {};
    }
}

void CopyIfShaped(CopyFunction* copy, CUnit& destination, const CUnit& source)
{
    // What was copied before the error stays in the destination; other exceptions pass on.
    try {
        copy(destination, source);
    } catch (const CShapeError&) {
    }
}

QString DescribeSubFunction(const CUnit& function)
{
    QString text;
    const QString path = function.HasKind() ? GetPropertyDllName(function.GetKind()) : QString();
    if (path.isEmpty())
        return text;
    // The export is looked up by its decorated stdcall name, where 8 is the size of its arguments:
    // two 32-bit pointers. Without it the text stays empty.
    if (auto* describe = CModule(path).Find<DescribeExport>("_GetUnitDescript@8"))
        describe(const_cast<CUnit*>(&function), &text);
    return text;
}

CUnitActVar& FirstVariable(const CUnit& function)
{
    return FirstChild<CUnitActVar>(function);
}

CUnitActVar& SourceOf(const CUnitActVar& variable)
{
    // A write keeps its source in its data link, other variables as their first contained unit.
    if (const auto* write = dynamic_cast<const CUnitActVarWrite*>(&variable))
        return Expect<CUnitActVar>(write->data.link.GetContainUnit());
    return Expect<CUnitActVar>(variable.contained.empty() ? nullptr : variable.contained.front().get());
}

void ShowCoilSheet(CUnit& function, QWidget* view, const QString& caption)
{
    CUnitActVar& coil = FirstVariable(function);
    CProperty sheet(caption, function, view);
    sheet.Add<CObjPageCommon>().AddItem(coil).AddStation();
    sheet.DoModal();
}

void CopyFirstVariable(CUnit& destination, const CUnit& source)
{
    FirstVariable(destination).CopyFrom(FirstVariable(source));
}

void CopyVariableAndSource(CUnit& destination, const CUnit& source)
{
    CUnitActVar& target = FirstVariable(destination);
    // Despite its name, `from` belongs to the destination: it is the register that `target` is
    // written from.
    CUnitActVar& from = SourceOf(target);
    target.CopyFrom(FirstVariable(source));
    from.CopyFrom(SourceOf(FirstVariable(source)));
}

CopyItems AddCopyItems(CObjPageCommon& page, const CUnit& function, const QString& sourceTitle,
                       const QString& destinationTitle)
{
    // The source is found through the destination, but its item is added first and so comes first
    // on the page.
    CUnitActVar& destination = FirstVariable(function);
    CObjItem& source = page.AddItem(SourceOf(destination)).AddStation().AddStaticFrame(sourceTitle);
    return {source, page.AddItem(destination).AddStation().AddStaticFrame(destinationTitle)};
}

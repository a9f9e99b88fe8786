#include "TempDll/Kit/Plugin.h"

#include "Platform/Messages.h"

void ShowSheetOrRefuse(ShowSheet* show, CUnit* part, QWidget* view)
{
    if (!part)
        return;
    try {
        show(*part, view);
    } catch (const CShapeError&) {
        ShowError(
            QCoreApplication::translate(
                "Plugin", "The properties of \"%1\" can't be shown, because it isn't built like a part of its kind.")
                .arg(part->GetDisplayName()));
    }
}

QString DescribeOrName(DescribePart* describe, CUnit& part)
{
    try {
        return describe(part);
    } catch (const CShapeError&) {
        return part.GetDisplayName();
    }
}

void CopyOrRefuse(CopySettings* copy, CUnit& destination, CUnit& source)
{
    try {
        copy(destination, source);
    } catch (const CShapeError&) {
        ShowError(QCoreApplication::translate("Plugin", "The settings of \"%1\" can't be copied, because one of the "
                                                        "two parts isn't built like a part of its kind.")
                      .arg(source.GetDisplayName()));
    }
}

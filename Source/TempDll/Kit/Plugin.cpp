/*
 * Runs a sheet function for a part and turns a CShapeError into a message for the user; a null
 * part does nothing, and other exceptions reach the caller.
 */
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

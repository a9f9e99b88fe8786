/*
 * Exports the entry that opens the shared number input sheet for the second variant.
 */
#include "TempDll/Kit/Plugin.h"
#include "TempDll/ValueEntry/ValueEntrySheet.h"

namespace valueentryex2 {

void Show(CUnit& part, QWidget* view)
{
    valueentry::ShowValueEntrySheet(part, view, valueentry::Variant::Second);
}

} // namespace valueentryex2

EXPORT_PROPERTY_SHEET(valueentryex2::Show)

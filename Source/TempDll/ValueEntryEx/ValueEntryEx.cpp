/*
 * Exports the entry that opens the shared number input sheet for the first variant.
 */
#include "TempDll/Kit/Plugin.h"
#include "TempDll/ValueEntry/ValueEntrySheet.h"

namespace valueentryex {

void Show(CUnit& part, QWidget* view)
{
    valueentry::ShowValueEntrySheet(part, view, valueentry::Variant::First);
}

} // namespace valueentryex

EXPORT_PROPERTY_SHEET(valueentryex::Show)

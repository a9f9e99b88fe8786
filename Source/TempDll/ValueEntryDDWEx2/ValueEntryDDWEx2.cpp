/*
 * Exports the entry that opens the shared number input sheet for the double-word variant.
 */
#include "TempDll/Kit/Plugin.h"
#include "TempDll/ValueEntry/ValueEntrySheet.h"

namespace valueentryddw {

void Show(CUnit& part, QWidget* view)
{
    valueentry::ShowValueEntrySheet(part, view, valueentry::Variant::DoubleWord);
}

} // namespace valueentryddw

EXPORT_PROPERTY_SHEET(valueentryddw::Show)

#pragma once

#include "Platform/Module.h"
#include "TempDll/Kit/SubPart.h"

/// Builds the sheet of a part and runs it.
using ShowSheet = void(CUnit& part, QWidget* view);

/// Calls `show`. If the part turns out to lack a sub-part, tells the user instead: so `show` looks up everything that
/// its pages will need before it runs the sheet, and changes nothing until they apply.
void ShowSheetOrRefuse(ShowSheet* show, CUnit* part, QWidget* view);

/// Makes a ShowSheet function the module's property sheet.
#define EXPORT_PROPERTY_SHEET(show)                                                                                    \
    MODULE_EXPORT void OnShowProperty(CUnit* part, QWidget* view)                                                      \
    {                                                                                                                  \
        ShowSheetOrRefuse(show, part, view);                                                                           \
    }

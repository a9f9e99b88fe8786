#pragma once

#include "Platform/Module.h"
#include "TempDll/Kit/SubPart.h"

/// Builds the sheet of a part and runs it.
using ShowSheet = void(CUnit& part, QWidget* view);

/// Calls `show`. If the part turns out to lack a sub-part, tells the user instead: so `show` looks up everything that
/// its pages will need before it runs the sheet, and changes nothing until they apply.
void ShowSheetOrRefuse(ShowSheet* show, CUnit* part, QWidget* view);

/// What a function key lists for one of its sub-functions.
using DescribePart = QString(CUnit& part);
/// For a part that lacks a sub-part, only its name.
QString DescribeOrName(DescribePart* describe, CUnit& part);

/// Gives a sub-function the settings of another of its kind.
using CopySettings = void(CUnit& destination, CUnit& source);
/// A missing sub-part ends the copying with a message.
void CopyOrRefuse(CopySettings* copy, CUnit& destination, CUnit& source);

/// Makes a ShowSheet function the module's property sheet.
#define EXPORT_PROPERTY_SHEET(show)                                                                                    \
    MODULE_EXPORT void OnShowProperty(CUnit* part, QWidget* view)                                                      \
    {                                                                                                                  \
        ShowSheetOrRefuse(show, part, view);                                                                           \
    }

#define EXPORT_DESCRIPTION(describe)                                                                                   \
    MODULE_EXPORT void GetUnitDescript(CUnit* part, QString* text)                                                     \
    {                                                                                                                  \
        *text = DescribeOrName(describe, *part);                                                                       \
    }

#define EXPORT_COPY(copy)                                                                                              \
    MODULE_EXPORT void CopyFunc(CUnit* destination, CUnit* source)                                                     \
    {                                                                                                                  \
        CopyOrRefuse(copy, *destination, *source);                                                                     \
    }

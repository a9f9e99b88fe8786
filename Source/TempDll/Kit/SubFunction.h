#pragma once

#include "TempDll/Kit/Plugin.h"

class CObjItem;
class CObjPageCommon;
class CUnitActVar;

// A sub-function of a function key is a part of its own kind, which the key's list shows by its description. Its
// plug-in exports the description and the copy beside its sheet.

/// The description that the function key lists, as lines joined by "\r\n".
using Describe = QString(const CUnit& function);
/// Makes `destination` carry the settings of `source`, a sub-function of the same kind.
using CopyFunction = void(CUnit& destination, const CUnit& source);

using DescribeExport = void(CUnit* function, QString* text);
using CopyFuncExport = void(CUnit* destination, CUnit* source);

/// The text, or an empty one if the part isn't built like a sub-function of its kind.
QString DescribeOrEmpty(Describe* describe, const CUnit& function);
/// Does nothing if either part isn't built like a sub-function of its kind.
void CopyIfShaped(CopyFunction* copy, CUnit& destination, const CUnit& source);

/// Asks the plug-in of the sub-function's kind for its description; empty if it has none.
QString DescribeSubFunction(const CUnit& function);

/// What the sub-function does: its first child, as a `Unit`.
template <class Unit>
Unit& FirstChild(const CUnit& function)
{
    return Expect<Unit>(function.GetChild(0));
}

/// The sheet of a sub-function that is one part of the editor's, which edits it in its own sheet.
template <class Unit>
void ShowFirstChildSheet(CUnit& function, QWidget* view)
{
    FirstChild<Unit>(function).ShowProperty(view);
}

/// The register that the sub-function's first child is.
CUnitActVar& FirstVariable(const CUnit& function);
/// The register whose value a variable writes, or else its first contained unit.
CUnitActVar& SourceOf(const CUnitActVar& variable);

/// The sheet of a sub-function whose whole setting is the coil of its first child.
void ShowCoilSheet(CUnit& function, QWidget* view, const QString& caption);
struct CopyItems
{
    CObjItem& source;
    CObjItem& destination;
};
/// The items of a sub-function that copies the register that its first child reads into that child, each with its
/// station. The source is read first, so it stands above the destination.
CopyItems AddCopyItems(CObjPageCommon& page, const CUnit& function, const QString& sourceTitle,
                       const QString& destinationTitle);

/// The copies of sub-functions whose first child is a register, and of those that also copy the register that it
/// reads.
void CopyFirstVariable(CUnit& destination, const CUnit& source);
void CopyVariableAndSource(CUnit& destination, const CUnit& source);

#define EXPORT_DESCRIPTION(describe)                                                                                   \
    MODULE_EXPORT void GetUnitDescript(CUnit* function, QString* text)                                                 \
    {                                                                                                                  \
        if (function && text)                                                                                          \
            *text = DescribeOrEmpty(describe, *function);                                                              \
    }

#define EXPORT_COPY(copy)                                                                                              \
    MODULE_EXPORT void CopyFunc(CUnit* destination, CUnit* source)                                                     \
    {                                                                                                                  \
        if (destination && source)                                                                                     \
            CopyIfShaped(copy, *destination, *source);                                                                 \
    }

/// The three exports of a sub-function.
#define EXPORT_SUB_FUNCTION(show, describe, copy)                                                                      \
    EXPORT_PROPERTY_SHEET(show)                                                                                        \
    EXPORT_DESCRIPTION(describe)                                                                                       \
    EXPORT_COPY(copy)

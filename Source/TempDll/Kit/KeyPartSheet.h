#pragma once

#include "Dll/KeyPage2/PageKeyCommon2.h"
#include "Dll/Sheetry/Property.h"

/// The sheet of a part that is a key: the plug-in's own pages, then the key page, the key's colours and its position.
class CKeyPartSheet : public CProperty
{
public:
    CKeyPartSheet(const QString& caption, CUnit& part, QWidget* view) : CProperty(caption, part, view) {}

    /// Adds the three closing pages. Throws CShapeError if the key lacks its looks.
    CPageKeyCommon2& AddKeyPages(CUnitKey& key, const KeyPageOptions& options = {});
};

#pragma once

#include "Dll/Sheetry/Property.h"

class CPageKeyCommon2;
class CUnitKey;

/// The sheet of a part that is a key: the plug-in's own pages, then the key page, the key's colours and its position.
class CKeyPartSheet : public CProperty
{
    Q_DECLARE_TR_FUNCTIONS(CKeyPartSheet)

public:
    CKeyPartSheet(const QString& caption, CUnit& part, QWidget* view) : CProperty(caption, part, view) {}

    /// Adds the three closing pages. Throws CShapeError if the key lacks its looks.
    void AddKeyPages(CUnitKey& key);
    /// For a key page of the plug-in's own, which is already added and loaded.
    void AddColorAndPositionPages(CPageKeyCommon2& keyPage);
};

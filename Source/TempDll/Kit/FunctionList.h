#pragma once

#include "PlavEx/parts/Unit.h"

#include <functional>

class CField;
class CForm;
class QListWidget;

/// The editor of a list of sub-functions on the pages of function keys and function fields: each line the description
/// that the sub-function's own plug-in gives; new ones come from the templates that the panel offers, and each one
/// opens its own sheet. The page owns the entries; the list edits the one it is shown.
class CFunctionList
{
    Q_DECLARE_TR_FUNCTIONS(CFunctionList)

public:
    /// An entry is a sub-function, or a part that holds one as its first child.
    enum class Entries { Bare, Wrapped };

    CFunctionList(CUnit& part, Entries entries);

    /// Declares the list, the functions on offer and the buttons; answers the column of buttons.
    CForm& Declare(CForm& form);
    /// The list that is shown and edited.
    void Show(UnitList& entries);

    /// Of the selected line; null if none is selected.
    CUnit* SelectedEntry() const;
    static CUnit& FunctionOf(CUnit& entry, Entries entries);

private:
    void Fill(int selected);
    int Selected() const;
    void Add();
    void Modify();
    void Delete();
    void Move(int step);
    void Edited();

    CUnit& m_part;
    Entries m_entries;
    UnitList* m_list = nullptr;
    QListWidget* m_lines = nullptr;
    CField* m_linesField = nullptr;
    int m_offered = -1;
};

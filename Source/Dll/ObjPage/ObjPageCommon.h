#pragma once

#include "Dll/ObjPage/ObjItem.h"
#include "Forms/FormPage.h"

/// The "Object" page, on which registers are chosen. It writes into its items' variables when it applies, and only
/// if every item is valid: `sheet.Add<CObjPageCommon>().AddItem(variable).AddStation().AddDataType()`.
class CObjPageCommon : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CObjPageCommon)

public:
    CObjPageCommon();

    /// Before the page is created.
    CObjItem& AddItem(CUnitActVar& variable);
    CObjItem& GetItem(int index) const { return *m_items.at(index); }

protected:
    /// Declares the items' controls; a derived page adds its own after calling this.
    void OnInitDialog() override;
    bool OnApply() override;
    /// The checks before anything is written; a derived page may add its own.
    virtual bool ValidateItems();

private:
    std::vector<std::unique_ptr<CObjItem>> m_items;
};
